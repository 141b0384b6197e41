// The batch import of 1,000 full prior-year client files, compared per file
// with the import of one file: in the program's batch loop, and as
// `varno-cli import DIR --to OUT` runs it, start-up included, into a new
// folder as a season's roll-forward does; then once more over those files
// with --overwrite.

#include "document/BatchImport.h"
#include "document/ClientFiles.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/FreedMemory.h"
#include "model/SilentInteraction.h"

#include "CliRun.h"
#include "FullPriorYearFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int FileCount = 1000;
constexpr double MaxRatio = 1.5;
constexpr int CliRuns = 3;

struct Folders {
    QTemporaryDir work;
    QString from = work.filePath(QStringLiteral("2015"));
    QString to = work.filePath(QStringLiteral("2016"));
    QStringList sources;

    Folders()
    {
        const QByteArray bytes = FullPriorYearFile::bytes();
        if (!QDir().mkpath(from) || !QDir().mkpath(to))
            std::abort();
        for (int i = 1; i <= FileCount; ++i) {
            sources << from + QStringLiteral("/C%1.D15").arg(i, 4, 10, QLatin1Char('0'));
            QFile file(sources.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
        }
        // Last year's files have long been on the disk: no flush of the
        // batch is to write them first.
        ::sync();
    }
};

Folders& folders()
{
    static Folders f;
    return f;
}

// What the program's import works with, outside any window.
struct Importer {
    SilentInteraction ui;
    SettingsFile settings{folders().work.filePath(QStringLiteral("VARNO.INI"))};
    DefaultFolders defaults;
    ClientReturn clientReturn;
    ClientFiles files{clientReturn, ui, settings, defaults};

    Importer() { clientReturn.setBatchRunning(true); }
};

// One file opened and imported, as "Single Client" does it.
void SingleImport(benchmark::State& state)
{
    Importer importer;
    for (auto _ : state) {
        if (!importer.files.OpenClientFile(folders().sources.front()))
            state.SkipWithError("not imported");
    }
}
BENCHMARK(SingleImport)->Unit(benchmark::kMillisecond);

// The batch loop over every file: opened, imported and written.
void BatchImportOfThousand(benchmark::State& state)
{
    Importer importer;
    BatchImport import(importer.files, importer.ui);
    for (auto _ : state) {
        const BatchImport::Totals totals = import.run(folders().sources, folders().to, BatchImport::Overwrite::Always);
        if (totals.imported != FileCount)
            state.SkipWithError("not every file imported");
    }
    state.counters["files"] = FileCount;
}
// The files are written on threads of their own: the processor time counts
// every thread of the process.
BENCHMARK(BatchImportOfThousand)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (name.rfind("SingleImport", 0) == 0) {
                single = run.GetAdjustedRealTime();
                singleCpu = run.GetAdjustedCPUTime();
            } else if (name.rfind("BatchImportOfThousand", 0) == 0) {
                batch = run.GetAdjustedRealTime();
                batchCpu = run.GetAdjustedCPUTime();
            }
        }
    }

    double single = 0.0; // ms
    double batch = 0.0;  // ms, all files
    double singleCpu = 0.0;
    double batchCpu = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("%d full prior-year client files of %lld bytes each\n", FileCount,
                static_cast<long long>(FullPriorYearFile::bytes().size()));
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // A run of a second or so is one sample of a noisy machine: the middle
    // of three runs, each into a folder of its own, is what is compared.
    std::vector<CliRun> runs;
    QString lastFolder;
    for (int run = 1; run <= CliRuns; ++run) {
        lastFolder = folders().work.filePath(QStringLiteral("2016-cli-%1").arg(run));
        runs.push_back(runCli({QStringLiteral("import"), folders().from, QStringLiteral("--to"), lastFolder}));
    }
    // Replacing files also frees the old ones' room on the disk, which the
    // flushes then wait for.
    const CliRun overwriting = runCli(
        {QStringLiteral("import"), folders().from, QStringLiteral("--to"), lastFolder, QStringLiteral("--overwrite")});
    const auto medianOf = [&runs](double CliRun::*field) {
        std::vector<double> values;
        for (const CliRun& run : runs)
            values.push_back(run.*field);
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    const bool allSucceeded =
        overwriting.succeeded && std::all_of(runs.begin(), runs.end(), [](const CliRun& run) { return run.succeeded; });
    const double cliMs = medianOf(&CliRun::wallMs);
    const QByteArray out = runs.back().out.trimmed();
    const QByteArray summary = out.mid(out.lastIndexOf('\n') + 1);
    QStringList eachRun;
    for (const CliRun& run : runs)
        eachRun << QString::number(run.wallMs / FileCount, 'f', 3);

    const double batchPerFile = reporter.batch / FileCount;
    const double cliPerFile = cliMs / FileCount;
    std::printf("\nSingle import of a full prior-year file: %.3f ms\n", reporter.single);
    std::printf("Batch import, in the program's loop: %.3f ms per file (written too), %.2f times the single import\n",
                batchPerFile, batchPerFile / reporter.single);
    std::printf("varno-cli import of %d files: %.2f s, %.3f ms per file, %.2f times the single import "
                "(target: at most %.1f); it printed \"%s\"%s\n",
                FileCount, cliMs / 1000, cliPerFile, cliPerFile / reporter.single, MaxRatio, summary.constData(),
                allSucceeded ? "" : " and FAILED");
    std::printf("  the middle of %d runs of %s ms per file\n", CliRuns, qPrintable(eachRun.join(QStringLiteral(", "))));
    std::printf("  over those files with --overwrite: %.3f ms per file, %.2f times the single import\n",
                overwriting.wallMs / FileCount, overwriting.wallMs / FileCount / reporter.single);

    // Processor time, which moves much less than the clock on a busy machine,
    // of all threads: with the writing on a second processor, it is more than
    // the time on the clock.
    const double batchCpuPerFile = reporter.batchCpu / FileCount;
    const double cliCpuMs = medianOf(&CliRun::cpuMs);
    const double cliCpuPerFile = cliCpuMs / FileCount;
    std::printf("\nIn processor time: single import %.3f ms\n", reporter.singleCpu);
    std::printf("Batch import, in the program's loop: %.3f ms CPU per file, %.2f times the single import\n",
                batchCpuPerFile, batchCpuPerFile / reporter.singleCpu);
    std::printf("varno-cli import of %d files: %.2f s CPU, %.3f ms CPU per file, %.2f times the single import\n",
                FileCount, cliCpuMs / 1000, cliCpuPerFile, cliCpuPerFile / reporter.singleCpu);
    benchmark::Shutdown();
    return 0;
}
