// Start-up to the shown main window: the first start of the year with its
// settings, the splash, the main window and every entry screen, not counting
// the splash's one-second farewell wait.

#include "gui/shell/MainWindow.h"
#include "gui/shell/Startup.h"
#include "model/SilentInteraction.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One silent interaction serves every iteration, and a zero farewell wait keeps the splash's
// one-second pause out of the measured time.
void StartUp(benchmark::State& state)
{
    SilentInteraction ui;
    StartupOptions options;
    options.farewellWait = std::chrono::milliseconds(0);
    for (auto _ : state) {
        // Each iteration gets a new empty settings folder, named through the VARNO.INI environment
        // variable, so every start is a first start of the year; making the folder is left out of
        // the timing.
        state.PauseTiming();
        QTemporaryDir settingsFolder;
        qputenv("VARNO.INI", settingsFolder.filePath(QStringLiteral("VARNO.INI")).toUtf8());
        state.ResumeTiming();
        auto session = startVarno(ui, false, options);
        benchmark::DoNotOptimize(session->window->isVisible());
        // Tearing the session down is paused as well, so only the way up to the shown window is
        // counted.
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(20);

class TargetReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the adjusted real time of the last run reported, in the milliseconds the benchmark is
    // registered with, for Finalize to print against the 400 ms target.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            m_milliseconds = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nStart-up to the shown main window: %.1f ms (target: at most 400 ms)\n", m_milliseconds);
    }

private:
    double m_milliseconds = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    // Keeps a platform the environment already names; otherwise the window is shown offscreen, so
    // the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
