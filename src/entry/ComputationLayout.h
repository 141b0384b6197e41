#pragma once

#include "entry/CellFormat.h"

#include <QRgb>
#include <QString>

// Rows of the page 2 grid grdComputationOfPPT, named after the lines of the
// form they hold (row 10 holds the rate, between lines 8 and 9).
namespace ComputationRow {
inline constexpr int Headings = 1;
inline constexpr int Line1 = 2;
inline constexpr int Line2 = 3;
inline constexpr int Line3 = 4;
inline constexpr int Line4 = 5;
inline constexpr int Line5 = 6;
inline constexpr int Line6 = 7;
inline constexpr int Line7 = 8;
inline constexpr int Line8 = 9;
inline constexpr int Rate = 10;
inline constexpr int Line9 = 11;
inline constexpr int Line10 = 12;
inline constexpr int Line11 = 13;
inline constexpr int Line12 = 14;
inline constexpr int Line13 = 15;
inline constexpr int Line14 = 16;
inline constexpr int Line15 = 17;
inline constexpr int Line16 = 18;
inline constexpr int Line17 = 19;
}  // namespace ComputationRow

// Columns of the page 2 grid.
namespace ComputationColumn {
inline constexpr int Description = 1;
inline constexpr int A = 2;  // original cost
inline constexpr int B = 3;  // remaining cost (current value)
}  // namespace ComputationColumn

// The layout of grdComputationOfPPT, 19 rows by 3 columns: the fixed texts of
// column 1 and row 1, and what each cell is. The page 2 screen and the
// printed page 2 read it.
namespace ComputationLayout {

inline constexpr int Rows = 19;
inline constexpr int Columns = 3;

enum class CellRole {
    Heading,          // row 1
    Description,      // column 1
    Carried,          // lines 1 to 4: carried from the schedules, may be typed over
    Entered,          // lines 10, 12, 13 and 15
    Computed,         // lines 5, 6, 8, 9, 11 and 14
    ComputedTypable,  // lines 16 and 17: computed, but the grid lets the cursor edit them
    Constant,         // the exclusion and the rate
    Unused,
};

struct CellSpec {
    CellRole role = CellRole::Unused;
    bool editable = false;  // the cursor may edit it; every other cell is locked
    CellFormat format;
    QRgb background = 0;
};

// What the cell (row, column) is, both counted from 1.
CellSpec cell(int row, int column);

// The texts the grid shows whatever the return holds: column 1 of every row,
// row 1 of every column, and the constants in (8,3) and (10,3). Empty for any
// other cell.
QString fixedText(int row, int column);

// Column widths in characters of the grid font.
double columnWidth(int column);

// The form line a row holds (1 to 17), or 0 for the headings and rate rows.
int lineOfRow(int row);

}  // namespace ComputationLayout
