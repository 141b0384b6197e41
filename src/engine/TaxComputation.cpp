#include "engine/TaxComputation.h"

#include "engine/ComputationLayout.h"
#include "engine/ScheduleARow.h"
#include "model/Edition.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include <array>

using namespace ComputationRow;
using ComputationColumn::A;
using ComputationColumn::B;

TaxComputation::TaxComputation(ReturnFields& fields) : m_grid(fields.grdComputationOfPPT), m_schedules(fields.schedules)
{
}

const ScheduleAValues::Row& TaxComputation::scheduleARow(int storedRow)
{
    return m_scheduleA.row(m_schedules.sheet(Schedule::A), storedRow);
}

qint64 TaxComputation::dollars(int row, int column) const
{
    return Money::wholeDollars(m_grid.cell(row, column));
}

void TaxComputation::put(int row, int column, qint64 value)
{
    m_grid.setCell(row, column, Money::formatWholeDollars(value));
}

qint64 TaxComputation::taxOn(qint64 taxableDollars)
{
    return Money::scaledProduct(taxableDollars, Edition::TaxRate, 0, Money::Rounding::HalfAwayFromZero);
}

void TaxComputation::RecomputeLineFive()
{
    put(Line5, A, dollars(Line1, A) + dollars(Line2, A) + dollars(Line3, A) + dollars(Line4, A));
}

void TaxComputation::RecomputeColumnB(bool blankZero)
{
    const qint64 line6 = dollars(Line1, B) + dollars(Line2, B) + dollars(Line3, B) + dollars(Line4, B);
    put(Line6, B, line6);
    const qint64 line8 = std::max<qint64>(line6 - qint64{Edition::ExclusionDollars}, 0);
    put(Line8, B, line8);
    if (line8 == 0 && blankZero)
        m_grid.setCell(Line8, B, QString());
    const qint64 line9 = taxOn(line8);
    put(Line9, B, line9);
    const qint64 line11 = line9 - dollars(Line10, B);
    put(Line11, B, line11);
    put(Line14, B, line11 + dollars(Line12, B) + dollars(Line13, B));
}

void TaxComputation::RecomputeBalance()
{
    const qint64 difference = dollars(Line14, B) - dollars(Line15, B);
    put(Line16, B, std::max<qint64>(difference, 0));
    put(Line17, B, std::max<qint64>(-difference, 0));
}

void TaxComputation::CarryScheduleATotals()
{
    std::array<qint64, 3> originalCents{};
    std::array<qint64, 3> remainingCents{};
    const GridSheet& a = m_schedules.sheet(Schedule::A);
    for (int row = 1; row <= a.rows(); ++row) {
        const ScheduleAValues::Row& values = m_scheduleA.row(a, row);
        // A row's line (1 to 3) picks its bucket, which is carried to grid row Line1 + bucket
        // index.
        const size_t line = static_cast<size_t>(values.line - 1);
        originalCents[line] += values.originalCents;
        remainingCents[line] += values.remainingCents;
    }
    for (size_t i = 0; i < 3; ++i) {
        const int row = Line1 + static_cast<int>(i);
        // Cents are summed over all rows before conversion, so each line is rounded once, not once
        // per row.
        put(row, A, Money::centsToWholeDollars(originalCents[i]));
        put(row, B, Money::centsToWholeDollars(remainingCents[i]));
    }
    RecomputeLineFive();
    RecomputeColumnB(false);
    RecomputeBalance();
}

void TaxComputation::CarryScheduleBTotal()
{
    qint64 totalCents = 0;
    // Sums column 1 of the Schedule B totals table for locations 1 through LocationCount.
    for (int location = 1; location <= LocationCount; ++location)
        totalCents += Money::cents(m_schedules.scheduleBTotals.cell(location, 1));
    const qint64 total = Money::centsToWholeDollars(totalCents);
    put(Line4, A, total);
    put(Line4, B, total);
}

bool TaxComputation::onCellEdited(int row, int column, const QString& typed)
{
    // Out-of-grid, locked and unacceptable cells return false before anything is written or
    // recomputed.
    if (row < 1 || row > ComputationLayout::Rows || column < 1 || column > ComputationLayout::Columns)
        return false;
    const ComputationLayout::CellInfo info = ComputationLayout::cell(row, column);
    if (!info.editable)
        return false;
    const std::optional<QString> text = info.format.accept(typed);
    if (!text)
        return false;
    m_grid.setCell(row, column, *text);
    if (column == A) {
        RecomputeLineFive();
    } else {
        RecomputeColumnB(true);
    }
    RecomputeBalance();
    return true;
}
