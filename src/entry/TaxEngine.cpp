#include "entry/TaxEngine.h"

#include "entry/DateChecks.h"
#include "entry/LocationSchedules.h"
#include "entry/ScheduleARow.h"
#include "entry/ScheduleLayout.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

using namespace ScheduleAColumn;

namespace {

// The Schedule B column whose amounts recomputeScheduleBTotal adds up; an edit to any other column
// leaves the total alone.
constexpr int ScheduleBAmount = 3;

// Location, row and column all count from 1 and are bounded by LocationCount and the schedule's
// shape. Every handler checks this before it touches a sheet.
bool isInside(Schedule s, int location, int row, int column)
{
    const ScheduleShape shape = shapeOf(s);
    return location >= 1 && location <= LocationCount && row >= 1 && row <= shape.rowsPerLocation && column >= 1 &&
           column <= shape.columns;
}

// Above 0, reading the cell's leading number.
bool isPositive(const QString& text)
{
    // Text with no leading number counts as 0, so a blank cell or text alone is not positive.
    return Money::leadingScaled(text, 4, Money::Rounding::TowardZero).value_or(0) > 0;
}

} // namespace

TaxEngine::TaxEngine(ReturnFields& fields, Interaction& ui) : m_fields(fields), m_ui(ui), m_computation(fields) {}

QString TaxEngine::scheduleADateText(int month, int year)
{
    return QStringLiteral("The date %1-%2 is invalid or the date is in the future. \r\n\r\n"
                          "Please enter a valid date.\n")
        .arg(month)
        .arg(year);
}

QString TaxEngine::negativeDepreciationText()
{
    return QStringLiteral("Warning, the accumulated depreciation is negative.\r\n\r\n"
                          "Check your date and cost.\r\n\r\n\n");
}

// A row that does not qualify gives 0 and raises no warning. A negative accumulated amount is
// shown to the preparer but is still returned and stored.
qint64 TaxEngine::rolledForwardCents(const ScheduleARow& row, Interaction& ui)
{
    if (!row.qualifies())
        return 0;
    const qint64 accumulated = row.accumulatedCents();
    if (accumulated < 0)
        ui.tell(negativeDepreciationText(), Edition::applicationTitle());
    return accumulated;
}

// A blank key field empties both cells. Otherwise the remaining cost is cost minus accumulated: a
// cost of 1000.00 with 250.00 accumulated stores 250.00 and 750.00.
void TaxEngine::storeDepreciation(GridSheet& sheet, int storedRow, const ScheduleARow& row, qint64 accumulated)
{
    const bool blank = row.keyFieldBlank();
    sheet.setCell(storedRow, Accumulated, blank ? QString() : Money::formatCents(accumulated));
    sheet.setCell(storedRow, Remaining, blank ? QString() : Money::formatCents(row.costCents() - accumulated));
}

void TaxEngine::tell(const QString& text)
{
    m_ui.tell(text, Edition::applicationTitle());
}

bool TaxEngine::onComputationCellEdited(int row, int column, const QString& typed)
{
    return m_computation.onCellEdited(row, column, typed);
}

// Returns false for a schedule value outside the enum; C, D1 and D2 share one handler.
bool TaxEngine::onScheduleCellEdited(Schedule s, int location, int row, int column, const QString& typed)
{
    switch (s) {
    case Schedule::A: return onScheduleACellEdited(location, row, column, typed);
    case Schedule::B: return onScheduleBCellEdited(location, row, column, typed);
    case Schedule::C:
    case Schedule::D1:
    case Schedule::D2: return onScheduleCDCellEdited(s, location, row, column, typed);
    }
    return false;
}

bool TaxEngine::onScheduleACellEdited(int location, int row, int column, const QString& typed)
{
    // The remaining cost is always computed from the row, so typing into it on Schedule A is
    // refused.
    if (!isInside(Schedule::A, location, row, column) || column == Remaining)
        return false;
    // accept gives no text when the column's format rejects the input; nothing is stored and the
    // edit reports false.
    const std::optional<QString> text = ScheduleLayout::format(Schedule::A, column).accept(typed);
    if (!text)
        return false;
    LocationSchedules(m_fields.schedules, location).setCell(Schedule::A, row, column, *text);
    // Runs after the store so the recomputation reads the new text.
    RecomputeScheduleARow(location, column, row);
    return true;
}

bool TaxEngine::onScheduleBCellEdited(int location, int row, int column, const QString& typed)
{
    if (!isInside(Schedule::B, location, row, column))
        return false;
    const std::optional<QString> text = ScheduleLayout::format(Schedule::B, column).accept(typed);
    if (!text)
        return false;
    LocationSchedules(m_fields.schedules, location).setCell(Schedule::B, row, column, *text);
    if (column == ScheduleBAmount) {
        recomputeScheduleBTotal(location);
        m_computation.CarryScheduleBTotal();
    }
    m_computation.RecomputeLineFive();
    m_computation.RecomputeColumnB(false);
    m_computation.RecomputeBalance();
    return true;
}

bool TaxEngine::onScheduleCDCellEdited(Schedule s, int location, int row, int column, const QString& typed)
{
    // Schedules A and B have their own handlers, so they are turned away here even when called
    // directly.
    if (s == Schedule::A || s == Schedule::B || !isInside(s, location, row, column))
        return false;
    const std::optional<QString> text = ScheduleLayout::format(s, column).accept(typed);
    if (!text)
        return false;
    LocationSchedules(m_fields.schedules, location).setCell(s, row, column, *text);
    // A non-date column needs no further checks once it is stored.
    if (!ScheduleLayout::isDateColumn(s, column))
        return true;
    // An empty field, or one holding only the prompt text, counts as no date and gets no message.
    if (!text->isEmpty() && *text != QStringLiteral("__/__/__") && !DateChecks::isCalendarDate(*text))
        tell(DateChecks::invalidScheduleDateText(*text));
    FullYearWarning(m_ui, QStringView(*text).mid(8, 2));
    return true;
}

// Leaving a cell whose shown text already matches the stored text does nothing. A text that
// differs goes through the same path as an edit, so it is validated and recomputed.
void TaxEngine::onScheduleGridLeft(Schedule s, int location, int row, int column, const QString& cellText)
{
    if (!isInside(s, location, row, column))
        return;
    if (LocationSchedules(m_fields.schedules, location).cell(s, row, column) != cellText)
        onScheduleCellEdited(s, location, row, column, cellText);
}

// Row cells first, then the totals (the remaining total only when the row's cells were written),
// then the carry to page 2.
void TaxEngine::RecomputeScheduleARow(int location, int column, int row)
{
    storeScheduleATotals(location, recomputeRowCells(location, column, row));
    m_computation.CarryScheduleATotals();
}

// Returns whether the Accumulated and Remaining cells were written or cleared; the caller uses
// this to decide whether the remaining-cost total must be redone.
bool TaxEngine::recomputeRowCells(int location, int column, int row)
{
    const LocationSchedules schedules(m_fields.schedules, location);
    GridSheet& sheet = m_fields.schedules.sheet(Schedule::A);
    const int stored = schedules.storedRow(Schedule::A, row);
    const ScheduleARow values = ScheduleARow::read(sheet, stored);

    // Date warnings are raised only when the edited column is the acquisition date.
    if (column == DateAcquired) {
        if (values.dateInvalid())
            tell(scheduleADateText(values.month(), values.year()));
        FullYearWarning(m_ui, QStringView(sheet.cell(stored, DateAcquired)).mid(5, 2));
    }

    // Read before any write, so the clearing branch knows whether there is anything shown to
    // remove.
    const bool hadComputedValues =
        isPositive(sheet.cell(stored, Accumulated)) || isPositive(sheet.cell(stored, Remaining));
    if (values.qualifies()) {
        qint64 accumulated = rolledForwardCents(values, m_ui);
        // A typed accumulated depreciation stands.
        if (column == Accumulated)
            accumulated = Money::cents(sheet.cell(stored, Accumulated));
        storeDepreciation(sheet, stored, values, accumulated);
        return true;
    }
    if (hadComputedValues) {
        // A row that no longer has what the depreciation needs shows no
        // depreciation, whatever it showed before.
        sheet.setCell(stored, Accumulated, QString());
        sheet.setCell(stored, Remaining, QString());
        return true;
    }
    return false;
}

// Recomputes each row whose remaining cost has a leading value above 100. It passes Remaining as
// the edited column, so no date warnings are raised and no typed accumulated amount is kept.
void TaxEngine::recomputeRowsWithRemainingCost(int location)
{
    const LocationSchedules schedules(m_fields.schedules, location);
    bool recomputed = false;
    for (int row = 1; row <= LocationSchedules::rows(Schedule::A); ++row) {
        const QString& remaining = schedules.cell(Schedule::A, row, Remaining);
        if (Money::leadingScaled(remaining, 4, Money::Rounding::TowardZero).value_or(0) > 100)
            recomputed |= recomputeRowCells(location, Remaining, row);
    }
    // Each row's recomputation ends with the same totals and the same carry;
    // once, after the last row, is enough.
    if (recomputed) {
        storeScheduleATotals(location, true);
        m_computation.CarryScheduleATotals();
    }
}

// The column is not used; the row is located through ScheduleTables rather than LocationSchedules.
bool TaxEngine::KeyFieldBlank(int location, int column, int row) const
{
    Q_UNUSED(column);
    const int stored = ScheduleTables::storedRow(Schedule::A, location, row);
    return ScheduleARow::read(m_fields.schedules.sheet(Schedule::A), stored).keyFieldBlank();
}

// Sums cents from m_computation's parsed Schedule A rows rather than from the sheet text. When
// remainingToo is false, the stored total remaining cost is left as it was.
void TaxEngine::storeScheduleATotals(int location, bool remainingToo)
{
    const LocationSchedules schedules(m_fields.schedules, location);
    qint64 original = 0;
    qint64 remaining = 0;
    for (int row = 1; row <= LocationSchedules::rows(Schedule::A); ++row) {
        const int stored = schedules.storedRow(Schedule::A, row);
        const ScheduleAValues::Row& values = m_computation.scheduleARow(stored);
        original += values.originalCents;
        if (remainingToo)
            remaining += values.remainingCents;
    }
    schedules.setTotalOriginalCost(Money::formatCents(original));
    if (remainingToo)
        schedules.setTotalRemainingCost(Money::formatCents(remaining));
}

// The total is cut to whole dollars toward zero: 123456 cents becomes 1234.00, and -150 cents
// becomes -1.00.
void TaxEngine::recomputeScheduleBTotal(int location)
{
    const LocationSchedules schedules(m_fields.schedules, location);
    qint64 cents = 0;
    for (int row = 1; row <= LocationSchedules::rows(Schedule::B); ++row)
        cents += Money::cents(schedules.cell(Schedule::B, row, ScheduleBAmount));
    const qint64 wholeDollars = cents / 100;
    schedules.setScheduleBTotal(Money::formatCents(wholeDollars * 100));
}
