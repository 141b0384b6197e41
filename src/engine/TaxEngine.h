#pragma once

#include "engine/TaxComputation.h"
#include "model/ScheduleTables.h"

#include <QString>

#include <functional>
#include <vector>

class GridSheet;
class Interaction;
class ReturnFields;
class ScheduleARow;

// The computation behind the entry screens: each user event of page 2 and of
// the schedules has one entry point here, which stores what was typed and runs
// the chain of recomputations that the event calls for. A screen forwards the
// event and reloads the cells; it keeps no state of the return.
//
// Rows and columns are counted from 1 as the grids number them; a schedule row
// is the row within its location. Messages go through the Interaction.
class TaxEngine {
public:
    TaxEngine(ReturnFields& fields, Interaction& ui);

    TaxComputation& computation() { return m_computation; }

    // Page 2: the preparer typed into grdComputationOfPPT. False when the cell
    // is locked or refuses the text (nothing changes then).
    bool onComputationCellEdited(int row, int column, const QString& typed);

    // Schedules: the preparer typed into a cell of location `location`'s grid.
    // False when the cell refuses the text or is never typed into (Schedule A
    // column 7); nothing changes then.
    bool onScheduleCellEdited(Schedule s, int location, int row, int column, const QString& typed);
    // Schedule A: stores the cell, recomputes the row, the location's totals
    // and lines 1 to 17 of page 2. Column 6 is only typed into while the
    // screen has unlocked it (SchedulesScreenState::pressF5).
    bool onScheduleACellEdited(int location, int row, int column, const QString& typed);
    // Schedule B: stores the cell; an amount (column 3) updates the location's
    // total and line 4; lines 5 to 17 follow in every case.
    bool onScheduleBCellEdited(int location, int row, int column, const QString& typed);
    // Schedules C, D-1 and D-2: stores the cell and checks a date column.
    bool onScheduleCDCellEdited(Schedule s, int location, int row, int column, const QString& typed);
    // Many cells of one schedule entered at once (a paste, an import): each
    // is stored as if typed, each Schedule A row that got a cell is
    // recomputed, and the totals and page 2 follow once, at the end. The
    // messages a typed entry would show are returned with their cells
    // instead of being shown. A cell the column refuses is left as it was and
    // returned with the message of `refusedText`.
    struct EnteredCell {
        int row = 0;
        int column = 0;
        QString text;
    };
    struct CellMessage {
        int row = 0;
        int column = 0;
        QString text;
    };
    std::vector<CellMessage> onScheduleCellsEntered(Schedule s, int location, const std::vector<EnteredCell>& cells);
    static QString refusedText();

    // Focus left a schedule grid while its active cell showed cellText: an
    // edit still open counts as made.
    void onScheduleGridLeft(Schedule s, int location, int row, int column, const QString& cellText);

    // Recomputes Schedule A row `row` of the location after a change of
    // `column` (column 7 when nothing was typed), its totals and page 2.
    void RecomputeScheduleARow(int location, int column, int row);
    // RecomputeScheduleARow(location, 7, row) for every row of the location
    // whose remaining cost is above 0.01: brings rows read from an older file
    // to this edition's valuation date. Page 2 follows once, at the end.
    void recomputeRowsWithRemainingCost(int location);
    // The remaining cost cell of a row read from an older file is above 0.01,
    // reading its leading number: recomputeRowsWithRemainingCost takes the
    // row.
    static bool showsRemainingCost(QStringView remaining);
    // The location's total original cost and total remaining cost from its
    // rows.
    void recomputeScheduleATotals(int location);
    // ScheduleARow::keyFieldBlank of the location's row: true when the row is
    // incomplete or invalid, so that its computed cell in `column` stays
    // empty. The rule is the same for columns 6 and 7.
    bool KeyFieldBlank(int location, int column, int row) const;

    // The location's Schedule B total: the whole dollars of the sum of its
    // amounts, cents dropped, stored as "301.00".
    void recomputeScheduleBTotal(int location);

    // The messages of the schedules.
    static QString scheduleADateText(int month, int year);
    static QString negativeDepreciationText();

    // The row's accumulated depreciation rolled forward to the valuation
    // date, in cents: the straight-line amount of a qualifying row, told when
    // negative (about `place`, the row's place when known); 0 for any other
    // row.
    static qint64 rolledForwardCents(const ScheduleARow& row, Interaction& ui, const QString& place = {});
    // Writes the row's accumulated depreciation and the remaining cost into
    // its cells of the tall Schedule A sheet; both stay empty for a row whose
    // key fields are blank.
    static void storeDepreciation(GridSheet& sheet, int storedRow, const ScheduleARow& row, qint64 accumulated);
    // Sums the location's Schedule A rows, as `computation` reads their cells,
    // into its total original cost and, with remainingToo, its total
    // remaining cost, stored as the footers show them ("6,400.15"). Every
    // row's cost counts; the remaining cost is the row's cell, which
    // storeDepreciation leaves empty for an incomplete row. Every location
    // total of Schedule A is this sum.
    static void storeScheduleATotals(ScheduleTables& tables, TaxComputation& computation, int location,
                                     bool remainingToo = true);

private:
    // The row's own cells as RecomputeScheduleARow leaves them; true when its
    // computed cells were written, so that the remaining total changes too.
    bool recomputeRowCells(int location, int row, bool dateChanged, bool accumulatedTyped);
    // A date cell of Schedule C, D-1 or D-2 as stored: told when it is neither
    // empty nor a calendar date, and warned about a year of two digits.
    void checkScheduleDate(const QString& text);
    void tell(const QString& text);
    void carryScheduleB(int location, bool amountChanged);

    ReturnFields& m_fields;
    // The user, or while cells are entered at once, the list of messages.
    Interaction* m_ui;
    TaxComputation m_computation;
};
