/*
 * Holds the fixed layout of each schedule grid: one table of columns per schedule gives the
 * heading texts, the cell format and the width, and the public functions look a column up by
 * schedule and 1-based number. Schedule A's last two headings get the valuation year added when
 * they are read. Separate functions give the texts and widths of the Schedule A and B total grids,
 * the captions that carry a year, and each schedule's key behaviour as a bitmask and limits.
 */
#include "engine/ScheduleLayout.h"

#include "model/Edition.h"

#include <array>

namespace ScheduleLayout {

namespace {

constexpr qint64 CostLimitCents = 99'999'999'999; // 999,999,999.99
constexpr qint64 ScheduleWholeDollarLimit = 99'999'999;

// Up to four heading lines; a schedule with fewer heading rows leaves the rest as null pointers,
// which heading() never reaches because it asserts headingRow is at most headingRows().
struct Column {
    // A width of 0 asks for the grid's default width, as in Schedule C column 4 and D column 3.
    std::array<const char*, 4> headings;
    CellFormat format;
    double width;
};

constexpr CellFormat MonthYear = CellFormat::withPicture(QLatin1StringView("99-9999"));
constexpr CellFormat FullDate = CellFormat::withPicture(QLatin1StringView("99-99-9999"));
constexpr CellFormat Cents = CellFormat::cents(CostLimitCents);
constexpr CellFormat Dollars = CellFormat::wholeDollars(ScheduleWholeDollarLimit);

// Schedule A headings of columns 6 and 7 end with the valuation year, set
// when the headings are read.
const std::array<Column, 7> ScheduleAColumns = {{
    // The category is one digit, typed or pasted.
    {{"Cat.", "1,2", "or", "3"}, CellFormat::withPicture(QLatin1StringView("9")), 2.5},
    {{"(1)", "", "Type of", "Property"}, CellFormat::text(22), 16.62},
    {{"(2)", "Date", "Aquired", "Month-Year"}, MonthYear, 8.25},
    {{"(3)", "", "Depreciation", "Rate Used"}, CellFormat::number(2, 0, 9999, false), 8.25},
    {{"(4)", "", "Original", "Cost"}, Cents, 10.62},
    {{"(5)", "Accumulated", "Depreciation", "as of 6/30/"}, Cents, 15.5},
    {{"(6)", "", "Remaining Cost", "July 1, "}, Cents, 11.5},
}};

const std::array<Column, 3> ScheduleBColumns = {{
    {{"Type of Supplies", ""}, CellFormat::text(58), 34},
    {{"Basis of Valuation if other", "Than Physical Inventory"}, CellFormat::text(44), 28.5},
    {{"Remaining Cost", "(Current Value)"}, Cents, 11.25},
}};

const std::array<Column, 7> ScheduleCColumns = {{
    {{"(1)", "Type of", "Property"}, CellFormat::text(16), 12},
    {{"(2)", "Date", "Aquired"}, FullDate, 7.62},
    {{"(3)", "Original", "Cost"}, Dollars, 7.5},
    {{"(4)", "Date of", "Disposition"}, FullDate, 0},
    {{"(5)", "Method of", "Disposition"}, CellFormat::text(14), 8},
    {{"If Sold                (6)", "Name and Address of", "Purchaser"}, CellFormat::text(40), 22},
    {{"(7)", "Sales", "Price"}, Dollars, 8},
}};

// D-1 and D-2 share their layout.
const std::array<Column, 5> ScheduleDColumns = {{
    {{"(1)", "Type of", "Property"}, CellFormat::text(20), 20},
    {{"(2)", "", "Owner's Name and Complete Address"}, CellFormat::text(35), 29},
    {{"(3)", "Original", "Cost"}, Dollars, 0},
    {{"(4)", "Date Lease", "Started"}, FullDate, 8.5},
    {{"(5)", " ", "Annual Rent"}, Dollars, 7.5},
}};

// D-1 and D-2 both map to the shared D table. The assertion only checks debug builds. The final
// return covers a Schedule value outside the switch.
const Column& columnOf(Schedule s, int column)
{
    Q_ASSERT(column >= 1 && column <= shapeOf(s).columns);
    const size_t i = static_cast<size_t>(column - 1);
    switch (s) {
    case Schedule::A: return ScheduleAColumns[i];
    case Schedule::B: return ScheduleBColumns[i];
    case Schedule::C: return ScheduleCColumns[i];
    case Schedule::D1:
    case Schedule::D2: return ScheduleDColumns[i];
    }
    return ScheduleAColumns[0];
}

// Bit c stands for column c, so bit 0 is unused, matching Keys::spaceClears, which shifts by the
// column number itself.
int bit(int column)
{
    return 1 << column;
}

} // namespace

int headingRows(Schedule s)
{
    switch (s) {
    case Schedule::A: return 4;
    case Schedule::B: return 2;
    case Schedule::C:
    case Schedule::D1:
    case Schedule::D2: return 3;
    }
    return 0;
}

QString heading(Schedule s, int headingRow, int column)
{
    Q_ASSERT(headingRow >= 1 && headingRow <= headingRows(s));
    QString text = QString::fromLatin1(columnOf(s, column).headings[static_cast<size_t>(headingRow - 1)]);
    // With a valuation year of 2015, column 6's last heading line becomes "as of 6/30/15" (two
    // digits) and column 7's becomes "July 1, 2015".
    if (s == Schedule::A && headingRow == 4 && column == 6)
        text += QString::number(Edition::ValuationYear).right(2);
    else if (s == Schedule::A && headingRow == 4 && column == 7)
        text += QString::number(Edition::ValuationYear);
    return text;
}

CellFormat format(Schedule s, int column)
{
    return columnOf(s, column).format;
}

double columnWidth(Schedule s, int column)
{
    return columnOf(s, column).width;
}

bool isComputed(Schedule s, int column)
{
    return s == Schedule::A && column >= 6;
}

bool isDateColumn(Schedule s, int column)
{
    switch (s) {
    case Schedule::C: return column == 2 || column == 4;
    case Schedule::D1:
    case Schedule::D2: return column == 4;
    default: return false;
    }
}

// Column 1 holds the two-line original-cost caption in rows 3 and 4, and column 3 holds the
// four-line remaining-cost caption. Every other cell returns empty, including the cells that show
// totals.
QString scheduleAFooterText(int row, int column)
{
    if (column == 1 && row == 3)
        return QStringLiteral("Total Original Cost (Also enter on Line(s) 1,2, and/");
    if (column == 1 && row == 4)
        return QStringLiteral("or 3 of Col. A, Page 2 of FP-31");
    if (column != 3)
        return {};
    switch (row) {
    case 1: return QStringLiteral("Total Remaining Cost");
    case 2: return QStringLiteral("(Current Value) Also enter");
    case 3: return QStringLiteral("on appropriate line(s) 1,2,");
    case 4: return QStringLiteral("3 of Col. B, pg 2 of FP-31");
    default: return {};
    }
}

double scheduleAFooterWidth(int column)
{
    // Columns 2 to 4 use the widths of Schedule A columns 5 to 7, so the totals sit under the cost
    // columns. column must be 1 to 4, because nothing checks the index.
    static constexpr std::array<double, 4> widths = {36, 10.62, 15.5, 11.5};
    return widths[static_cast<size_t>(column - 1)];
}

QString scheduleBFooterText(int row, int column)
{
    if (row == 2 && column == 1)
        return QStringLiteral("Total original cost of supplies on hand (Enter on Line 4 in both Col. A. and Col. B, "
                              "page 2 of FP-31.)");
    return {};
}

double scheduleBFooterWidth(int column)
{
    // Column 2, where the total appears, matches the 11.25 width of Schedule B's remaining cost
    // column.
    static constexpr std::array<double, 3> widths = {62.63, 11.25, 3};
    return widths[static_cast<size_t>(column - 1)];
}

QString pageCaption()
{
    return Edition::programYearText() + QStringLiteral(" - PAGE 2");
}

QString scheduleBDescription()
{
    return QStringLiteral("Cost of office and other supplies on hand as of July 1, ") +
           QString::number(Edition::ValuationYear) + QLatin1Char('.');
}

// Fields are in Keys order. For Schedule A the mask sets bits 1 and 3 to 7, so Space empties every
// column except 2 (type of property). Enter moves right through column 4, the last cell is row
// 200, column 5, and columns 1 to 5 get the highlight.
Keys keys(Schedule s)
{
    switch (s) {
    case Schedule::A: return {bit(1) | bit(3) | bit(4) | bit(5) | bit(6) | bit(7), 4, 200, 5, 5};
    case Schedule::B: return {bit(3), 2, 30, 3, 3};
    case Schedule::C: return {bit(2) | bit(3) | bit(4) | bit(7), 6, 30, 7, 7};
    case Schedule::D1:
    case Schedule::D2: return {bit(3) | bit(4) | bit(5), 4, 30, 5, 5};
    }
    return {};
}

} // namespace ScheduleLayout
