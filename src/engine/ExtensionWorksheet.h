#pragma once

#include <QString>
#include <QtGlobal>

class ReturnFields;

// The worksheet of the extension request, grdEstimatedCost: line 1 is the
// estimated taxable remaining cost, line 2 the rate, line 3 the balance due.
// It stands apart from page 2: nothing here feeds line 10.
namespace ExtensionWorksheet {

inline constexpr int Rows = 3;
inline constexpr int Columns = 3;

// The preparer typed into line 1 (cell (1,3)); an empty text empties it.
// Stores whole dollars and computes line 3. False, nothing changed, when the
// cell refuses the text.
bool onLine1Edited(ReturnFields& fields, const QString& typed);

// Line 3 for a line 1 in whole dollars: the rate applied, half a dollar away
// from zero.
qint64 balanceDue(qint64 line1Dollars);

// The fixed text of a cell ("1." to "3." in column 1, the rate in (2,3)),
// empty for the others.
QString fixedText(int row, int column);
// Column widths in characters of the grid font.
double columnWidth(int column);

} // namespace ExtensionWorksheet
