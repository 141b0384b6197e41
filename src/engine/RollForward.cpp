#include "engine/RollForward.h"

#include "engine/LocationSchedules.h"
#include "engine/ScheduleARow.h"
#include "engine/TaxComputation.h"
#include "engine/TaxEngine.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "model/ReturnFields.h"

using namespace ScheduleAColumn;

namespace {

QString placeOf(int location, int row)
{
    return QStringLiteral("Location %1, Schedule A, row %2").arg(location).arg(row);
}

// One row rolled forward: straight-line depreciation to the new valuation
// date, capped as on the screen. A row that showed no accumulated
// depreciation last year starts the year with none, unless `asRead` and the
// row shows a remaining cost, which the read of an older file recomputes.
void rollRow(GridSheet& sheet, int location, int rowNumber, Interaction& ui, bool asRead)
{
    const int stored = ScheduleTables::storedRow(Schedule::A, location, rowNumber);
    const ScheduleARow row = ScheduleARow::read(sheet, stored);
    const QString place = placeOf(location, rowNumber);
    if (row.dateInvalid())
        ui.tellAbout(place, TaxEngine::scheduleADateText(row.month(), row.year()), Edition::applicationTitle());
    qint64 accumulated = TaxEngine::rolledForwardCents(row, ui, place);
    const bool recomputedAsRead = asRead && TaxEngine::showsRemainingCost(sheet.cell(stored, Remaining));
    if (sheet.cell(stored, Accumulated).isEmpty() && !recomputedAsRead)
        accumulated = 0;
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
    RollOverScheduleA(fields, ui, computation, false);
}

void RollOverScheduleA(ReturnFields& fields, Interaction& ui, TaxComputation& computation, bool locationOneAsRead)
{
    GridSheet& sheet = fields.schedules.sheet(Schedule::A);
    const int rows = LocationSchedules::rows(Schedule::A);
    for (int location = 1; location <= LocationCount; ++location) {
        const bool asRead = locationOneAsRead && location == 1;
        for (int row = 1; row <= rows; ++row)
            rollRow(sheet, location, row, ui, asRead);
        // Every location in use, numbered without gaps or not, gets the
        // totals of its rolled rows.
        if (ConstLocationSchedules(fields.schedules, location).hasAddress())
            TaxEngine::storeScheduleATotals(fields.schedules, computation, location);
    }
    // Page 2 carries the rolled rows of all ten locations.
    computation.CarryScheduleATotals();
}

} // namespace RollForward
