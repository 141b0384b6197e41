/*
 * Describes the grid of the tax computation: for each row and column it gives the cell's role,
 * whether it can be edited, its format and shade, plus fixed texts and column widths. cell
 * combines roleOf, formatOf and shadeOf; fixedText supplies the descriptions, the headings and the
 * exclusion and rate from Edition; lineOfRow turns grid rows into the form's line numbers,
 * skipping the heading and rate rows.
 */
#include "engine/ComputationLayout.h"

#include "model/Edition.h"

#include <array>

namespace ComputationLayout {

namespace {

using namespace ComputationRow;
using ComputationColumn::A;
using ComputationColumn::B;

// Amounts go up to 999,999,999 dollars; cent cells allow 99 cents above that.
constexpr qint64 AmountLimit = 999'999'999;
constexpr int DescriptionLength = 60;

// Column 1 of rows 1 to 19, kept exactly as the form words them.
const std::array<const char*, Rows> Descriptions = {
    "Line Description",
    "1.  Books, DVDs and other reference material (from Schedule A)",
    "2.  Furniture, fixtures, machinery and equipment (from Schedule A)",
    "3.  Unregistered motor vehicles, unregistered trailers and other tangible personal property (from Schedule A)",
    "4.  Supplies (from Schedule B)",
    "5.  Total original cost of tangible personal property (Add lines 1 through 4, Column A)"
    "                       >",
    "6.  Remaining Cost (Current Value) of personal property (Add lines 1 thru 4, Column B)",
    "7.  Deduct: Exclusion",
    "8.  Taxable Remaining Cost (Current Value) of personal property (Line 6 minus line 7. If line 7 is equal to or "
    "greater than line 6, make no more entries, sign below and mail)",
    "    TAX RATE ($3.40 per hundred)",
    "9.  TAX (Line 8 amount multiplied by .0340 tax rate)",
    "10.  Tax paid (if any) with FR-129A, request for extension of time to file",
    "11.  BALANCE DUE (Line 9 less line 10)",
    "12. Penalties (See instructions)",
    "13. Interest (See instructions)",
    "14. Total - balance due, penalties and interest (Add lines 11, 12 and 13)",
    "15. Amount paid with this return",
    "16. Unpaid balance (if any)",
    "17. Overpayment (if any)",
};

bool isComputed(int row, int column)
{
    if (column == A)
        return row == Line5;
    return column == B && (row == Line6 || row == Line8 || row == Line9 || row == Line11 || row == Line14);
}

CellRole roleOf(int row, int column)
{
    if (column == ComputationColumn::Description)
        return CellRole::Description;
    if (row == Headings)
        return CellRole::Heading;
    if (row >= Line1 && row <= Line4)
        return CellRole::Carried;
    if (isComputed(row, column))
        return CellRole::Computed;
    // Coming after the computed check, this leaves every other column A cell unused.
    if (column == A)
        return CellRole::Unused;
    switch (row) {
    case Line7:
    case Rate: return CellRole::Constant;
    case Line10:
    case Line12:
    case Line13:
    case Line15: return CellRole::Entered;
    case Line16:
    case Line17: return CellRole::ComputedTypable;
    default: return CellRole::Unused;
    }
}

CellFormat formatOf(int row, int column)
{
    if (column == ComputationColumn::Description)
        return CellFormat::text(DescriptionLength);
    if (row == Headings)
        return CellFormat::text(0);
    if (column == B && row == Rate)
        return CellFormat::number(4, -99'999'999, 99'999'999, false);
    if (column == A && row > Line5)
        return CellFormat::cents(AmountLimit * 100 + 99);
    return CellFormat::wholeDollars(AmountLimit);
}

CellShade shadeOf(int row, int column)
{
    if (column == ComputationColumn::Description || (column == A && row > Line5))
        return CellShade::Greyed;
    return isComputed(row, column) ? CellShade::Computed : CellShade::Open;
}

} // namespace

CellInfo cell(int row, int column)
{
    // Rows and columns are one-based; the descriptions are indexed row - 1, so row 1 is the
    // headings row.
    Q_ASSERT(row >= 1 && row <= Rows && column >= 1 && column <= Columns);
    const CellRole role = roleOf(row, column);
    // Only Carried, Entered and ComputedTypable cells are editable; Computed, Constant, Heading,
    // Description and Unused cells are not.
    const bool editable = role == CellRole::Carried || role == CellRole::Entered || role == CellRole::ComputedTypable;
    return {role, editable, formatOf(row, column), shadeOf(row, column)};
}

QString fixedText(int row, int column)
{
    if (column == ComputationColumn::Description)
        return QString::fromLatin1(Descriptions[static_cast<size_t>(row - 1)]);
    if (row == Headings)
        return column == A ? QStringLiteral(" Column A            Original Cost")
                           : QStringLiteral(" Column B             Remaining Cost        (Current Value)");
    if (column == B && row == Line7)
        return Edition::exclusionText();
    if (column == B && row == Rate)
        return Edition::taxRateText();
    return {};
}

double columnWidth(int column)
{
    // The description column is 51 wide and the amount columns 12 each.
    return column == ComputationColumn::Description ? 51.0 : 12.0;
}

int lineOfRow(int row)
{
    if (row <= Headings || row == Rate)
        return 0;
    return row < Rate ? row - 1 : row - 2;
}

} // namespace ComputationLayout
