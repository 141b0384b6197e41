// Reading and writing a full client file (every schedule row of every
// location filled) against merely reading its bytes and counting its lines.
// Prints how many times the byte read each operation takes.

#include "files/ClientFileReader.h"
#include "files/ClientFileWriter.h"
#include "files/ClientFiles.h"
#include "model/ClientReturn.h"
#include "model/FreedMemory.h"
#include "model/SilentInteraction.h"
#include "settings/DefaultFolders.h"
#include "settings/SettingsFile.h"

#include "FullReturn.h"
#include "TemporaryClientFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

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

// Keeps each benchmark's real and CPU time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Times {
        double real = 0.0;
        double cpu = 0.0;
    };

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            times.insert(QString::fromStdString(run.benchmark_name()),
                         {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()});
    }

    QMap<QString, Times> times;
};

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("full client file: %lld bytes\n", static_cast<long long>(fixture().bytes.size()));
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const RatioReporter::Times base = reporter.times.value(QStringLiteral("ReadBytesAndCountLines"));
    if (base.real <= 0.0 || base.cpu <= 0.0)
        return 0;
    std::printf("\nTimes the byte read (target: at most 5)   real time   CPU time\n");
    for (auto it = reporter.times.cbegin(); it != reporter.times.cend(); ++it)
        std::printf("  %-38s %9.2f %10.2f\n", qPrintable(it.key()), it.value().real / base.real,
                    it.value().cpu / base.cpu);
    benchmark::Shutdown();
    return 0;
}
