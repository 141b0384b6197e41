#pragma once

#include "engine/ScheduleLayout.h"
#include "model/ScheduleTables.h"

#include <QRgb>
#include <array>

// The active cell of one schedule grid and what the keys do with it. The
// grid's widget asks it where the cursor goes and which cell is highlighted.
class ScheduleGridCursor {
public:
    explicit ScheduleGridCursor(Schedule s);

    int row() const { return m_row; }
    int column() const { return m_column; }

    // A click or an arrow key made (row, column) active.
    void moveTo(int row, int column);
    // Back to (1,1): a new return, a location switch.
    void reset();
    // The grid got focus: (1,1) becomes active when the active cell lies
    // outside the grid (for Schedule A, outside columns 1 to 5).
    void focusIn();

    enum class EnterResult { Moved, Stayed, LeaveGrid };
    // Enter: the next column of the row up to the schedule's column, else
    // column 1 of the next row; the last row keeps the cursor. Enter in the
    // last cell right after another key there moves on to the next control.
    EnterResult enter();
    // Any other key pressed in the active cell.
    void keyPressed();
    // Space empties the active cell in this column.
    bool spaceClears() const;

    // The cell's background as the active-cell highlight leaves it.
    bool isHighlighted(int row, int column) const;

private:
    ScheduleLayout::Keys m_keys;
    int m_row = 1;
    int m_column = 1;
    int m_lastKeyRow = 0;
    int m_lastKeyColumn = 0;
};

// The schedules screen's own state, kept apart from the return: the active
// cell of each grid and whether Schedule A column 6 accepts typing (F5). The
// screen owns it for the whole run; a new return leaves the F5 lock alone.
class SchedulesScreenState {
public:
    SchedulesScreenState();

    // F5 in Schedule A: locks or unlocks column 6 for typing.
    void pressF5() { m_column6Unlocked = !m_column6Unlocked; }
    bool column6Unlocked() const { return m_column6Unlocked; }
    // Grey while locked, white while it accepts typing.
    QRgb column6Background() const;

    // Whether the preparer may type into the column.
    bool acceptsTyping(Schedule s, int column) const;

    ScheduleGridCursor& cursor(Schedule s);
    const ScheduleGridCursor& cursor(Schedule s) const;

private:
    bool m_column6Unlocked = false;
    std::array<ScheduleGridCursor, 5> m_cursors;
};
