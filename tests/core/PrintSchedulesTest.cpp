/*
 * Tests the location schedules attachment: which locations and rows print, the minimum number of
 * rows each table shows, how Schedule A rows run onto continuation pages, and how the design page
 * is scaled into a smaller printable area. Rows are counted by the short vertical rules each row
 * draws at a column boundary that only its own table has. Page labels are read as the text
 * following each "PAGE ". Each test fills schedules through LocationSchedules, prints with a
 * scripted interaction that must show no message, and inspects the recorded steps.
 */
#include "print/PrintSchedules.h"
#include "engine/LocationSchedules.h"
#include "model/ReturnFields.h"
#include "print/PrintForms.h"
#include "print/RecordingSurface.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Step = RecordingSurface::Step;
using Kind = RecordingSurface::Kind;

// Height of one table row in millimetres on the unscaled design page.
constexpr double RowHeight = 4.23;
constexpr double Tolerance = 1e-6;

class PrintSchedulesTest : public testing::Test {
protected:
    // Builds a new view over fields.schedules on each call; the tests rely on writes through it
    // landing in the fields that are printed.
    LocationSchedules location(int l) { return LocationSchedules(fields.schedules, l); }

    void print(RecordingSurface& surface)
    {
        ScriptedInteraction ui;
        ASSERT_TRUE(PrintSchedules(surface, fields, ui));
        EXPECT_TRUE(ui.shown().empty());
    }

    // The rows a table drew on a page: the vertical rules one row high at a
    // column boundary only that table's rows have.
    static int rowsAt(const RecordingSurface& surface, double x, int page, double rowHeight = RowHeight)
    {
        const std::vector<Step> lines = surface.steps(Kind::Line);
        // Counts lines on the page whose x and x2 both equal x and whose length is one row. For
        // example, a page with 16 Schedule A rows gives 16 at x 42; pass a scaled rowHeight when
        // the page is scaled.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Step& s) {
            return s.page == page && std::abs(s.x - x) < Tolerance && std::abs(s.x2 - x) < Tolerance &&
                   std::abs(s.y2 - s.y - rowHeight) < 1e-6;
        }));
    }

    static std::vector<Step> textsOnPage(const RecordingSurface& surface, int page)
    {
        std::vector<Step> found;
        for (const Step& s : surface.steps(Kind::Text))
            if (s.page == page)
                found.push_back(s);
        return found;
    }

    // The page labels' numbers ("3.1", "3.2") in drawing order: the piece
    // after "PAGE ".
    static QStringList pageNumbers(const RecordingSurface& surface)
    {
        const QStringList texts = surface.texts();
        QStringList found;
        // Stops one short of the end, so a last "PAGE " with nothing after it is not read past the
        // list.
        for (qsizetype i = 0; i + 1 < texts.size(); ++i)
            if (texts[i] == QStringLiteral("PAGE "))
                found.append(texts[i + 1]);
        return found;
    }

    ReturnFields fields;
};

TEST_F(PrintSchedulesTest, AnEmptyLocationPrintsEveryTableWithItsMinimumRows)
{
    fields.setText(Field::Page1_txtName, QStringLiteral("Acme Widgets"));
    fields.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("12-3456789"));
    location(1).setAddressLine(AddressLine1, QStringLiteral("100 Main St NW"));
    location(1).setAddressLine(AddressLine2, QStringLiteral("Suite 4"));
    RecordingSurface surface;
    print(surface);

    EXPECT_EQ(surface.pageCount(), 1);
    // An empty location still draws each table's minimum: 16 rows for A, 4 for B and 3 for C.
    // Schedules D-1 and D-2 share the boundary at x 110 and give 8 rules between them.
    EXPECT_EQ(rowsAt(surface, 42, 0), 16); // Schedule A
    EXPECT_EQ(rowsAt(surface, 104, 0), 4); // Schedule B
    EXPECT_EQ(rowsAt(surface, 50, 0), 3);  // Schedule C
    EXPECT_EQ(rowsAt(surface, 110, 0), 8); // Schedules D-1 and D-2
    const QStringList texts = surface.texts();
    // The header joins its label and both address lines with two spaces between each.
    for (const char* text :
         {"Attachment for Location  100 Main St NW  Suite 4", "Acme Widgets", "12-3456789", "Schedule A", "Schedule B",
          "Schedule C", "Schedule D-1", "Schedule D-2", "3.1", "Rev. 02/15"})
        EXPECT_TRUE(texts.contains(QLatin1String(text))) << text;
    // The continued footer appears only on pages that run on. A single page carries only the
    // location's footer, at x 10 and 7 mm above the printable bottom.
    EXPECT_FALSE(texts.contains(QStringLiteral("Rev. 03/14")));
    // The last page's footer stands 7 mm above the printable area's bottom.
    EXPECT_NEAR(surface.findText(QStringLiteral("Rev. 02/15"))->y, surface.scaleHeight() - 7, Tolerance);
    EXPECT_NEAR(surface.findText(QStringLiteral("Rev. 02/15"))->x, 10, Tolerance);
}

TEST_F(PrintSchedulesTest, ScheduleARowsRunOntoContinuationPagesEachClosedWithItsFooter)
{
    // 120 rows, each with a description in column 2 and a cost in column 7, need three pages.
    constexpr int Rows = 120;
    location(1).setAddressLine(AddressLine1, QStringLiteral("100 Main St NW"));
    location(1).setAddressLine(AddressLine2, QStringLiteral("Suite 4"));
    fields.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("12-3456789"));
    for (int row = 1; row <= Rows; ++row) {
        location(1).setCell(Schedule::A, row, 2, QStringLiteral("Desk %1").arg(row));
        location(1).setCell(Schedule::A, row, 7, QStringLiteral("%1.00").arg(row));
    }
    RecordingSurface surface;
    print(surface);

    EXPECT_EQ(surface.pageCount(), 3);
    EXPECT_EQ(pageNumbers(surface), (QStringList{"3.1", "3.2", "3.3"}));
    // Every row once, in order, each inside the page's room.
    QStringList rows;
    for (const Step& s : surface.steps(Kind::Text)) {
        if (s.text.startsWith(QStringLiteral("Desk "))) {
            rows.append(s.text);
            // Each row's bottom edge must stay more than 5 mm above the printable bottom.
            EXPECT_LT(s.y + RowHeight, surface.scaleHeight() - 5) << s.text.toStdString();
        }
    }
    ASSERT_EQ(rows.size(), Rows);
    for (int row = 1; row <= Rows; ++row)
        EXPECT_EQ(rows[row - 1], QStringLiteral("Desk %1").arg(row));
    // The rules on the three pages sum to exactly 120, so no padding rows are added once the data
    // exceeds the minimum.
    EXPECT_EQ(rowsAt(surface, 42, 0) + rowsAt(surface, 42, 1) + rowsAt(surface, 42, 2), Rows);

    // Pages 1 and 2 end with a closing rule and the continued footer right
    // under it; the last page ends with the location's footer.
    for (int page = 0; page < 2; ++page) {
        const std::vector<Step> texts = textsOnPage(surface, page);
        const auto footer = std::find_if(texts.begin(), texts.end(),
                                         [](const Step& s) { return s.text == QStringLiteral("Rev. 03/14"); });
        ASSERT_NE(footer, texts.end()) << page;
        // On each continued page the footer is followed at once by the form-number text at x 86. A
        // rule from 8.5 to 207.5 runs at the footer's own y.
        EXPECT_EQ(std::next(footer)->text, QStringLiteral(" FP-31 P3"));
        EXPECT_NEAR(std::next(footer)->x, 86, Tolerance);
        const std::vector<Step> lines = surface.steps(Kind::Line);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Step& s) {
            return s.page == page && std::abs(s.y - footer->y) < Tolerance && std::abs(s.y2 - footer->y) < Tolerance &&
                   std::abs(s.x - 8.5) < Tolerance && std::abs(s.x2 - 207.5) < Tolerance;
        })) << page;
        EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                                 [](const Step& s) { return s.text == QStringLiteral("Rev. 02/15"); }));
    }
    const std::vector<Step> last = textsOnPage(surface, 2);
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [](const Step& s) { return s.text == "Rev. 02/15"; }));

    // A continuation page repeats the location and the number, not the
    // column headings; its rows start under its header.
    const std::vector<Step> second = textsOnPage(surface, 1);
    const auto has = [&](const char* text) {
        return std::any_of(second.begin(), second.end(), [&](const Step& s) { return s.text == QLatin1String(text); });
    };
    // The continuation header repeats the location label, both address lines, the taxpayer ID and
    // the depreciation notice, but not the column heading "Rate Used".
    EXPECT_TRUE(has("Attachment for Location"));
    EXPECT_TRUE(has("100 Main St NW"));
    EXPECT_TRUE(has("Suite 4"));
    EXPECT_TRUE(has("12-3456789"));
    EXPECT_TRUE(has("STRAIGHT LINE METHOD OF DEPRECIATION MUST BE USED"));
    EXPECT_FALSE(has("Rate Used"));
    const auto firstRow = std::find_if(second.begin(), second.end(),
                                       [](const Step& s) { return s.text.startsWith(QStringLiteral("Desk ")); });
    const auto method = std::find_if(second.begin(), second.end(), [](const Step& s) {
        return s.text == QStringLiteral("STRAIGHT LINE METHOD OF DEPRECIATION MUST BE USED");
    });
    // The first row starts below the notice, less than two rows under it.
    EXPECT_GT(firstRow->y, method->y);
    EXPECT_LT(firstRow->y, method->y + 2 * RowHeight);
}

TEST_F(PrintSchedulesTest, EachPrintedLocationStartsOnANewPageNumberedAgain)
{
    // Location 1 has neither address nor rows: skipped, and no empty sheet
    // for it. Location 2 has an address; location 3 has rows behind its
    // totals but no address; location 4 has only a second address line.
    location(1).setAddressLine(AddressLine1, QString());
    location(2).setAddressLine(AddressLine1, QStringLiteral("200 K St NW"));
    location(3).setCell(Schedule::D2, 1, 1, QStringLiteral("Copier"));
    location(4).setAddressLine(AddressLine2, QStringLiteral("Floor 2"));
    location(4).setCell(Schedule::A, 1, 3, QStringLiteral("01-2015"));
    RecordingSurface surface;
    print(surface);

    // Two locations print, each numbered again from 3.1. Location 3 has no address, so its header
    // ends with the two spaces and nothing after them.
    EXPECT_EQ(surface.pageCount(), 2);
    EXPECT_EQ(pageNumbers(surface), (QStringList{"3.1", "3.1"}));
    EXPECT_EQ(surface.findText(QStringLiteral("Attachment for Location  200 K St NW"))->page, 0);
    EXPECT_EQ(surface.findText(QStringLiteral("Attachment for Location  "))->page, 1);
    EXPECT_EQ(surface.findText(QStringLiteral("Copier"))->page, 1);
    // Location 4 is not printed: neither a second address line alone nor a Schedule A cell in
    // column 3 is enough.
    EXPECT_FALSE(surface.findText(QStringLiteral("Floor 2")));
}

TEST_F(PrintSchedulesTest, RowsPrintWhenTheirDecidingColumnsHoldText)
{
    // Schedule C: type of property or purchaser; D-1: type or owner.
    location(1).setCell(Schedule::C, 4, 6, QStringLiteral("J. Smith, 1 Oak Rd"));
    location(1).setCell(Schedule::C, 4, 7, QStringLiteral("500"));
    location(1).setCell(Schedule::C, 9, 3, QStringLiteral("900"));
    location(1).setCell(Schedule::D1, 2, 2, QStringLiteral("Lessor Inc"));
    // Schedule B's row 3 holds only column 3, so nothing prints for it; D-1's row 2 has its owner
    // in column 2 and prints.
    location(1).setCell(Schedule::B, 3, 3, QStringLiteral("75.00"));
    RecordingSurface surface;
    print(surface);

    const std::optional<Step> purchaser = surface.findText(QStringLiteral("J. Smith, 1 Oak Rd"));
    ASSERT_TRUE(purchaser);
    // Cell text prints at 7.5 pt, bold.
    EXPECT_NEAR(purchaser->font.size, 7.5, Tolerance);
    EXPECT_TRUE(purchaser->font.bold);
    const std::optional<Step> price = surface.findText(QStringLiteral("500"));
    ASSERT_TRUE(price);
    EXPECT_NEAR(price->y, purchaser->y, Tolerance);
    EXPECT_FALSE(surface.findText(QStringLiteral("900")));
    EXPECT_FALSE(surface.findText(QStringLiteral("75.00")));
    EXPECT_TRUE(surface.findText(QStringLiteral("Lessor Inc")));
    // One filled row still leaves Schedule C at its minimum of 3 rows.
    EXPECT_EQ(rowsAt(surface, 50, 0), 3);
}

TEST_F(PrintSchedulesTest, ASmallerPrintableAreaShrinksTheDesignPage)
{
    // A printable area of 203.2 by 266.7 mm, 6.35 mm inside every edge.
    location(1).setCell(Schedule::A, 1, 2, QStringLiteral("Lathe"));
    // The area is 215.9 − 2 × 6.35 = 203.2 mm wide and 279.4 − 2 × 6.35 = 266.7 mm high.
    RecordingSurface surface(600, 6.35);
    ASSERT_NEAR(surface.scaleWidth(), 203.2, 0.01);
    ASSERT_NEAR(surface.scaleHeight(), 266.7, 0.01);
    print(surface);

    // The design page is 208 by 271 mm, so xs = 203.2 / 208 ≈ 0.977 and ys = 266.7 / 271 ≈ 0.984.
    // X positions and the title's point size scale by xs, y positions by ys.
    const double xs = surface.scaleWidth() / 208;
    const double ys = surface.scaleHeight() / 271;
    EXPECT_NEAR(xs, 0.977, 0.001);
    EXPECT_NEAR(ys, 0.984, 0.001);
    const std::optional<Step> title = surface.findText(QStringLiteral("Schedule A"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->font.size, 14.375 * xs, Tolerance);
    EXPECT_NEAR(title->x, 8.5 * xs, Tolerance);
    EXPECT_NEAR(title->y, 17 * ys, Tolerance);
    // Cells keep their 7.5 pt; the table's rules end at 207.5 × xs.
    EXPECT_NEAR(surface.findText(QStringLiteral("Lathe"))->font.size, 7.5, Tolerance);
    const std::vector<Step> lines = surface.steps(Kind::Line);
    EXPECT_NEAR(lines.front().x2, 207.5 * xs, Tolerance);
    // The rule's drawWidth stays 10 after scaling.
    EXPECT_EQ(lines.front().drawWidth, 10);
    // Counting rows needs both the scaled boundary, 42 × xs, and the scaled row height.
    EXPECT_EQ(rowsAt(surface, 42 * xs, 0, RowHeight * ys), 16);
    // The footer's x is a sheet position.
    EXPECT_NEAR(surface.sheetX(surface.findText(QStringLiteral("Rev. 02/15"))->x), 10, Tolerance);
}

} // namespace
