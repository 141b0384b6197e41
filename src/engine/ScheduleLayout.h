#pragma once

#include "engine/CellFormat.h"
#include "model/ScheduleTables.h"

#include <QString>

// The layout of the schedule grids: headings, what each column holds, widths,
// the footers and the keyboard table. The schedules screen and the printed
// schedules read it.
namespace ScheduleLayout {

// Rows of the heading grid above the schedule (4 for A, 2 for B, 3 for C, D-1
// and D-2).
int headingRows(Schedule s);
// The heading text of (headingRow, column); the year-dependent headings of
// Schedule A columns 6 and 7 included.
QString heading(Schedule s, int headingRow, int column);

// What a column's cells hold.
CellFormat format(Schedule s, int column);
// Width in characters of the grid font; 0 for the grid's default width.
double columnWidth(Schedule s, int column);
// Computed by the program, grey and locked (Schedule A columns 6 and 7).
bool isComputed(Schedule s, int column);
// A month-day-year date (Schedule C columns 2 and 4, D-1 and D-2 column 4).
bool isDateColumn(Schedule s, int column);

// The Schedule A totals grid, 4 rows by 4 columns: its fixed texts and widths.
// Cell (4,2) shows the total original cost and (4,4) the total remaining cost.
inline constexpr int ScheduleAFooterRows = 4;
inline constexpr int ScheduleAFooterColumns = 4;
QString scheduleAFooterText(int row, int column);
double scheduleAFooterWidth(int column);

// The Schedule B total grid, 2 rows by 3 columns; cell (1,2) shows the total.
inline constexpr int ScheduleBFooterRows = 2;
inline constexpr int ScheduleBFooterColumns = 3;
QString scheduleBFooterText(int row, int column);
double scheduleBFooterWidth(int column);

// Captions of the schedules screen that carry a year.
QString pageCaption();          // "2016 - PAGE 2"
QString scheduleBDescription(); // "... as of July 1, 2015."

// How the keys work in a schedule grid.
struct Keys {
    int spaceClearsMask = 0;     // bit c set: Space empties a cell of column c
    int enterMovesRightUpTo = 0; // Enter moves to the next column while the column is at most this
    int lastRow = 0;             // the last cell: Enter there twice leaves the grid
    int lastColumn = 0;
    int highlightedColumns = 0; // columns 1 to this get the cyan active cell

    bool spaceClears(int column) const { return (spaceClearsMask >> column & 1) != 0; }
};
Keys keys(Schedule s);

} // namespace ScheduleLayout
