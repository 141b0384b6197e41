#pragma once

#include "engine/CellFormat.h"
#include "model/ComputationGrid.h"

#include <QString>

// The layout of grdComputationOfPPT, 19 rows by 3 columns: the fixed texts of
// column 1 and row 1, and what each cell is. The page 2 screen and the
// printed page 2 read it.
namespace ComputationLayout {

inline constexpr int Rows = 19;
inline constexpr int Columns = 3;

enum class CellRole {
    Heading,         // row 1
    Description,     // column 1
    Carried,         // lines 1 to 4: carried from the schedules, may be typed over
    Entered,         // lines 10, 12, 13 and 15
    Computed,        // lines 5, 6, 8, 9, 11 and 14
    ComputedTypable, // lines 16 and 17: computed, but the grid lets the cursor edit them
    Constant,        // the exclusion and the rate
    Unused,
};

// How a cell is set apart on the grid: an open cell, a greyed one that holds
// no amount, or an amount the program computes.
enum class CellShade { Open, Greyed, Computed };

struct CellInfo {
    CellRole role = CellRole::Unused;
    bool editable = false; // the cursor may edit it; every other cell is locked
    CellFormat format;
    CellShade shade = CellShade::Open;
};

// What the cell (row, column) is, both counted from 1.
CellInfo cell(int row, int column);

// The texts the grid shows whatever the return holds: column 1 of every row,
// row 1 of every column, and the constants in (8,3) and (10,3). Empty for any
// other cell.
QString fixedText(int row, int column);

// Column widths in characters of the grid font.
double columnWidth(int column);

// The form line a row holds (1 to 17), or 0 for the headings and rate rows.
int lineOfRow(int row);

} // namespace ComputationLayout
