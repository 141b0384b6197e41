#include "engine/RollForward.h"

#include "engine/LocationSchedules.h"
#include "engine/ScheduleARow.h"
#include "engine/TaxComputation.h"
#include "engine/TaxEngine.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

using namespace ScheduleAColumn;

namespace {

void tell(Interaction& ui, const QString& text)
{
    ui.tell(text, Edition::applicationTitle());
}

// A location's two Schedule A totals, in cents.
struct Totals {
    qint64 original = 0;
    qint64 remaining = 0;
};

// One row rolled forward: straight-line depreciation to the new valuation
// date, capped as on the screen. A row that showed no accumulated
// depreciation last year starts the year with none. The row's cost and
// remaining cost go into its location's totals.
void rollRow(GridSheet& sheet, int stored, Interaction& ui, Totals& totals)
{
    const ScheduleARow row = ScheduleARow::read(sheet, stored);
    if (row.dateInvalid())
        tell(ui, TaxEngine::scheduleADateText(row.month(), row.year()));
    qint64 accumulated = TaxEngine::rolledForwardCents(row, ui);
    if (sheet.cell(stored, Accumulated).isEmpty())
        accumulated = 0;
    totals.original += row.costCents();
    if (!row.keyFieldBlank())
        totals.remaining += row.costCents() - accumulated;
    TaxEngine::storeDepreciation(sheet, stored, row, accumulated);
}

} // namespace

namespace RollForward {

bool anyLocationHasAddress(const ScheduleTables& tables)
{
    for (int location = 1; location <= LocationCount; ++location) {
        if (ConstLocationSchedules(tables, location).hasAddress())
            return true;
    }
    return false;
}

void RollOverScheduleA(ReturnFields& fields, Interaction& ui)
{
    TaxComputation computation(fields);
    RollOverScheduleA(fields, ui, computation);
}

void RollOverScheduleA(ReturnFields& fields, Interaction& ui, TaxComputation& computation)
{
    GridSheet& sheet = fields.schedules.sheet(Schedule::A);
    const int rows = LocationSchedules::rows(Schedule::A);
    for (int location = 1; location <= LocationCount; ++location) {
        Totals totals;
        for (int row = 1; row <= rows; ++row)
            rollRow(sheet, ScheduleTables::storedRow(Schedule::A, location, row), ui, totals);
        // Every location in use, numbered without gaps or not, gets the
        // totals of its rolled rows.
        const LocationSchedules schedules(fields.schedules, location);
        if (schedules.hasAddress()) {
            schedules.setTotalOriginalCost(Money::formatCents(totals.original));
            schedules.setTotalRemainingCost(Money::formatCents(totals.remaining));
        }
    }
    // Page 2 carries the rolled rows of all ten locations.
    computation.CarryScheduleATotals();
}

} // namespace RollForward
