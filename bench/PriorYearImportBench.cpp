// Importing a full prior-year client file (every schedule row of every
// location filled, last year's depreciation in every Schedule A row) as a
// batch does: the file read, carried into the new year and rolled forward.
// Also times the import's own steps on a file already read, and prints the
// whole import against its target.

#include "document/ClientFiles.h"
#include "engine/PriorYearImport.h"
#include "io/ClientFileReader.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/FreedMemory.h"
#include "model/SilentInteraction.h"

#include "FullPriorYearFile.h"
#include "TemporaryClientFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr double TargetMilliseconds = 1.5;

TemporaryClientFile& fixture()
{
    static TemporaryClientFile f(QStringLiteral("FULL.D15"), FullPriorYearFile::bytes());
    return f;
}

// The baseline of the ratios: reading the file's bytes and counting its lines.
void ReadBytesAndCountLines(benchmark::State& state)
{
    for (auto _ : state) {
        QFile file(fixture().path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
    }
}
BENCHMARK(ReadBytesAndCountLines)->Unit(benchmark::kMillisecond);

// The whole import as a batch runs it: no question, every message told.
void ImportPriorYearFile(benchmark::State& state)
{
    SilentInteraction ui;
    SettingsFile settings{fixture().dir.filePath(QStringLiteral("VARNO.INI"))};
    DefaultFolders folders;
    ClientReturn clientReturn;
    ClientFiles files{clientReturn, ui, settings, folders};
    clientReturn.setBatchRunning(true);
    for (auto _ : state) {
        if (!files.OpenClientFile(fixture().path))
            state.SkipWithError("not imported");
    }
    state.counters["rows rolled"] = 2000;
}
BENCHMARK(ImportPriorYearFile)->Unit(benchmark::kMillisecond);

// Reading the file's items alone, as every file is read.
void ReadItems(benchmark::State& state)
{
    for (auto _ : state) {
        ClientFileReader reader(fixture().bytes);
        ReturnFields read;
        if (!reader.readTag() || !reader.readItems(read))
            state.SkipWithError("damaged");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ReadItems)->Unit(benchmark::kMillisecond);

// The import's own steps on what was read: the carry-over with location 1
// recomputed, then the roll-forward of all ten locations. Copying what was
// read and discarding the result are not timed.
void CarryOverAndRollForward(benchmark::State& state)
{
    SilentInteraction ui;
    ClientFileReader reader(fixture().bytes);
    ReturnFields read;
    if (!reader.readTag() || !reader.readItems(read))
        state.SkipWithError("damaged");
    std::optional<ReturnFields> copy;
    std::optional<ReturnFields> imported;
    for (auto _ : state) {
        state.PauseTiming();
        copy = read;
        imported.emplace();
        state.ResumeTiming();
        PriorYearImport::ImportPriorYearFile(std::move(*copy), *imported, ui, FileLayout::PriorYear);
        benchmark::DoNotOptimize(*imported);
    }
}
BENCHMARK(CarryOverAndRollForward)->Unit(benchmark::kMillisecond);

class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, their median.
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (name == "ImportPriorYearFile" || name == "ImportPriorYearFile_median")
                importMilliseconds = run.GetAdjustedCPUTime();
            if (name == "ReadBytesAndCountLines" || name == "ReadBytesAndCountLines_median")
                byteReadMilliseconds = run.GetAdjustedCPUTime();
        }
    }

    double importMilliseconds = 0.0;
    double byteReadMilliseconds = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("full prior-year client file: %lld bytes\n", static_cast<long long>(fixture().bytes.size()));
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nImporting a full prior-year file with the roll-forward: %.2f ms CPU (target: at most %.1f ms)\n",
                reporter.importMilliseconds, TargetMilliseconds);
    if (reporter.byteReadMilliseconds > 0.0)
        std::printf("That is %.1f times reading the file's bytes.\n",
                    reporter.importMilliseconds / reporter.byteReadMilliseconds);
    benchmark::Shutdown();
    return 0;
}
