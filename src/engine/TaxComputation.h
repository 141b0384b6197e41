#pragma once

#include "engine/ScheduleAValues.h"

#include <QString>
#include <QtGlobal>

class GridSheet;
class ReturnFields;
class ScheduleTables;

// The statement of personal property and computation of tax: lines 1 to 17
// of page 2 in grdComputationOfPPT. Amounts are whole dollars; the exclusion
// and the rate are the edition's constants, never the texts of their cells.
// Writes made here never start a computation of their own.
class TaxComputation {
public:
    explicit TaxComputation(ReturnFields& fields);

    // Line 5 from lines 1 to 4 of column A.
    void RecomputeLineFive();
    // Lines 6, 8, 9, 11 and 14 of column B. With blankZero a line 8 of 0 is
    // shown as an empty cell, otherwise as 0.
    void RecomputeColumnB(bool blankZero);
    // Lines 16 and 17 from lines 14 and 15.
    void RecomputeBalance();
    // Lines 1 to 3 of both columns from Schedule A of all ten locations, then
    // lines 5 to 17.
    void CarryScheduleATotals();
    // Line 4 of both columns from the Schedule B totals of all ten locations;
    // the caller recomputes the rest.
    void CarryScheduleBTotal();

    // The preparer typed into cell (row, column). Refused (false, nothing
    // stored) for a locked cell or a text the cell cannot hold; otherwise the
    // cell keeps whole dollars and the computation follows: line 5 and the
    // balance after a column A edit, column B with a blank zero and the balance
    // after a column B edit.
    bool onCellEdited(int row, int column, const QString& typed);

    // The tax on a taxable remaining cost in whole dollars, half a dollar up.
    static qint64 taxOn(qint64 taxableDollars);

    // Schedule A row `storedRow` of the tall sheet as the totals read it.
    const ScheduleAValues::Row& scheduleARow(int storedRow);

private:
    qint64 dollars(int row, int column) const;
    void put(int row, int column, qint64 dollars);

    GridSheet& m_grid;
    const ScheduleTables& m_schedules;
    ScheduleAValues m_scheduleA;
};
