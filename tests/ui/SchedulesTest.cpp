/*
 * Drives the tax engine through its schedule-edit entry points and checks the resulting schedule
 * cells, the Page 2 computation grid, and the messages shown through the scripted interaction.
 * Each fixture test owns one set of return fields that the engine writes into, so values read back
 * through `location` and `page2` show both the stored cell and the totals derived from it. The
 * cursor, heading and special-instruction tests need no engine. They check schedule layout text
 * and per-grid cursor rules on their own.
 */
#include "engine/ComputationLayout.h"
#include "engine/LocationSchedules.h"
#include "engine/ScheduleLayout.h"
#include "engine/SpecialInstructions.h"
#include "engine/TaxEngine.h"
#include "gui/screens/SchedulesScreenState.h"
#include "model/ReturnFields.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace ComputationRow;

namespace {

const QString FullYearMessage = QStringLiteral(
    "Warning:  All dates must include the full year such as 1999.  Using short year dates such as 99 to represent "
    "1999 is incorrect.");

// Builds the invalid-date message around the cell text exactly as stored, so a padded short-year
// date appears with its trailing blanks.
QString invalidDate(const QString& text)
{
    return QStringLiteral("The Date ") + text + QStringLiteral(" is invalid. \r\n\r\nPlease enter a valid date.\n");
}

class Schedules : public testing::Test {
protected:
    // Views one location of the shared schedules; `n` is the location number the engine calls take
    // as their first argument.
    LocationSchedules location(int n) { return LocationSchedules(fields.schedules, n); }
    // Reads a Page 2 computation cell as text, with the row taken from the `ComputationRow`
    // constants.
    QString page2(int row, int column) { return fields.grdComputationOfPPT.cell(row, column).toString(); }

    ReturnFields fields;
    ScriptedInteraction ui;
    // Declared after `fields` and `ui` so both exist before the engine is built on them.
    TaxEngine engine{fields, ui};
};

} // namespace

TEST_F(Schedules, ScheduleBTotalDropsTheCentsAndFeedsLineFourOfAllLocations)
{
    // Amounts go in column 3 of Schedule B; the two rows of location 1 together hold 301.30.
    ASSERT_TRUE(engine.onScheduleBCellEdited(1, 1, 3, QStringLiteral("100.60")));
    ASSERT_TRUE(engine.onScheduleBCellEdited(1, 2, 3, QStringLiteral("200.70")));
    // The total is summed first and then has its cents dropped: 100.60 + 200.70 = 301.30, shown as
    // 301.00.
    EXPECT_EQ(location(1).scheduleBTotal(), QStringLiteral("301.00"));
    EXPECT_EQ(page2(Line4, 2), QStringLiteral("301"));
    EXPECT_EQ(page2(Line4, 3), QStringLiteral("301"));
    EXPECT_EQ(page2(Line5, 2), QStringLiteral("301"));
    EXPECT_EQ(page2(Line6, 3), QStringLiteral("301"));
    EXPECT_EQ(page2(Line8, 3), QStringLiteral("0"));

    ASSERT_TRUE(engine.onScheduleBCellEdited(4, 30, 3, QStringLiteral("-100.60")));
    // Cents are cut toward zero, so -100.60 totals -100.00 rather than -101.00.
    EXPECT_EQ(location(4).scheduleBTotal(), QStringLiteral("-100.00"));
    EXPECT_EQ(page2(Line4, 3), QStringLiteral("201"));
    // Row 30 of location 4 is sheet row 120 = (4 - 1) * 30 + 30, and it keeps the typed cents.
    EXPECT_EQ(fields.schedules.sheet(Schedule::B).cell(120, 3), QStringLiteral("-100.60"));
}

TEST_F(Schedules, TypedLineFourLastsUntilTheNextScheduleBAmount)
{
    ASSERT_TRUE(engine.onScheduleBCellEdited(1, 1, 3, QStringLiteral("50")));
    ASSERT_TRUE(engine.onComputationCellEdited(Line4, 2, QStringLiteral("7")));
    ASSERT_TRUE(engine.onScheduleBCellEdited(1, 1, 1, QStringLiteral("Paper")));
    EXPECT_EQ(page2(Line4, 2), QStringLiteral("7"));
    EXPECT_EQ(page2(Line5, 2), QStringLiteral("7"));
    ASSERT_TRUE(engine.onScheduleBCellEdited(1, 2, 3, QStringLiteral("10")));
    EXPECT_EQ(page2(Line4, 2), QStringLiteral("60"));
    EXPECT_EQ(page2(Line5, 2), QStringLiteral("60"));
}

// Typed into location 2, and entered at once into location 3 as a paste or an
// import enters cells: the same check, whose messages an entry at once returns
// with the cell instead of showing them.
TEST_F(Schedules, DateColumnsOfScheduleCAndDAreCheckedButKept)
{
    const struct {
        Schedule schedule;
        int column;
        const char* typed;
        const char* kept;
        QStringList messages;
    } cases[] = {
        {Schedule::C, 2, "02-30-2015", "02-30-2015", {invalidDate("02-30-2015")}},
        {Schedule::C, 4, "02-29-2016", "02-29-2016", {}},
        {Schedule::C, 4, "12-31-15", "12-31-15  ", {invalidDate("12-31-15  "), FullYearMessage}},
        {Schedule::C, 4, "", "", {}},
        {Schedule::D1, 4, "13-01-2015", "13-01-2015", {invalidDate("13-01-2015")}},
        {Schedule::D2, 4, "01-01-2015", "01-01-2015", {}},
        {Schedule::D2, 2, "02-30-2015", "02-30-2015", {}}, // an address, not a date
        {Schedule::C, 3, "1234.5", "1,235", {}},
    };
    // Each case uses its own row, so earlier cases leave no value behind in the cell under test.
    int row = 0;
    for (const auto& c : cases) {
        ++row;
        SCOPED_TRACE(c.typed);
        // Marks how many messages were already shown, so only this case's new messages are
        // compared.
        const qsizetype shownBefore = ui.shown().size();
        ASSERT_TRUE(engine.onScheduleCellEdited(c.schedule, 2, row, c.column, QString::fromLatin1(c.typed)));
        EXPECT_EQ(location(2).cell(c.schedule, row, c.column), QString::fromLatin1(c.kept));
        EXPECT_EQ(ui.shownTexts().mid(shownBefore), c.messages);

        QStringList returned;
        // Entry at once into location 3 must give back the same messages, each tagged with the row
        // and column it came from.
        for (const TaxEngine::CellMessage& m :
             engine.onScheduleCellsEntered(c.schedule, 3, {{row, c.column, QString::fromLatin1(c.typed)}})) {
            EXPECT_EQ(m.row, row);
            EXPECT_EQ(m.column, c.column);
            returned << m.text;
        }
        EXPECT_EQ(location(3).cell(c.schedule, row, c.column), QString::fromLatin1(c.kept));
        EXPECT_EQ(returned, c.messages);
        // Only the typed edit in location 2 shows anything; the entry at once adds no shown
        // messages.
        EXPECT_EQ(ui.shown().size(), shownBefore + c.messages.size());
    }
    // A date written with slashes is refused outright, and the call reports false.
    EXPECT_FALSE(engine.onScheduleCellEdited(Schedule::C, 2, 1, 2, QStringLiteral("02/30/2015")));
    // An edit at row 31 is refused as well.
    EXPECT_FALSE(engine.onScheduleCellEdited(Schedule::C, 2, 31, 1, QStringLiteral("x")));
}

TEST_F(Schedules, LeavingAGridWithAnOpenEditCountsAsTheEdit)
{
    ASSERT_TRUE(engine.onScheduleACellEdited(1, 1, 1, QStringLiteral("1")));
    ASSERT_TRUE(engine.onScheduleACellEdited(1, 1, 3, QStringLiteral("07-2015")));
    ASSERT_TRUE(engine.onScheduleACellEdited(1, 1, 4, QStringLiteral("10")));
    engine.onScheduleGridLeft(Schedule::A, 1, 1, 5, QStringLiteral("2000"));
    EXPECT_EQ(location(1).cell(Schedule::A, 1, 7), QStringLiteral("2,000.00"));
    EXPECT_EQ(page2(Line1, 3), QStringLiteral("2,000"));
}

TEST(ScheduleLayout, HeadingsCarryTheValuationYear)
{
    // Headings take the schedule, the row and the column, and the year in them comes from the
    // valuation year, not from the caller.
    EXPECT_EQ(ScheduleLayout::heading(Schedule::A, 4, 6), QStringLiteral("as of 6/30/15"));
    EXPECT_EQ(ScheduleLayout::heading(Schedule::A, 4, 7), QStringLiteral("July 1, 2015"));
    EXPECT_EQ(ScheduleLayout::heading(Schedule::C, 1, 6), QStringLiteral("If Sold                (6)"));
    EXPECT_EQ(ScheduleLayout::heading(Schedule::D2, 3, 2), QStringLiteral("Owner's Name and Complete Address"));
    EXPECT_EQ(ScheduleLayout::scheduleBDescription(),
              QStringLiteral("Cost of office and other supplies on hand as of July 1, 2015."));
    EXPECT_EQ(ScheduleLayout::pageCaption(), QStringLiteral("2016 - PAGE 2"));
}

TEST(SchedulesScreen, EnterWalksTheRowAndLeavesFromTheLastCell)
{
    SchedulesScreenState screen;
    ScheduleGridCursor& a = screen.cursor(Schedule::A);
    // Schedule A rows end at column 5, so Enter on column 4 moves one step right.
    a.moveTo(1, 4);
    EXPECT_EQ(a.enter(), ScheduleGridCursor::EnterResult::Moved);
    EXPECT_EQ(a.column(), 5);
    // Enter on the last column wraps to column 1 of the next row.
    EXPECT_EQ(a.enter(), ScheduleGridCursor::EnterResult::Moved);
    EXPECT_EQ(a.row(), 2);
    EXPECT_EQ(a.column(), 1);

    // In the last cell, the first Enter stays put and a second Enter leaves the grid.
    a.moveTo(200, 5);
    EXPECT_EQ(a.enter(), ScheduleGridCursor::EnterResult::Stayed);
    EXPECT_EQ(a.enter(), ScheduleGridCursor::EnterResult::LeaveGrid);

    ScheduleGridCursor& b = screen.cursor(Schedule::B);
    b.moveTo(30, 3);
    EXPECT_TRUE(b.spaceClears());
    // After a key press in the cell, a single Enter is enough to leave from the last cell of
    // Schedule B.
    b.keyPressed();
    EXPECT_EQ(b.enter(), ScheduleGridCursor::EnterResult::LeaveGrid);

    a.moveTo(3, 6);
    EXPECT_FALSE(a.isHighlighted(3, 6));
    // Focus coming into the grid resets the cursor to the first cell and highlights it.
    a.focusIn();
    EXPECT_EQ(a.row(), 1);
    EXPECT_EQ(a.column(), 1);
    EXPECT_TRUE(a.isHighlighted(1, 1));
    EXPECT_TRUE(a.spaceClears());
    a.moveTo(1, 2);
    // Space clears in column 1 of Schedule A but not in column 2.
    EXPECT_FALSE(a.spaceClears());
}

TEST(SpecialInstructions, TextIsBuiltLineByLine)
{
    // Lines are split on CRLF, so the count and indexes below are counted in CRLF-separated lines.
    const QStringList lines = SpecialInstructions::text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(),
              QStringLiteral("The following are important special notes for Schedule A and Schedule B."));
    // Each note header is "Note n:" padded with 104 dashes, 7 + 104 = 111 characters.
    EXPECT_EQ(lines[2], QStringLiteral("Note 1:") + QString(104, QLatin1Char('-')));
    EXPECT_EQ(lines[2].size(), 111);
    const qsizetype note8 = lines.indexOf(QStringLiteral("Note 8:") + QString(104, QLatin1Char('-')));
    ASSERT_GT(note8, 0);
    EXPECT_EQ(lines[note8 - 1], QStringLiteral("overwrite your modifications."));
    EXPECT_EQ(lines.last(), QStringLiteral("would be entered as 12.67 and not 0.1267."));
    EXPECT_EQ(lines.size(), 71);
}
