// A client's fixed-asset register pasted into Schedule A: 200 rows of 7
// columns in the forms spreadsheets copy (dates as 7/1/2014, amounts as
// $1,234.56, rates as 20%), read, entered by the rules of typed cells, every
// row computed, the totals and page 2 carried once, Undo's copy taken and the
// grid repainted. The other nine locations are full, so page 2 sums all 2000
// rows.

#include "engine/SchedulePaste.h"
#include "engine/TaxEngine.h"
#include "gui/screens/SchedulesScreen.h"
#include "model/ClientReturn.h"
#include "model/SilentInteraction.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// The block has 200 CRLF lines of 7 tab-separated columns. With variant 0, row 1 is 2, Asset 1,
// 2/1/2001, 12%, $11,101.50, 0.00, 0.00. Variant 1 changes only the rate, to 20%.
QString registerBlock(int variant)
{
    QString text;
    for (int row = 1; row <= 200; ++row) {
        text += QStringLiteral("%1\tAsset %2\t%3/1/20%4\t%5%\t$%6,%7.50\t0.00\t0.00\r\n")
                    .arg(row % 3 + 1)
                    .arg(row)
                    .arg(row % 12 + 1)
                    .arg(row % 15, 2, 10, QLatin1Char('0'))
                    .arg(variant ? 20 : 12)
                    .arg(row % 90 + 10)
                    .arg(100 + row);
    }
    return text;
}

// The member order matters: ui and clientReturn must exist before engine is built on them. The
// screen is made in the constructor, after the engine.
struct Screen {
    SilentInteraction ui;
    ClientReturn clientReturn;
    TaxEngine engine{clientReturn.fields(), ui};
    std::unique_ptr<SchedulesScreen> screen;

    Screen()
    {
        screen = std::make_unique<SchedulesScreen>(clientReturn, engine, ui);
        // Fills locations 2 onward with block 0, keeping only columns 1 to 5, so page 2 sums full
        // locations while the benchmark pastes over the block at row 1, column 1.
        for (int location = 2; location <= LocationCount; ++location)
            SchedulePaste::paste(engine, Schedule::A, location, 1, 1,
                                 *SchedulePaste::fromClipboard(registerBlock(0), ui),
                                 [](int column) { return column <= 5; });
        screen->resize(640, 480);
        screen->show();
        QApplication::processEvents();
    }
};

// Set in main before any benchmark runs; PasteTwoHundredRows dereferences it.
Screen* g_screen = nullptr;

void PasteTwoHundredRows(benchmark::State& state)
{
    const QString blocks[] = {registerBlock(0), registerBlock(1)};
    int i = 0;
    for (auto _ : state) {
        // ++i alternates between the two blocks, starting with variant 1, so every paste changes
        // the rates and is never a repeat of what the grid already holds.
        g_screen->screen->pasteBlock(Schedule::A, 1, 1, 1,
                                     *SchedulePaste::fromClipboard(blocks[++i % 2], g_screen->ui));
        // Lets the repaint the paste queued happen inside the timed iteration.
        QApplication::processEvents();
    }
}
BENCHMARK(PasteTwoHundredRows)->Unit(benchmark::kMillisecond);

class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Each run overwrites m_time, so the last row reported is the one printed.
        for (const Run& run : runs)
            m_time = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nPaste of 200 rows by 7 columns into Schedule A, computed and carried: %.1f ms (target: at most "
                    "50 ms)\n",
                    m_time);
    }

private:
    double m_time = 0;
};

} // namespace

int main(int argc, char** argv)
{
    // Keeps a platform the caller set; otherwise it uses offscreen so the widgets need no display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Built after QApplication, which the widgets need, and before the benchmarks that use it
    // through g_screen.
    const auto screen = std::make_unique<Screen>();
    g_screen = screen.get();
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
