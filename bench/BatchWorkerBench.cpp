// The window's batch on its worker, against the command line and against
// single prints:
// - 1,000 full prior-year files imported through BatchRun with its progress
//   reports and a live event loop, per file against `varno-cli import` of the
//   same files (the middle of three runs, start-up included);
// - the longest stall of that event loop: a timer that should fire every
//   5 ms, measured by how late it fires;
// - a Cancel in the middle of such a run: how long until it has finished, and
//   whether every file it reported is whole and in place;
// - 200 full returns printed by the worker into one PDF, in pages a second,
//   against 200 single prints (the file opened, printed into its own PDF).

#include "document/BatchRun.h"
#include "document/ClientFiles.h"
#include "io/ClientFileReader.h"
#include "io/ClientFileWriter.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/FreedMemory.h"
#include "model/SilentInteraction.h"
#include "print/PdfSurface.h"

#include "CliRun.h"
#include "FullPriorYearFile.h"
#include "FullReturn.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

// The clock's interval for the stall probe: a stall is how far past these 5 ms a tick comes.
constexpr int ImportFiles = 1000;
constexpr int PrintFiles = 200;
constexpr int CliRuns = 3;
constexpr int TickMs = 5;

// One temporary folder for the whole process, made on first call and shared by every benchmark and
// by main, so the command line runs can read the prior-year files the benchmarks wrote.
QTemporaryDir& work()
{
    static QTemporaryDir dir;
    return dir;
}

// Writes count copies of the bytes as C0001.suffix, C0002.suffix and so on (i = 7 gives
// C0007.D15), and aborts on any failed folder, open or short write so no benchmark runs on a
// partial set; the sync puts them on the disk before anything is timed.
QStringList writeFiles(const QString& folder, const QString& suffix, const QByteArray& bytes, int count)
{
    QStringList paths;
    if (!QDir().mkpath(folder))
        std::abort();
    for (int i = 1; i <= count; ++i) {
        paths << folder + QStringLiteral("/C%1.").arg(i, 4, 10, QLatin1Char('0')) + suffix;
        QFile file(paths.back());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
    ::sync();
    return paths;
}

// Written once, on first call; main calls this before the benchmarks run, so the writing is never
// inside a timed run.
const QStringList& priorYearFiles()
{
    static const QStringList paths = writeFiles(work().filePath(QStringLiteral("2015")), QStringLiteral("D15"),
                                                FullPriorYearFile::bytes(), ImportFiles);
    return paths;
}

// The print fixtures, 200 copies of the full return's file bytes, written once in the same way.
const QStringList& fullReturnFiles()
{
    static const QStringList paths = writeFiles(work().filePath(QStringLiteral("returns")), QStringLiteral("D16"),
                                                clientFileBytes(fullReturn()), PrintFiles);
    return paths;
}

// The six pages named one by one; the batch print and the single prints both use this, so they
// print the same pages.
PrintSelection everyPage()
{
    PrintSelection selection;
    selection.mode = PrintSelection::Mode::SelectedPages;
    selection.selected = {PrintPage::Page1,     PrintPage::Page2,     PrintPage::Schedules,
                          PrintPage::Extension, PrintPage::PrepNotes, PrintPage::PaymentVoucher};
    return selection;
}

// A run on the worker while the event loop runs, with a timer that measures
// how late the loop lets it fire; `onProgress` sees every report.
struct LiveRun {
    BatchRun::Summary summary;
    double wallMs = 0.0;
    // The largest lateness of any tick; it starts at 0, so a tick that comes early, with a
    // negative lateness, never lowers it.
    double longestStallMs = 0.0;
    // Counts every progressed signal, whether or not there is an onProgress.
    int reports = 0;
};

// Builds a fresh BatchRun for each call and blocks in a local event loop until it reports
// finished, so the worker's signals are delivered on this thread while the loop runs; onProgress
// may be left empty.
LiveRun runLive(const std::function<void(BatchRun&)>& start,
                const std::function<void(BatchRun&, const BatchRun::Progress&)>& onProgress = {})
{
    SilentInteraction ui;
    BatchRun run(ui);
    LiveRun live;
    QEventLoop loop;
    // The finished handler keeps the summary and quits the loop, which is what lets exec return.
    QObject::connect(&run, &BatchRun::finished, &loop, [&](const BatchRun::Summary& summary) {
        live.summary = summary;
        loop.quit();
    });
    QObject::connect(&run, &BatchRun::progressed, &loop, [&](const BatchRun::Progress& progress) {
        ++live.reports;
        if (onProgress)
            onProgress(run, progress);
    });
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    // Each tick measures the time since the previous one and restarts the clock: a tick 12.4 ms
    // after the last is 7.4 ms late.
    QObject::connect(&ticks, &QTimer::timeout, &loop, [&] {
        const double late = static_cast<double>(sinceTick.nsecsElapsed()) / 1e6 - TickMs;
        live.longestStallMs = std::max(live.longestStallMs, late);
        sinceTick.start();
    });
    QElapsedTimer clock;
    clock.start();
    // The start call is on the wall clock, but the stall clock starts only after it, so its time
    // is not taken for a stall of the loop.
    start(run);
    sinceTick.start();
    ticks.start(TickMs);
    loop.exec();
    // From before the start to the return of exec, after the finished signal has been handled.
    live.wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return live;
}

// False if the file cannot be opened or its tag or items cannot be read; used on the files a
// cancelled run left.
bool wholeClientFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    ClientFileReader reader(bytes);
    ReturnFields read;
    return reader.readTag() && reader.readItems(read);
}

// Filled in by the benchmarks below and read by main once they have all run.
LiveRun windowImport;
LiveRun cancelled;
double cancelMs = 0.0;
bool cancelledWhole = false;
LiveRun batchPrint;
int batchPages = 0;

void WindowBatchImportOfThousand(benchmark::State& state)
{
    const QString folder = work().filePath(QStringLiteral("window"));
    QDir().mkpath(folder);
    for (auto _ : state)
        windowImport = runLive([&](BatchRun& run) { run.startImport(priorYearFiles(), folder); });
    // Checked against the last run's summary after the loop; the stall is reported as a counter
    // beside the time.
    if (windowImport.summary.done != ImportFiles)
        state.SkipWithError("not every file imported");
    state.counters["files"] = ImportFiles;
    state.counters["stall_ms"] = windowImport.longestStallMs;
}
BENCHMARK(WindowBatchImportOfThousand)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void CancelInTheMiddle(benchmark::State& state)
{
    const QString folder = work().filePath(QStringLiteral("cancelled"));
    QDir().mkpath(folder);
    for (auto _ : state) {
        QElapsedTimer sinceCancel;
        cancelled = runLive([&](BatchRun& run) { run.startImport(priorYearFiles(), folder); },
                            [&](BatchRun& run, const BatchRun::Progress& progress) {
                                // Cancels at the first report of at least 500 files done; once
                                // sinceCancel is valid, later reports neither cancel again nor
                                // restart its clock.
                                if (progress.done >= ImportFiles / 2 && !sinceCancel.isValid()) {
                                    run.cancel();
                                    sinceCancel.start();
                                }
                            });
        // The time from the cancel to the finished signal, or -1 when no report reached half of
        // the files.
        cancelMs = sinceCancel.isValid() ? static_cast<double>(sinceCancel.nsecsElapsed()) / 1e6 : -1.0;
    }
    // Whole only when the folder holds exactly as many files as the summary reports done and every
    // one of them reads as a client file.
    const QStringList written = QDir(folder).entryList(QDir::Files);
    cancelledWhole = written.size() == cancelled.summary.done &&
                     std::all_of(written.begin(), written.end(), [&](const QString& name) {
                         return wholeClientFile(folder + QLatin1Char('/') + name);
                     });
    state.counters["cancel_ms"] = cancelMs;
}
BENCHMARK(CancelInTheMiddle)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BatchPrintToOnePdf(benchmark::State& state)
{
    const QString pdf = work().filePath(QStringLiteral("batch.pdf"));
    for (auto _ : state) {
        // A new surface for each run, so the page count read after the run is of that run's PDF
        // alone.
        PdfSurface surface(pdf);
        batchPrint = runLive(
            [&](BatchRun& run) { run.startPrint(fullReturnFiles(), everyPage(), surface, lettersNotPrintable); });
        batchPages = surface.pageCount();
    }
    if (batchPrint.summary.done != PrintFiles)
        state.SkipWithError("not every return printed");
    state.counters["pages"] = batchPages;
}
BENCHMARK(BatchPrintToOnePdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Ignores every report and never asks to cancel, so a single print runs to its end.
class NoProgress : public PrintProgress {
public:
    void beginCopy(const QString&, int) override {}
    void printing(const QString&) override {}
    bool cancelRequested() override { return false; }
};

double singlePrintsMs = 0.0;

// Each return as File > Print prints it: opened, then printed into a PDF of
// its own.
void SinglePrintsOfTwoHundred(benchmark::State& state)
{
    SilentInteraction ui;
    SettingsFile settings;
    DefaultFolders defaults;
    ClientReturn clientReturn;
    ClientFiles files(clientReturn, ui, settings, defaults);
    NoProgress progress;
    const QString folder = work().filePath(QStringLiteral("single"));
    QDir().mkpath(folder);
    // Timed by its own clock from the first open to the last endDocument; C0001.D16 is printed
    // into C0001.pdf.
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (const QString& path : fullReturnFiles()) {
            if (!files.OpenClientFile(path))
                state.SkipWithError("not opened");
            PdfSurface surface(folder + QLatin1Char('/') + QFileInfo(path).completeBaseName() + QStringLiteral(".pdf"));
            RunPrintJob(surface, clientReturn.fields(), everyPage(), ui, progress);
            surface.endDocument();
        }
        singlePrintsMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    }
}
BENCHMARK(SinglePrintsOfTwoHundred)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    // The offscreen platform is set only when none is given, so the GUI application starts without
    // a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The two fixture lists are written here, before any benchmark runs.
    std::printf("%d full prior-year files, %d full returns\n", static_cast<int>(priorYearFiles().size()),
                static_cast<int>(fullReturnFiles().size()));
    benchmark::RunSpecifiedBenchmarks();

    std::vector<double> cliMs;
    // Each run imports the same prior-year files into a folder of its own, cli-1 to cli-3.
    for (int run = 1; run <= CliRuns; ++run) {
        const CliRun cli = runCli({QStringLiteral("import"), work().filePath(QStringLiteral("2015")),
                                   QStringLiteral("--to"), work().filePath(QStringLiteral("cli-%1").arg(run))});
        if (!cli.succeeded)
            std::printf("varno-cli import FAILED\n");
        cliMs.push_back(cli.wallMs);
    }
    std::sort(cliMs.begin(), cliMs.end());
    // After sorting, index 1 is the middle of three: runs of 2100, 1900 and 2500 ms give 2100 ms,
    // or 2.1 ms per file.
    const double cliPerFile = cliMs[cliMs.size() / 2] / ImportFiles;
    const double windowPerFile = windowImport.wallMs / ImportFiles;

    std::printf("\nWindow's batch import of %d files on the worker: %.3f ms per file (%d progress reports)\n",
                ImportFiles, windowPerFile, windowImport.reports);
    std::printf("varno-cli import of the same files: %.3f ms per file (the middle of %d runs)\n", cliPerFile, CliRuns);
    std::printf("  ratio %.2f (target: at most 1.5)\n", windowPerFile / cliPerFile);
    std::printf("Longest stall of the event loop during the import: %.1f ms (target: at most 50)\n",
                windowImport.longestStallMs);
    std::printf("Cancel at file %d of %d: finished %.1f ms after the cancel (target: at most 200), %d files done, "
                "%s\n",
                ImportFiles / 2, ImportFiles, cancelMs, cancelled.summary.done,
                cancelledWhole ? "every reported file whole and in place" : "FILES MISSING OR DAMAGED");
    // Pages a second are the page count over the batch's wall time in seconds.
    const double printSeconds = batchPrint.wallMs / 1000;
    std::printf("Batch print of %d full returns to one PDF: %d pages in %.2f s, %.1f pages a second; longest stall "
                "%.1f ms\n",
                PrintFiles, batchPages, printSeconds, batchPages / printSeconds, batchPrint.longestStallMs);
    // The batch's wall time over the time of all 200 single prints together.
    std::printf("%d single prints: %.2f s; the batch takes %.2f times that (target: at most 1.3)\n", PrintFiles,
                singlePrintsMs / 1000, batchPrint.wallMs / singlePrintsMs);
    benchmark::Shutdown();
    return 0;
}
