// The schedules screen on a return with every row of all ten locations
// filled: one Schedule A cell change with its whole chain and the screen's
// repaint of what changed, and a switch of the shown location through the
// location window's "OK" with the repaint of the new location.

#include "engine/TaxEngine.h"
#include "gui/screens/LocationWindow.h"
#include "gui/screens/SchedulesScreen.h"
#include "gui/widgets/SheetModel.h"
#include "gui/widgets/SheetView.h"
#include "model/ClientReturn.h"
#include "model/SilentInteraction.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// Every cell goes in through the engine's edit handlers, so each derived value is computed as if
// typed. The screen is created only after the fill, so it opens on full data.
struct FilledScreen {
    SilentInteraction ui;
    ClientReturn clientReturn;
    TaxEngine engine{clientReturn.fields(), ui};
    std::unique_ptr<SchedulesScreen> screen;

    FilledScreen()
    {
        for (int location = 1; location <= LocationCount; ++location) {
            for (int row = 1; row <= 200; ++row) {
                // Row 1 gives 2, Item 1, 02-2001, 12, 1001 for columns 1 to 5.
                const QString cells[] = {QString::number(row % 3 + 1), QStringLiteral("Item %1").arg(row),
                                         QStringLiteral("%1-20%2")
                                             .arg(row % 12 + 1, 2, 10, QLatin1Char('0'))
                                             .arg(row % 15, 2, 10, QLatin1Char('0')),
                                         QStringLiteral("12"), QString::number(1000 + row)};
                for (int column = 1; column <= 5; ++column)
                    engine.onScheduleACellEdited(location, row, column, cells[column - 1]);
            }
            // The first 30 rows of Schedule B column 3 (row 1 gives "10.5") and of column 1 in C,
            // D1 and D2 are filled for each location.
            for (int row = 1; row <= 30; ++row) {
                engine.onScheduleBCellEdited(location, row, 3, QString::number(row * 10.5));
                for (const Schedule s : {Schedule::C, Schedule::D1, Schedule::D2})
                    engine.onScheduleCDCellEdited(s, location, row, 1, QStringLiteral("Property %1").arg(row));
            }
        }
        screen = std::make_unique<SchedulesScreen>(clientReturn, engine, ui);
        screen->resize(640, 480);
        screen->show();
        QApplication::processEvents();
    }
};

// Made once in main, after the application and before the benchmarks.
FilledScreen* g_filled = nullptr;

// Precondition: main has set g_filled. Calling this earlier dereferences null.
FilledScreen& filled()
{
    return *g_filled;
}

void ScheduleACellChangeWithRepaint(benchmark::State& state)
{
    FilledScreen& f = filled();
    // Edits go through the grid's model, as the screen's own cell editor would, so the screen's
    // update path runs too.
    SheetModel& model = f.screen->grid(Schedule::A)->sheetModel();
    int i = 0;
    for (auto _ : state) {
        // The cost of a shown row, as the cell's editor stores it.
        model.storeEntry(3, 5, (++i % 2) ? QStringLiteral("2,500.00") : QStringLiteral("3,750.00"));
        // Runs the queued repaint inside the timed iteration.
        QApplication::processEvents();
    }
}
BENCHMARK(ScheduleACellChangeWithRepaint)->Unit(benchmark::kMicrosecond);

void LocationSwitchWithRepaint(benchmark::State& state)
{
    FilledScreen& f = filled();
    LocationWindow* window = f.screen->locationWindow();
    for (auto _ : state) {
        // Moves off location 1 when it is selected, and back down otherwise, so each iteration
        // switches the shown location between two locations.
        if (window->state().selectedNumber() == 1)
            window->spinUp();
        else
            window->spinDown();
        // OK applies the selection; processEvents then paints the new location within the same
        // iteration.
        window->pressOk();
        QApplication::processEvents();
    }
}
BENCHMARK(LocationSwitchWithRepaint)->Unit(benchmark::kMillisecond);

class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Keyed by name. Repetitions share the plain name, so the last one wins, while aggregate
        // rows land under their suffixed names.
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nSchedule A cell change with its chain and the screen's repaint: %.0f us (target: at most "
                    "1000 us)\n",
                    m_times["ScheduleACellChangeWithRepaint"]);
        std::printf("Location switch with every row filled: %.1f ms (target: at most 50 ms)\n",
                    m_times["LocationSwitchWithRepaint"]);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Built once, after QApplication and before the benchmarks. Both benchmarks share it, so its
    // state carries over from one to the other.
    const auto screen = std::make_unique<FilledScreen>();
    g_filled = screen.get();
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
