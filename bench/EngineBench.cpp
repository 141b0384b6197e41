// One Schedule A cell change with its whole chain on a return whose 2000
// Schedule A rows are all filled: the row, the location's totals, all rows of
// all ten locations carried by category, and lines 1 to 17 of page 2.

#include "engine/LocationSchedules.h"
#include "engine/TaxEngine.h"
#include "model/ReturnFields.h"
#include "model/SilentInteraction.h"

#include <benchmark/benchmark.h>

namespace {

// Every row of every location filled, each computed as if typed.
void fillScheduleA(TaxEngine& engine, ReturnFields& fields)
{
    for (int location = 1; location <= LocationCount; ++location) {
        const LocationSchedules schedules(fields.schedules, location);
        for (int row = 1; row <= LocationSchedules::rows(Schedule::A); ++row) {
            schedules.setCell(Schedule::A, row, 1, QString::number(row % 3 + 1));
            schedules.setCell(Schedule::A, row, 2, QStringLiteral("Office equipment"));
            const QString month = QString::number(row % 12 + 1).rightJustified(2, QLatin1Char('0'));
            const QString year = QString::number(2000 + row % 15);
            schedules.setCell(Schedule::A, row, 3, QString(month + QLatin1Char('-') + year));
            schedules.setCell(Schedule::A, row, 4, QStringLiteral("20.00"));
            schedules.setCell(Schedule::A, row, 5, QStringLiteral("12,%1.45").arg(100 + row));
        }
        for (int row = 1; row <= LocationSchedules::rows(Schedule::A); ++row)
            engine.RecomputeScheduleARow(location, 5, row);
    }
}

void ScheduleACellChange(benchmark::State& state)
{
    ReturnFields fields;
    SilentInteraction ui;
    TaxEngine engine(fields, ui);
    fillScheduleA(engine, fields);
    const QString costs[] = {QStringLiteral("25,000.00"), QStringLiteral("26,000.50")};
    int i = 0;
    for (auto _ : state) {
        engine.onScheduleACellEdited(4, 117, 5, costs[i]);
        i ^= 1;
        benchmark::DoNotOptimize(fields.grdComputationOfPPT.cell(19, 3).size());
    }
    state.counters["rows"] = LocationCount * LocationSchedules::rows(Schedule::A);
}
BENCHMARK(ScheduleACellChange)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
