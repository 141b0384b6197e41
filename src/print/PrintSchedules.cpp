/*
 * Prints each business location's attachment pages as ruled tables: Schedule A, then the Sections
 * entries B, C, D-1 and D-2, with design-page positions scaled to the surface by ScheduleScale.
 * PrintSchedules picks the locations to print and hands each one to LocationPages. Its print()
 * draws the header, Schedule A with its totals, and each section's heading band and rows, with a
 * total for B. Every step starts at the surface's current y and leaves it at its own bottom, so
 * call order is page order. EnsureScheduleRoom, called before blocks and rows, may end the page
 * with a footer and open a continuation page, advancing the shared SchedulePage number.
 */
#include "print/PrintSchedules.h"

#include "engine/LocationSchedules.h"
#include "engine/ScheduleLayout.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"
#include "print/DrawingSteps.h"
#include "print/FieldFormats.h"
#include "print/PageCalibration.h"
#include "print/PrintFailure.h"
#include "print/PrintForms.h"
#include "print/PrintSurface.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace {

// The ruled tables span the design page from x 8.5 to 207.5.
constexpr double TableLeft = 8.5;
// The right end of every horizontal rule and the right bound of the page label.
constexpr double TableRight = 207.5;
// Each schedule row is 4.23 design units tall, multiplied by ys.
constexpr double RowHeight = 4.23;
// Draw widths passed to setDrawWidth: the thick one above each schedule's title band, the thin one
// for every other rule.
constexpr int ThickRule = 10;
constexpr int ThinRule = 6;
constexpr double CellSize = 7.5;
// Sizes in points before scaling. Most callers multiply them by fs; printFooter uses FooterSize
// unscaled.
constexpr double HeadingSize = 8.125;
constexpr double TitleSize = 14.375;
constexpr double HeaderSize = 11.25;
constexpr double AddressSize = 7.5;
constexpr double FooterSize = 7;
// The footer's two pieces stand at these sheet x.
constexpr double FooterRevisionX = 10;
constexpr double FooterFormX = 86;

// A column heading line: centred between x1 and x2 at y below the heading
// band's top.
struct Heading {
    // For Schedule A, y is a design-page y that CenterBetween scales by ys. In the other sections,
    // y is an offset added to the band's lower rule h after scaling.
    double x1;
    double x2;
    double y;
    const char* text;
};

// Left and Right align the text to x1. Above centres it between x1 and x2 and sets bold first.
enum class CellPlace { Left, Right, Above };

// A cell of a schedule row: the column it prints and where.
struct Cell {
    // Picks the location's cell for the schedule and row being printed.
    int column;
    CellPlace place;
    double x1;
    double x2 = 0; // the right bound of a centred cell
};

// One of the sections after Schedule A, as drawn: its heading band, its rows
// and the columns that decide whether a row is printed.
struct Section {
    Schedule schedule;
    const char* title;
    const char* description; // empty for Schedule B, whose text carries a year
    double descriptionSize;  // scaled by fs
    // Height asked of EnsureScheduleRoom before the band is drawn, passed as is, without scaling.
    double neededRoom;
    bool headingsScaled; // headings in 8.125 × fs, else 6.5 pt
    std::span<const Heading> headings;
    // headingRules run down through the column headings and rowRules through each row; they differ
    // only for Schedule C.
    std::span<const double> headingRules;
    std::span<const double> rowRules;
    std::span<const Cell> cells;
    std::array<int, 2> printedWhen; // a row is printed when one of these is filled (0: none)
    // Blank rows are added until the table shows at least this many rows.
    int minimumRows;
    bool closingRule; // a rule under the last row; a total block closes the others
};

constexpr std::array ScheduleAHeadings = {
    Heading{8.5, 42, 25, "(1)"},
    Heading{8.5, 42, 35.5, "Type of"},
    Heading{8.5, 42, 39, "Property"},
    Heading{42, 72, 25, "(2)"},
    Heading{42, 72, 32, "Date"},
    Heading{42, 72, 35.5, "Acquired"},
    Heading{42, 72, 39, "Month/Year"},
    Heading{72, 97.5, 25, "(3)"},
    Heading{72, 97.5, 35.5, "Depreciation"},
    Heading{72, 97.5, 39, "Rate Used"},
    Heading{97.5, 131.5, 25, "(4)"},
    Heading{97.5, 131.5, 35.5, "Original"},
    Heading{97.5, 131.5, 39, "Cost"},
    Heading{131.5, 169.5, 25, "(5)"},
    Heading{131.5, 169.5, 32, "Accumulated"},
    Heading{131.5, 169.5, 35.5, "Depreciation"},
    Heading{169.5, 207.5, 25, "(6)"},
    Heading{169.5, 207.5, 32, "Remaining Cost"},
    Heading{169.5, 207.5, 35.5, "(Current Value)"},
};
// The year-bearing headings of columns 5 and 6 share this line with "Property", "Rate Used" and
// "Cost".
constexpr double ScheduleALastHeadingY = 39;
// Interior column boundaries, the same values the headings use as bounds; no vertical rule is
// drawn at 8.5 or 207.5.
constexpr std::array<double, 5> ScheduleARules = {42, 72, 97.5, 131.5, 169.5};
// Grid columns 2 to 7 of Schedule A; column 1 is not printed. Right-aligned amounts end at their
// column's right boundary, and the acquisition date is centred in bold.
constexpr std::array ScheduleACells = {
    Cell{2, CellPlace::Left, 9},      Cell{3, CellPlace::Above, 42, 72}, Cell{4, CellPlace::Right, 97.5},
    Cell{5, CellPlace::Right, 131.5}, Cell{6, CellPlace::Right, 169.5},  Cell{7, CellPlace::Right, 207.5},
};
constexpr int ScheduleAMinimumRows = 16;

// Two-line headings at offsets 0.1 and 3; "Type of Supplies" has one line, level with the others'
// second line.
constexpr std::array ScheduleBHeadings = {
    Heading{8.5, 104, 3, "Type of Supplies"},        Heading{104, 178, 0.1, "Basis of Valuation if Other"},
    Heading{104, 178, 3, "Than Physical Inventory"}, Heading{178, 207.5, 0.1, "Remaining Cost"},
    Heading{178, 207.5, 3, "(Current Value)"},
};
constexpr std::array<double, 2> ScheduleBRules = {104, 178};
constexpr std::array ScheduleBCells = {
    Cell{1, CellPlace::Left, 9},
    Cell{2, CellPlace::Left, 104},
    Cell{3, CellPlace::Right, 207.5},
};

constexpr std::array ScheduleCHeadings = {
    Heading{8.5, 35, 2, "(1)"},
    Heading{8.5, 35, 5, "Type of"},
    Heading{8.5, 35, 8, "Property"},
    Heading{35, 49, 2, "(2)"},
    Heading{35, 49, 5, "Date"},
    Heading{35, 49, 8, "Acquired"},
    Heading{49, 72, 2, "(3)"},
    Heading{49, 72, 5, "Original"},
    Heading{49, 72, 8, "Cost"},
    Heading{72, 91, 2, "(4)"},
    Heading{72, 91, 5, "Date of"},
    Heading{72, 91, 8, "Disposition"},
    Heading{91, 114.5, 2, "(5)"},
    Heading{91, 114.5, 5, "Method of"},
    Heading{91, 114.5, 8, "Disposition"},
    Heading{114.5, 182, 2, "(6)"},
    Heading{114.5, 182, 5, "Name and Address of"},
    Heading{114.5, 182, 8, "Purchaser"},
    Heading{182, 207.5, 2, "(7)"},
    Heading{182, 207.5, 5, "Sales"},
    Heading{182, 207.5, 8, "Price"},
};
constexpr std::array<double, 6> ScheduleCHeadingRules = {35, 49, 72, 91, 114.5, 182};
// The row rules put the second boundary at 50, one unit right of the heading rule at 49, and the
// date cell is centred on 35 to 50 to match.
constexpr std::array<double, 6> ScheduleCRules = {35, 50, 72, 91, 114.5, 182};
constexpr std::array ScheduleCCells = {
    Cell{1, CellPlace::Left, 9},       Cell{2, CellPlace::Above, 35, 50}, Cell{3, CellPlace::Right, 72},
    Cell{4, CellPlace::Above, 72, 91}, Cell{5, CellPlace::Left, 91},      Cell{6, CellPlace::Left, 114.5},
    Cell{7, CellPlace::Right, 207.5},
};

constexpr std::array ScheduleDHeadings = {
    Heading{8.5, 51, 2, "(1)"},
    Heading{8.5, 51, 5, "Type of"},
    Heading{8.5, 51, 8, "Property"},
    Heading{51, 110, 2, "(2)"},
    Heading{51, 110, 8, "Owner's Name and Complete Address"},
    Heading{110, 140, 2, "(3)"},
    Heading{110, 140, 5, "Original"},
    Heading{110, 140, 8, "Cost"},
    Heading{140, 173.5, 2, "(4)"},
    Heading{140, 173.5, 5, "Date Lease"},
    Heading{140, 173.5, 8, "Started"},
    Heading{173.5, 207.5, 2, "(5)"},
    Heading{173.5, 207.5, 5, "Annual"},
    Heading{173.5, 207.5, 8, "Rent"},
};
constexpr std::array<double, 4> ScheduleDRules = {51, 110, 140, 173.5};
constexpr std::array ScheduleDCells = {
    Cell{1, CellPlace::Left, 9},           Cell{2, CellPlace::Left, 51},     Cell{3, CellPlace::Right, 140},
    Cell{4, CellPlace::Above, 140, 173.5}, Cell{5, CellPlace::Right, 207.5},
};
// Unscaled size for sections whose headingsScaled is false, that is, Schedules D-1 and D-2.
constexpr double ScheduleDHeadingSize = 6.5;

// Printed in this order after Schedule A. D-1 and D-2 share the same column tables and differ only
// in title, description and closing rule. A B row prints when column 1 is filled, a C row when
// column 1 or 6 is, and a D row when column 1 or 2 is.
const std::array<Section, 4> Sections = {{
    {Schedule::B,
     "Schedule B",
     "",
     HeadingSize,
     23,
     true,
     ScheduleBHeadings,
     ScheduleBRules,
     ScheduleBRules,
     ScheduleBCells,
     {1, 0},
     4,
     false},
    {Schedule::C,
     "Schedule C",
     "Tangible personal property reported on last year's return and disposed of subsequently.",
     HeadingSize,
     23,
     true,
     ScheduleCHeadings,
     ScheduleCHeadingRules,
     ScheduleCRules,
     ScheduleCCells,
     {1, 6},
     3,
     true},
    {Schedule::D1,
     "Schedule D-1",
     "Leased tangible personal property in your possession.  To be completed by lessee (other than QHTC) only "
     "(see specific instructions for Schedule D-1.)",
     6.125,
     27,
     false,
     ScheduleDHeadings,
     ScheduleDRules,
     ScheduleDRules,
     ScheduleDCells,
     {1, 2},
     4,
     false},
    {Schedule::D2,
     "Schedule D-2",
     "Leased tangible personal property in DC (other than leased to a QHTC)To be completed by lessor only (see "
     "the specific instructions for Schedule D-2.)",
     6.125,
     27,
     false,
     ScheduleDHeadings,
     ScheduleDRules,
     ScheduleDRules,
     ScheduleDCells,
     {1, 2},
     4,
     true},
}};

// A column of 0 is skipped, so {1, 0} tests column 1 alone. A row prints as soon as one listed
// column is non-empty.
bool rowPrinted(const ConstLocationSchedules& location, Schedule schedule, std::array<int, 2> columns, int row)
{
    return std::any_of(columns.begin(), columns.end(),
                       [&](int column) { return column > 0 && !location.cell(schedule, row, column).isEmpty(); });
}

std::array<int, 2> printedWhen(Schedule schedule)
{
    // Schedule A is not in Sections and is decided by column 2 alone.
    if (schedule == Schedule::A)
        return {2, 0};
    for (const Section& section : Sections)
        if (section.schedule == schedule)
            return section.printedWhen;
    // A schedule found nowhere gets {0, 0}, for which rowPrinted is false on every row.
    return {0, 0};
}

// Whether any schedule of the location has a row that prints.
bool hasPrintedRows(const ConstLocationSchedules& location)
{
    // Stops at the first printable row of any schedule; rows are numbered from 1 to
    // rows(schedule).
    for (const Schedule schedule : AllSchedules) {
        const std::array<int, 2> columns = printedWhen(schedule);
        for (int row = 1; row <= location.rows(schedule); ++row)
            if (rowPrinted(location, schedule, columns, row))
                return true;
    }
    return false;
}

// A page's footer on the line at y: the revision and the form, at their
// sheet x.
void printFooter(PrintSurface& s, double y, const QString& revision)
{
    // Only x goes through the calibration; y is used as given, in surface units.
    const PageCalibration cal(s);
    s.setFont(LabelFont, FooterSize);
    s.setUnderline(false);
    s.move(cal.x(FooterRevisionX), y);
    // Both pieces share the line at y: the second is placed by setting x alone.
    s.print(revision, false);
    s.setCurrentX(cal.x(FooterFormX));
    s.print(QStringLiteral(" FP-31 P3"));
}

QString pageLabel(int page)
{
    // For page 2 of a location this gives the program year followed by " - PAGE 3.2".
    return Edition::programYearText() + QStringLiteral(" - PAGE 3.") + QString::number(page);
}

// Draws one location's attachment pages.
class LocationPages {
public:
    // The address lines and the masked identification number are copied into m_page with page
    // number 1, so continuation headers printed by EnsureScheduleRoom can repeat them.
    LocationPages(PrintSurface& s, const ReturnFields& fields, const ConstLocationSchedules& location)
        : m_s(s), m_fields(fields), m_location(location),
          m_scale(ScheduleScale::of(s)), m_page{location.addressLine(AddressLine1).toString(),
                                                location.addressLine(AddressLine2).toString(),
                                                maskedAsDisplayed(fields.text(Field::Page1_TaxpayerIDNo)), 1}
    {
    }

    void print()
    {
        m_s.setTransparentText(true);
        // Each step begins at the current y left by the one before, so this order is the order on
        // paper.
        firstPageHeader();
        scheduleA();
        for (const Section& section : Sections) {
            sectionHeading(section);
            sectionRows(section);
            if (section.schedule == Schedule::B)
                scheduleBTotal();
        }
        // The location's last page ends with its footer.
        printFooter(m_s, m_s.scaleHeight() - 7, Edition::scheduleRevision());
    }

private:
    double xs() const { return m_scale.xs; }
    double ys() const { return m_scale.ys; }
    double fs() const { return m_scale.fs; }

    void rule(double y, int width)
    {
        // y is already in surface units; only the x ends are scaled.
        m_s.setDrawWidth(width);
        m_s.line(TableLeft * xs(), y, TableRight * xs(), y);
    }

    void verticalRules(std::span<const double> columns, double top, double bottom)
    {
        // The x values are design units scaled by xs; top and bottom are surface y values.
        m_s.setDrawWidth(ThinRule);
        for (const double x : columns)
            m_s.line(x * xs(), top, x * xs(), bottom);
    }

    void firstPageHeader()
    {
        m_s.setFont(LabelFont, AddressSize * fs(), true);
        // Both address lines on the first line: a second line would run
        // into the identification number below it.
        m_s.move(80, 0);
        QString attachment = QStringLiteral("Attachment for Location  ") + m_page.address1;
        if (!m_page.address2.isEmpty())
            attachment += QStringLiteral("  ") + m_page.address2;
        m_s.print(attachment);

        // The name and FEIN/SSN line: underlined values between plain captions, at x 100 and 190,
        // which are not scaled.
        m_s.setFont(LabelFont, HeaderSize * fs());
        m_s.move(8.5, 4 * ys());
        m_s.print(QStringLiteral("Name: "), false);
        m_s.setBold(true);
        m_s.setUnderline(true);
        m_s.print(m_fields.text(Field::Page1_txtName), false);
        m_s.setUnderline(false);
        m_s.setCurrentX(100);
        m_s.print(QStringLiteral("FEIN/SSN "), false);
        m_s.setUnderline(true);
        m_s.print(m_page.taxpayerId, false);
        m_s.setUnderline(false);
        m_s.setCurrentX(190);
        m_s.print(Edition::programYearText());

        // Bold is set again for the depreciation notice; the page label starts at x 175 and is
        // bounded on the right by the table edge.
        m_s.setBold(true);
        m_s.move(8.5 * xs(), 9.5 * ys());
        m_s.print(QStringLiteral("Use only the straight-line depreciation method"), false);
        m_s.setCurrentX(175 * xs());
        PrintJustified(m_s, TableRight * xs(), pageLabel(1));
    }

    void scheduleA()
    {
        // A thick rule above the title band and a thin one at its foot, where the column headings
        // start.
        rule(13.5 * ys(), ThickRule);
        rule(23.5 * ys(), ThinRule);
        m_s.setFont(LabelFont, TitleSize * fs(), true);
        m_s.move(8.5 * xs(), 17 * ys());
        m_s.print(QStringLiteral("Schedule A"));
        m_s.setFont(LabelFont, 7);
        m_s.move(48 * xs(), 15.5 * ys());
        m_s.print(QStringLiteral("Books DVDs and other reference material, furniture, fixtures, machinery and "
                                 "equipment, unregistered motor vehicles, unregistered"));
        m_s.move(48 * xs(), 19.5 * ys());
        m_s.print(QStringLiteral("trailers and other tangible personal property. (If total cost is over $225,000, "
                                 "attach a copy of your latest balance sheet.)"));

        m_s.setFont(LabelFont, HeadingSize * fs());
        for (const Heading& h : ScheduleAHeadings)
            CenterBetween(m_s, h.x1, h.x2, h.y, xs(), ys(), QLatin1String(h.text));
        // The headings' last line carries the years.
        CenterBetween(m_s, 131.5, 169.5, ScheduleALastHeadingY, xs(), ys(),
                      QStringLiteral("as of June 30, ") + Edition::priorYearText());
        CenterBetween(m_s, 169.5, 207.5, ScheduleALastHeadingY, xs(), ys(), Edition::valuationDate());
        // The first row starts where the last heading left the cursor, and the column rules run
        // from the band's foot down to it.
        const double firstRow = m_s.currentY();
        verticalRules(ScheduleARules, 23.5 * ys(), firstRow);
        m_s.move(0, firstRow);

        // Only printable rows are counted and drawn, each with its grid row number. Blank filler
        // rows (row 0, no cells) follow until there are 16. Example: 5 printable rows give 11
        // blank ones, and 20 give none.
        int count = 0;
        for (int row = 1; row <= m_location.rows(Schedule::A); ++row) {
            if (!rowPrinted(m_location, Schedule::A, printedWhen(Schedule::A), row))
                continue;
            ++count;
            printRow(Schedule::A, row, ScheduleARules, ScheduleACells);
        }
        for (; count < ScheduleAMinimumRows; ++count)
            printRow(Schedule::A, 0, ScheduleARules, {});

        // Asks for room for 14 before drawing a block 13 × ys tall, so the totals block is drawn
        // on one page.
        EnsureScheduleRoom(m_s, 14, m_scale, m_page);
        const double t = m_s.currentY();
        const double bottom = t + 13 * ys();
        rule(t, ThinRule);
        verticalRules(std::array<double, 3>{97.5, 131.5, 169.5}, t, bottom);
        // The totals are right-aligned on the right boundaries of columns 4 and 6, 1 unit above
        // the block's bottom.
        CellRight(m_s, 131.5, bottom - 1, xs(), 1, m_location.totalOriginalCost().toString());
        CellRight(m_s, 207.5, bottom - 1, xs(), 1, m_location.totalRemainingCost().toString());
        m_s.setFont(LabelFont, HeadingSize * fs());
        // m is the caption font's text height; the two-line left caption and both dollar signs are
        // placed by it above the block's bottom.
        const double m = m_s.textHeight();
        m_s.move(8.5, bottom - m - 6);
        m_s.print(QStringLiteral("Total Original Cost (Also enter on appropriate Line(s) 1, 2, and/or 3 of"));
        m_s.setCurrentX(8.5);
        m_s.print(QStringLiteral("Col. A, page 2 of FP-31)."));
        m_s.move(99 * xs(), bottom - m - 1.5);
        m_s.print(QStringLiteral("$"));
        m_s.move(171 * xs(), bottom - m - 1.5);
        m_s.print(QStringLiteral("$"));
        m_s.setFontSize(7 * fs());
        // Column 5 carries a four-line caption centred between 131.5 and 169.5, one line every 3
        // units from t + 0.2: at t + 0.2, t + 3.2, t + 6.2 and t + 9.2.
        const char* const remaining[] = {"Total Remaining Cost (Current", "Value) (Also enter on appropriate",
                                         "Line(s) 1, 2, and/or 3 of Col. B,", "page 2 of FP-31.)"};
        double y = t + 0.2;
        for (const char* text : remaining) {
            CenterBetween(m_s, 131.5, 169.5, y, xs(), 1, QLatin1String(text));
            y += 3;
        }
        // Leaves the cursor at the block's bottom, where the first section's band begins.
        m_s.move(0, bottom);
    }

    void sectionHeading(const Section& section)
    {
        // The band is 7 × ys tall, between a thick rule at s and a thin rule at h.
        EnsureScheduleRoom(m_s, section.neededRoom, m_scale, m_page);
        const double s = m_s.currentY();
        const double h = s + 7 * ys();
        rule(s, ThickRule);
        rule(h, ThinRule);
        m_s.setFont(LabelFont, TitleSize * fs(), true);
        m_s.move(8.5 * xs(), s + 1 * ys());
        m_s.print(QLatin1String(section.title), false);
        m_s.setFont(LabelFont, section.descriptionSize * fs());
        m_s.move(48 * xs(), s + 2.8 * ys());
        // Schedule B's description comes from ScheduleLayout; the other sections print their fixed
        // text.
        m_s.print(section.schedule == Schedule::B ? ScheduleLayout::scheduleBDescription()
                                                  : QString(QLatin1String(section.description)));
        if (section.schedule == Schedule::C) {
            // Under the heading band's rule, above the purchaser's column.
            m_s.setBold(true);
            m_s.setUnderline(true);
            // std::max keeps "IF SOLD" at or below h even when the description left the cursor
            // higher.
            m_s.move(116, std::max(m_s.currentY(), h));
            m_s.print(QStringLiteral("IF SOLD"));
            m_s.setUnderline(false);
        }
        m_s.setFont(LabelFont, section.headingsScaled ? HeadingSize * fs() : ScheduleDHeadingSize);
        // last is the largest heading offset, and the first row starts one text height below that
        // line. For Schedule C, last is 8, so firstRow = h + 8 × ys + textHeight.
        double last = 0;
        for (const Heading& heading : section.headings) {
            CenterBetween(m_s, heading.x1, heading.x2, h + heading.y * ys(), xs(), 1, QLatin1String(heading.text));
            last = std::max(last, heading.y);
        }
        const double firstRow = h + last * ys() + m_s.textHeight();
        verticalRules(section.headingRules, h, firstRow);
        m_s.move(0, firstRow);
    }

    void sectionRows(const Section& section)
    {
        // Same pattern as Schedule A: the printable rows, then blank rows up to minimumRows.
        int count = 0;
        for (int row = 1; row <= m_location.rows(section.schedule); ++row) {
            if (!rowPrinted(m_location, section.schedule, section.printedWhen, row))
                continue;
            ++count;
            printRow(section.schedule, row, section.rowRules, section.cells);
        }
        for (; count < section.minimumRows; ++count)
            printRow(section.schedule, 0, section.rowRules, {});
        // C and D-2 close with a thin rule. After B, its total block starts with its own rule, and
        // after D-1, the next band starts with a thick one.
        if (section.closingRule)
            rule(m_s.currentY(), ThinRule);
    }

    // One row from CurrentY down: its top rule, the column rules and the
    // cells, their lines ending at the row's bottom. Row 0 is an empty row.
    void printRow(Schedule schedule, int row, std::span<const double> rules, std::span<const Cell> cells)
    {
        // Each row asks for 6 units, so a page break can fall between any two rows. The new page
        // gets the continuation header but no column headings.
        EnsureScheduleRoom(m_s, 6, m_scale, m_page);
        const double top = m_s.currentY();
        const double bottom = top + RowHeight * ys();
        rule(top, ThinRule);
        verticalRules(rules, top, bottom);
        // For the blank filler rows the cells span is empty, so only the rules are drawn.
        for (const Cell& cell : cells) {
            const QString text = m_location.cell(schedule, row, cell.column).toString();
            switch (cell.place) {
            case CellPlace::Left: CellLeft(m_s, cell.x1, bottom, xs(), 1, text); break;
            case CellPlace::Right: CellRight(m_s, cell.x1, bottom, xs(), 1, text); break;
            case CellPlace::Above:
                m_s.setBold(true);
                CenterAbove(m_s, cell.x1, cell.x2, bottom, xs(), 1, text);
                break;
            }
        }
        // Cell text is placed at the row's bottom, and the cursor moves there for the next row.
        m_s.move(0, bottom);
    }

    void scheduleBTotal()
    {
        // Asks for room for 8 before drawing a block 7 × ys tall. The total is right-aligned at
        // the table edge, with a column rule at 178 before it.
        EnsureScheduleRoom(m_s, 8, m_scale, m_page);
        const double t = m_s.currentY();
        const double bottom = t + 7 * ys();
        rule(t, ThinRule);
        verticalRules(std::array<double, 1>{178}, t, bottom);
        CellRight(m_s, 207.5, bottom, xs(), 1, m_location.scheduleBTotal().toString());
        m_s.setFont(LabelFont, HeadingSize * fs());
        m_s.move(8.5, t + 2 * ys());
        m_s.print(QStringLiteral("Total original cost of supplies on hand (Enter on Line 4 in both Col. A. and "
                                 "Col. B, Page 2 of FP-31.)"),
                  false);
        m_s.setCurrentX(179 * xs());
        m_s.print(QStringLiteral("$"));
        m_s.move(0, bottom);
    }

    // m_page is handed to EnsureScheduleRoom, which advances its page number at each break.
    PrintSurface& m_s;
    const ReturnFields& m_fields;
    // Held by value. m_fields is read only for the taxpayer name in the first header.
    ConstLocationSchedules m_location;
    ScheduleScale m_scale;
    SchedulePage m_page;
};

} // namespace

ScheduleScale ScheduleScale::of(const PrintSurface& surface)
{
    ScheduleScale scale;
    // Both scales are capped at 1, so a surface larger than the design page prints at design size,
    // and a surface half the design width gives xs 0.5.
    scale.xs = std::min(1.0, surface.scaleWidth() / DesignWidth);
    scale.ys = std::min(1.0, surface.scaleHeight() / DesignHeight);
    // fs takes the smaller scale, so scaled text fits in both directions.
    scale.fs = std::min(scale.xs, scale.ys);
    return scale;
}

void EnsureScheduleRoom(PrintSurface& s, double needed, const ScheduleScale& scale, SchedulePage& page)
{
    // There is room while the cursor plus the requested height plus a 5-unit margin stays below
    // the surface height. Example: with height 280, y 268 and needed 6, 279 < 280, so nothing
    // happens; y 270 forces a new page.
    if (s.currentY() + needed + 5 < s.scaleHeight())
        return;
    // The closing rule and the continuation footer are drawn at the cursor's y on the old page,
    // before newPage.
    const double y = s.currentY();
    s.setDrawWidth(ThinRule);
    s.line(TableLeft * scale.xs, y, TableRight * scale.xs, y);
    printFooter(s, y, Edition::scheduleContinuationRevision());

    s.newPage();
    // The page number feeds pageLabel below, so a location's second page reads PAGE 3.2.
    ++page.number;

    s.setFont(LabelFont, AddressSize * scale.fs, true);
    s.move(s.scaleWidth() / 2, 0);
    // The caption and both address lines are each printed from the page's centre x; the second
    // address line is printed even when empty.
    for (const QString& text : {QStringLiteral("Attachment for Location"), page.address1, page.address2}) {
        s.setCurrentX(s.scaleWidth() / 2);
        s.print(text);
    }
    s.setFontSize(HeaderSize * scale.fs);
    s.move(8.5, 4 * scale.ys);
    s.print(QStringLiteral("FEIN/SSN "), false);
    // Underline stays on from the identification number through the depreciation notice and the
    // page label, and is turned off only at the end.
    s.setUnderline(true);
    s.print(page.taxpayerId);
    s.move(8.5 * scale.xs, 9.5 * scale.ys);
    s.print(QStringLiteral("STRAIGHT LINE METHOD OF DEPRECIATION MUST BE USED"), false);
    s.setCurrentX(175 * scale.xs);
    PrintJustified(s, TableRight * scale.xs, pageLabel(page.number));
    s.setUnderline(false);
}

bool PrintSchedules(PrintSurface& surface, const ReturnFields& fields, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing schedules."), [&] {
        // first stops a new page before the first printed location; every later location starts on
        // a fresh page.
        bool first = true;
        for (int l = 1; l <= LocationCount; ++l) {
            // Locations are numbered from 1 to LocationCount.
            const ConstLocationSchedules location(fields.schedules, l);
            // A location without an address is printed when rows stand behind
            // its totals on page 2.
            if (location.addressLine(AddressLine1).isEmpty() && !hasPrintedRows(location))
                continue;
            if (!first)
                surface.newPage();
            first = false;
            LocationPages(surface, fields, location).print();
        }
    });
}
