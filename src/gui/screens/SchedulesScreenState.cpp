/*
 * Keeps, for each schedule grid, the active cell and the cell where a key was last pressed, and
 * turns Enter into a move, a stay or a leave by the schedule's key layout. SchedulesScreenState
 * holds one cursor per schedule, looked up by the Schedule value. It also holds the F5 toggle,
 * which decides whether Schedule A column 6 takes typing and which background that column shows.
 */
#include "gui/screens/SchedulesScreenState.h"

#include "gui/widgets/GridColours.h"

namespace {

constexpr int ScheduleAComputedColumn = 6;

// cursor() finds the right grid only while the Schedule values A, B, C, D1 and D2 run 0 to 4, in
// the order m_cursors is built.
size_t indexOf(Schedule s)
{
    return static_cast<size_t>(s);
}

} // namespace

ScheduleGridCursor::ScheduleGridCursor(Schedule s) : m_keys(ScheduleLayout::keys(s)) {}

void ScheduleGridCursor::moveTo(int row, int column)
{
    m_row = row;
    m_column = column;
}

void ScheduleGridCursor::reset()
{
    moveTo(1, 1);
}

// An active cell left from another layout or a stale position falls back to (1,1); an inside cell
// is kept.
void ScheduleGridCursor::focusIn()
{
    if (m_row < 1 || m_row > m_keys.lastRow || m_column < 1 || m_column > m_keys.lastColumn)
        reset();
}

ScheduleGridCursor::EnterResult ScheduleGridCursor::enter()
{
    // Leaving needs a key recorded in this same last cell first, so the first Enter that lands on
    // the last cell never leaves the grid.
    const bool inLastCell = m_row == m_keys.lastRow && m_column == m_keys.lastColumn;
    const bool keyBeforeHere = m_lastKeyRow == m_row && m_lastKeyColumn == m_column;
    if (inLastCell && keyBeforeHere)
        return EnterResult::LeaveGrid;
    // Enter itself counts as a key here, so the next Enter compares against this cell.
    keyPressed();
    // The test is "at most", so the cursor can end one column past the limit; with a limit of 5 it
    // goes from column 5 to 6.
    if (m_column <= m_keys.enterMovesRightUpTo) {
        ++m_column;
        return EnterResult::Moved;
    }
    // Past the limit on the last row, Enter keeps the cursor instead of wrapping.
    if (m_row >= m_keys.lastRow)
        return EnterResult::Stayed;
    moveTo(m_row + 1, 1);
    return EnterResult::Moved;
}

void ScheduleGridCursor::keyPressed()
{
    m_lastKeyRow = m_row;
    m_lastKeyColumn = m_column;
}

bool ScheduleGridCursor::spaceClears() const
{
    return m_keys.spaceClears(m_column);
}

bool ScheduleGridCursor::isHighlighted(int row, int column) const
{
    // Columns past highlightedColumns never show the highlight, even when active.
    return row == m_row && column == m_column && column <= m_keys.highlightedColumns;
}

SchedulesScreenState::SchedulesScreenState()
    : m_cursors{ScheduleGridCursor(Schedule::A), ScheduleGridCursor(Schedule::B), ScheduleGridCursor(Schedule::C),
                ScheduleGridCursor(Schedule::D1), ScheduleGridCursor(Schedule::D2)}
{
}

QRgb SchedulesScreenState::column6Background() const
{
    return m_column6Unlocked ? GridColours::White : GridColours::Grey;
}

bool SchedulesScreenState::acceptsTyping(Schedule s, int column) const
{
    // Schedule A column 6 follows the F5 toggle and not isComputed; any other column takes typing
    // only when it is not computed.
    if (s == Schedule::A && column == ScheduleAComputedColumn)
        return m_column6Unlocked;
    return !ScheduleLayout::isComputed(s, column);
}

ScheduleGridCursor& SchedulesScreenState::cursor(Schedule s)
{
    return m_cursors[indexOf(s)];
}

const ScheduleGridCursor& SchedulesScreenState::cursor(Schedule s) const
{
    return m_cursors[indexOf(s)];
}
