// Reading and writing a full client file (every schedule row of every
// location filled) against merely reading its bytes and counting its lines.
// Prints how many times the byte read each operation takes.

#include "document/ClientFiles.h"
#include "io/ClientFileReader.h"
#include "io/ClientFileWriter.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/FreedMemory.h"
#include "model/SilentInteraction.h"

#include "FullReturn.h"
#include "TemporaryClientFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

TemporaryClientFile& fixture()
{
    static TemporaryClientFile f(QStringLiteral("FULL.D16"), clientFileBytes(fullReturn()));
    return f;
}

// The file operations with a settings file of their own. Opening the same
// file again leaves the recent files as they are, so no settings write is
// timed.
struct Files {
    SilentInteraction ui;
    SettingsFile settings{fixture().dir.filePath(QStringLiteral("VARNO.INI"))};
    DefaultFolders folders;
    ClientReturn clientReturn;
    ClientFiles files{clientReturn, ui, settings, folders};
};

void ReadBytesAndCountLines(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(fixture().path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
}
BENCHMARK(ReadBytesAndCountLines);

void OpenClientFile(benchmark::State& state)
{
    Files files;
    for (auto _ : state) {
        if (!files.files.OpenClientFile(fixture().path))
            state.SkipWithError("not read");
    }
    state.SetBytesProcessed(state.iterations() * fixture().bytes.size());
}
BENCHMARK(OpenClientFile);

void ReadItemsIntoFields(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(fixture().path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QByteArray bytes = file.readAll();
        ClientFileReader reader(bytes);
        ReturnFields fields;
        if (!reader.readTag() || !reader.readItems(fields))
            state.SkipWithError("damaged");
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(ReadItemsIntoFields);

void WriteClientFile(benchmark::State& state)
{
    Files files;
    files.clientReturn.fields() = fullReturn();
    const QString path = fixture().dir.filePath(QStringLiteral("WRITTEN.D16"));
    for (auto _ : state) {
        if (!files.files.WriteClientFile(path))
            state.SkipWithError("not written");
    }
}
BENCHMARK(WriteClientFile);

void ClientFileBytes(benchmark::State& state)
{
    const ReturnFields fields = fullReturn();
    for (auto _ : state)
        benchmark::DoNotOptimize(clientFileBytes(fields));
}
BENCHMARK(ClientFileBytes);

void WriteBytesInPlace(benchmark::State& state)
{
    const ReturnFields fields = fullReturn();
    const QString path = fixture().dir.filePath(QStringLiteral("PLAIN.D16"));
    for (auto _ : state) {
        QFile file(path);
        const QByteArray bytes = clientFileBytes(fields);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            state.SkipWithError("not written");
    }
}
BENCHMARK(WriteBytesInPlace);

// Keeps each benchmark's real and CPU time per iteration for the ratios: the
// median of the repetitions when there are several.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0.0;
        double cpu = 0.0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            times.insert(QString::fromStdString(run.run_name.str()),
                         {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()});
        }
    }

    QMap<QString, Times> times;
};

// The bound of each operation, in times the byte read; the rest are shown
// for comparison.
double targetOf(const QString& name)
{
    if (name == QLatin1String("OpenClientFile") || name == QLatin1String("ReadItemsIntoFields"))
        return 5.0;
    if (name == QLatin1String("ClientFileBytes"))
        return 3.0;
    return 0.0;
}

// This machine's times move by half from run to run: unless told otherwise,
// each benchmark runs nine times, interleaved with the others, and the
// ratios are of the medians.
std::vector<char*> withRepetitions(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=9";
    static char interleaved[] = "--benchmark_enable_random_interleaving=true";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> arguments(argv, argv + argc);
    const bool told = std::any_of(arguments.begin(), arguments.end(), [](const char* a) {
        return std::string_view(a).starts_with("--benchmark_repetitions");
    });
    if (!told)
        arguments.insert(arguments.end(), {repetitions, interleaved, aggregatesOnly});
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    std::vector<char*> arguments = withRepetitions(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    std::printf("full client file: %lld bytes\n", static_cast<long long>(fixture().bytes.size()));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioReporter::Times base = reporter.times.value(QStringLiteral("ReadBytesAndCountLines"));
    if (base.real <= 0.0 || base.cpu <= 0.0)
        return 0;
    std::printf("\nTimes the byte read                     real time   CPU time   target\n");
    for (auto it = reporter.times.cbegin(); it != reporter.times.cend(); ++it) {
        const double target = targetOf(it.key());
        std::printf("  %-38s %9.2f %10.2f   %s\n", qPrintable(it.key()), it.value().real / base.real,
                    it.value().cpu / base.cpu, target > 0 ? qPrintable(QStringLiteral("at most %1").arg(target)) : "");
    }
    benchmark::Shutdown();
    return 0;
}
