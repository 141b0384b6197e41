/*
 * Drives the Schedule A computation of TaxEngine directly, without the main window. The ScheduleA
 * fixture owns a ReturnFields, a ScriptedInteraction that records each message the engine shows,
 * and an engine bound to both. Tests write row cells straight into the store through
 * LocationSchedules, then fire one engine edit, so that the depreciation, the location totals and
 * the page 2 lines are recomputed from that single call. Expected values follow straight-line
 * depreciation counted in months up to July 2015, capped on the accumulated amount. Page 2 carries
 * each category's totals in whole dollars.
 */
#include "engine/ComputationLayout.h"
#include "engine/LocationSchedules.h"
#include "engine/ScheduleARow.h"
#include "engine/TaxEngine.h"
#include "gui/screens/SchedulesScreenState.h"
#include "model/ReturnFields.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace ScheduleAColumn;

namespace {

// These texts are compared whole, so their line endings and spacing must match the engine's
// messages exactly.
const QString DateMessage13 =
    QStringLiteral("The date 13-2014 is invalid or the date is in the future. \r\n\r\nPlease enter a valid date.\n");
const QString NegativeMessage =
    QStringLiteral("Warning, the accumulated depreciation is negative.\r\n\r\nCheck your date and cost.\r\n\r\n\n");
const QString FullYearMessage = QStringLiteral(
    "Warning:  All dates must include the full year such as 1999.  Using short year dates such as 99 to represent "
    "1999 is incorrect.");

class ScheduleA : public testing::Test {
protected:
    // Builds a fresh view over fields.schedules for location n on each call. Writes through it
    // land in the shared store, as the replaced-tables test shows for a local ScheduleTables.
    LocationSchedules location(int n) { return LocationSchedules(fields.schedules, n); }
    // Returns the stored text of a Schedule A cell. An empty QString means the cell is blank,
    // which the tests read as "not computed".
    QString cell(int row, int column, int loc = 1) { return location(loc).cell(Schedule::A, row, column).toString(); }
    bool type(int row, int column, const QString& text, int loc = 1)
    {
        // Goes through the engine as a typed edit. The result is false when the engine refuses the
        // text, as for a locked computed column or an unreadable cost.
        return engine.onScheduleACellEdited(loc, row, column, text);
    }
    // Fills the row's category, rate and cost as stored texts, then types the
    // date, so that every message comes from that one edit.
    void enterRow(int row, const QString& category, const QString& date, const QString& rate, const QString& cost,
                  int loc = 1)
    {
        location(loc).setCell(Schedule::A, row, Category, category);
        location(loc).setCell(Schedule::A, row, TypeOfProperty, QStringLiteral("desk"));
        location(loc).setCell(Schedule::A, row, Rate, rate);
        location(loc).setCell(Schedule::A, row, OriginalCost, cost);
        // An ASSERT inside a void helper returns only from enterRow, so the caller's later EXPECTs
        // still run after a refused date.
        ASSERT_TRUE(type(row, DateAcquired, date, loc));
    }
    // Reads a page 2 grid cell. In these tests column 2 holds the carried original cost and column
    // 3 the remaining cost.
    QString page2(int row, int column) { return fields.grdComputationOfPPT.cell(row, column).toString(); }

    // Declaration order matters: engine comes after fields and ui, so both are constructed before
    // TaxEngine is built from them.
    ReturnFields fields;
    ScriptedInteraction ui;
    TaxEngine engine{fields, ui};
};

} // namespace

TEST_F(ScheduleA, DepreciatesStraightLineToJulyFirstWithItsCaps)
{
    // Case i fills row i, so no two cases share a row. Months run from the acquired month to July
    // 2015. For example, 01-2005 gives 126 months, and 1,000 at 12 % would be 1,260 before the 75
    // % cap makes it 750; at 30 % the cap is 90 %, so 900.
    const struct {
        const char* category;
        const char* date;
        const char* rate;
        const char* cost;
        const char* accumulated;
        const char* remaining;
        // Holds only the messages this row's date edit adds. An empty list means the edit must
        // show nothing.
        QStringList messages;
    } cases[] = {
        {"1", "06-2015", "10.00", "1,200.00", "10.00", "1,190.00", {}},                 // 1 month
        {"2", "07-2014", "20.00", "10,000.00", "2,000.00", "8,000.00", {}},             // 12 months
        {"1", "01-2005", "12.00", "1,000.00", "750.00", "250.00", {}},                  // 126 months, 75 % cap
        {"1", "01-2005", "30.00", "1,000.00", "900.00", "100.00", {}},                  // 90 % cap at 30 %
        {"3", "07-2015", "10.00", "1,200.00", "0.00", "1,200.00", {}},                  // 0 months
        {"1", "09-2015", "10.00", "1,200.00", "-20.00", "1,220.00", {NegativeMessage}}, // -2 months
        {"1", "13-2014", "10.00", "1,200.00", "", "", {DateMessage13}},
        {"1", "12-14", "10.00", "1,200.00", "", "", {FullYearMessage}}, // two-digit year
        {"4", "06-2015", "10.00", "1,200.00", "", "", {}},
        {"", "06-2015", "10.00", "1,200.00", "", "", {}},
        {"1", "06-2015", "", "1,200.00", "", "", {}},
        {"1", "06-2015", "10.00", "0.60", "0.00", "0.60", {}}, // 0.005: a tie, to the even cent
        {"1", "06-2015", "10.00", "1.80", "0.02", "1.78", {}}, // 0.015
        {"1", "06-2015", "10.00", "abc", "", "", {}},          // text where the cost belongs
    };
    int row = 0;
    for (const auto& c : cases) {
        ++row;
        SCOPED_TRACE(std::string(c.category) + " " + c.date + " " + c.rate + " " + c.cost);
        // Counts the messages shown before this row, so that mid() below compares only the ones
        // this edit produced.
        const qsizetype shownBefore = ui.shown().size();
        enterRow(row, QString::fromLatin1(c.category), QString::fromLatin1(c.date), QString::fromLatin1(c.rate),
                 QString::fromLatin1(c.cost));
        // Halves of a cent round to even. One month of 0.60 at 10 % is 0.005 and shows 0.00, while
        // 1.80 gives 0.015 and shows 0.02.
        EXPECT_EQ(cell(row, Accumulated), QString::fromLatin1(c.accumulated));
        EXPECT_EQ(cell(row, Remaining), QString::fromLatin1(c.remaining));
        EXPECT_EQ(ui.shownTexts().mid(shownBefore), c.messages);
    }
    // Every message from all the rows, not only the last one, must carry the return's title.
    for (const auto& shown : ui.shown())
        EXPECT_EQ(shown.question.title, QStringLiteral("Personal Property Tax - 2016"));
}

TEST_F(ScheduleA, RowOnlyComputesWhenItsLastKeyCellIsFilled)
{
    // Category, date and rate alone leave the row uncomputed. Only the cost, the last of the four,
    // fills Accumulated and Remaining and reformats rate and cost.
    ASSERT_TRUE(type(1, Category, QStringLiteral("1")));
    ASSERT_TRUE(type(1, DateAcquired, QStringLiteral("06-2015")));
    ASSERT_TRUE(type(1, Rate, QStringLiteral("10")));
    EXPECT_EQ(cell(1, Accumulated), QString());
    ASSERT_TRUE(type(1, OriginalCost, QStringLiteral("1200")));
    EXPECT_EQ(cell(1, Rate), QStringLiteral("10.00"));
    EXPECT_EQ(cell(1, OriginalCost), QStringLiteral("1,200.00"));
    EXPECT_EQ(cell(1, Accumulated), QStringLiteral("10.00"));
    EXPECT_EQ(cell(1, Remaining), QStringLiteral("1,190.00"));
    // Refusals are reported by a false return. A computed column refuses typing while locked, and
    // an unreadable cost is refused with the old value kept.
    EXPECT_FALSE(type(1, Remaining, QStringLiteral("5")));
    EXPECT_FALSE(type(1, OriginalCost, QStringLiteral("a lot")));
    EXPECT_EQ(cell(1, OriginalCost), QStringLiteral("1,200.00"));
}

TEST_F(ScheduleA, DeletingTheCostEmptiesTheRowAndLowersTheTotals)
{
    enterRow(1, "1", "06-2015", "10.00", "1,200.00");
    enterRow(2, "1", "07-2014", "20.00", "10,000.00");
    EXPECT_EQ(location(1).totalOriginalCost(), QStringLiteral("11,200.00"));
    EXPECT_EQ(location(1).totalRemainingCost(), QStringLiteral("9,190.00"));
    EXPECT_EQ(page2(ComputationRow::Line1, 2), QStringLiteral("11,200"));
    EXPECT_EQ(page2(ComputationRow::Line1, 3), QStringLiteral("9,190"));

    // Emptying the cost blanks both computed cells and takes the row out of the totals: 11,200 −
    // 10,000 = 1,200 and 9,190 − 8,000 = 1,190.
    ASSERT_TRUE(type(2, OriginalCost, QString()));
    EXPECT_EQ(cell(2, Accumulated), QString());
    EXPECT_EQ(cell(2, Remaining), QString());
    EXPECT_EQ(location(1).totalOriginalCost(), QStringLiteral("1,200.00"));
    EXPECT_EQ(location(1).totalRemainingCost(), QStringLiteral("1,190.00"));
    EXPECT_EQ(page2(ComputationRow::Line1, 2), QStringLiteral("1,200"));
    EXPECT_EQ(page2(ComputationRow::Line1, 3), QStringLiteral("1,190"));
}

TEST_F(ScheduleA, RowThatStopsQualifyingShowsNoDepreciation)
{
    enterRow(1, "1", "12-2014", "10.00", "1,200.00");
    // 12-2014 to July 2015 is 7 months: 1,200 × 10 % × 7/12 = 70.
    ASSERT_EQ(cell(1, Accumulated), QStringLiteral("70.00"));
    // Retyped with two year digits: the year reads as 14, which is no year to
    // depreciate from.
    ASSERT_TRUE(type(1, DateAcquired, QStringLiteral("12-14")));
    EXPECT_EQ(cell(1, Accumulated), QString());
    EXPECT_EQ(cell(1, Remaining), QString());
    EXPECT_EQ(ui.shownTexts(), QStringList{FullYearMessage});
}

TEST_F(ScheduleA, TypedAccumulatedDepreciationLastsUntilTheRowChanges)
{
    // The screen state is kept apart from the engine. It starts with Accumulated locked, and each
    // F5 toggles whether that column takes typing.
    SchedulesScreenState screen;
    EXPECT_FALSE(screen.acceptsTyping(Schedule::A, Accumulated));
    screen.pressF5();
    ASSERT_TRUE(screen.acceptsTyping(Schedule::A, Accumulated));

    enterRow(1, "1", "06-2015", "10.00", "1,200.00");
    enterRow(2, "2", "07-2014", "20.00", "10,000.00");
    // A typed Accumulated sets Remaining to 1,200 − 100 = 1,100, and the location total becomes
    // 1,100 + 8,000 = 9,100.
    ASSERT_TRUE(type(1, Accumulated, QStringLiteral("100")));
    EXPECT_EQ(cell(1, Accumulated), QStringLiteral("100.00"));
    EXPECT_EQ(cell(1, Remaining), QStringLiteral("1,100.00"));
    EXPECT_EQ(location(1).totalRemainingCost(), QStringLiteral("9,100.00"));

    ASSERT_TRUE(type(2, Rate, QStringLiteral("10"))); // another row: the typed value stays
    EXPECT_EQ(cell(1, Accumulated), QStringLiteral("100.00"));
    // Row 2 is recomputed at the new rate: 10,000 × 10 % × 12/12 = 1,000.
    EXPECT_EQ(cell(2, Accumulated), QStringLiteral("1,000.00"));

    ASSERT_TRUE(type(1, TypeOfProperty, QStringLiteral("chair"))); // its own row: computed again
    EXPECT_EQ(cell(1, Accumulated), QStringLiteral("10.00"));
    EXPECT_EQ(cell(1, Remaining), QStringLiteral("1,190.00"));

    // A second F5 locks the column again and puts its locked background back.
    screen.pressF5();
    EXPECT_FALSE(screen.acceptsTyping(Schedule::A, Accumulated));
    EXPECT_EQ(screen.column6Background(), 0xC0C0C0u);
}

TEST_F(ScheduleA, CarriesEveryLocationsRowsByCategoryInWholeDollars)
{
    // Location 3 only, while location 1 is shown: its totals still reach page 2.
    enterRow(1, "1", "07-2015", "10.00", "1.15", 3);
    enterRow(2, "1", "07-2015", "10.00", "1.15", 3);
    enterRow(3, "1", "07-2015", "10.00", "0.20", 3);     // 2.50 exactly: a dollar up, away from zero
    enterRow(200, "", "07-2015", "10.00", "100.49", 10); // no category: line 3
    enterRow(1, "2", "07-2015", "10.00", "5.50", 7);
    // Location 3's three rows sum to 1.15 + 1.15 + 0.20 = 2.50, shown as 3. Acquired 07-2015 they
    // have 0 months, so remaining equals cost and also shows 3.
    EXPECT_EQ(page2(ComputationRow::Line1, 2), QStringLiteral("3"));
    EXPECT_EQ(page2(ComputationRow::Line1, 3), QStringLiteral("3"));
    // Location 7's category 2 row carries 5.50, rounded up to 6.
    EXPECT_EQ(page2(ComputationRow::Line2, 2), QStringLiteral("6"));
    EXPECT_EQ(page2(ComputationRow::Line3, 2), QStringLiteral("100"));
    EXPECT_EQ(page2(ComputationRow::Line3, 3), QStringLiteral("0")); // its computed cells stay empty
    EXPECT_EQ(page2(ComputationRow::Line5, 2), QStringLiteral("109"));
    EXPECT_EQ(page2(ComputationRow::Line8, 3), QStringLiteral("0")); // a zero line 8 shows after a schedule change
    EXPECT_EQ(location(3).totalOriginalCost(), QStringLiteral("2.50"));
    // Location 1 has no rows, so its total is an empty text rather than 0.00.
    EXPECT_EQ(location(1).totalOriginalCost(), QString());
}

TEST_F(ScheduleA, ScheduleChangeReplacesTypedLinesOneToThree)
{
    ASSERT_TRUE(engine.onComputationCellEdited(ComputationRow::Line1, 3, QStringLiteral("500,000")));
    ASSERT_EQ(page2(ComputationRow::Line9, 3), QStringLiteral("9,350"));
    enterRow(1, "1", "07-2015", "10.00", "1,000.00");
    EXPECT_EQ(page2(ComputationRow::Line1, 3), QStringLiteral("1,000"));
    EXPECT_EQ(page2(ComputationRow::Line9, 3), QStringLiteral("0"));
}

TEST_F(ScheduleA, CarryReadsTablesThatWereReplacedWhole)
{
    enterRow(1, "1", "07-2015", "10.00", "1,000.00");
    ASSERT_EQ(page2(ComputationRow::Line1, 2), QStringLiteral("1,000"));
    ScheduleTables read; // as a reader hands over a whole return
    LocationSchedules(read, 1).setCell(Schedule::A, 1, Category, QStringLiteral("2"));
    LocationSchedules(read, 1).setCell(Schedule::A, 1, OriginalCost, QStringLiteral("2,000.00"));
    fields.schedules = read;
    engine.computation().CarryScheduleATotals();
    EXPECT_EQ(page2(ComputationRow::Line1, 2), QStringLiteral("0"));
    EXPECT_EQ(page2(ComputationRow::Line2, 2), QStringLiteral("2,000"));
}

TEST_F(ScheduleA, NoCellContentStopsTheComputation)
{
    // Each text goes into every cell of its own row and into the rate of a row 20 further down, so
    // no two cases share a row.
    const QString odd[] = {QString(),
                           QStringLiteral("nan"),
                           QStringLiteral("-inf"),
                           QStringLiteral("-"),
                           QStringLiteral("."),
                           QStringLiteral("1e400"),
                           QStringLiteral("99999999999999999999"),
                           QStringLiteral("--5"),
                           QStringLiteral("12-ab-2015"),
                           QStringLiteral("\u00e9\u20ac"),
                           QStringLiteral("9,999,999,999,999.99"),
                           QStringLiteral("-9999999999999"),
                           QStringLiteral("99-9999"),
                           QStringLiteral("00-0000")};
    int row = 0;
    for (const QString& text : odd) {
        ++row;
        for (int column = Category; column <= Remaining; ++column)
            location(1).setCell(Schedule::A, row, column, text);
        location(1).setCell(Schedule::A, row + 20, Category, QStringLiteral("1"));
        location(1).setCell(Schedule::A, row + 20, DateAcquired, QStringLiteral("09-2015"));
        location(1).setCell(Schedule::A, row + 20, Rate, text);
        location(1).setCell(Schedule::A, row + 20, OriginalCost, QStringLiteral("999,999,999.99"));
        // Arguments are location, column, row. The first call acts as if the date of the all-odd
        // row changed, the second as if Accumulated of the odd-rate row changed.
        engine.RecomputeScheduleARow(1, DateAcquired, row);
        engine.RecomputeScheduleARow(1, Accumulated, row + 20);
    }
    // Nothing computes, so page 2 owes no tax.
    EXPECT_EQ(page2(ComputationRow::Line16, 3), QStringLiteral("0"));
}

TEST_F(ScheduleA, KeyFieldBlankReadsTheStoredRow)
{
    enterRow(5, "1", "06-2015", "10.00", "1,200.00", 2);
    // Reads the store: row 5 entered at location 2 is filled, while the same row of the empty
    // location 1 counts as blank.
    EXPECT_FALSE(engine.KeyFieldBlank(2, 6, 5));
    EXPECT_TRUE(engine.KeyFieldBlank(1, 6, 5));
    // A row with no cost counts as blank even with the other three keys filled.
    EXPECT_TRUE(ScheduleARow::read(u"1", u"00-0000", u"10", u"").keyFieldBlank());
    EXPECT_FALSE(ScheduleARow::read(u"1", u"00-0000", u"10", u"5").keyFieldBlank()); // both 0 is no invalid date
    // An acquired month of 05-2016 makes the row count as blank although all four cells hold text.
    EXPECT_TRUE(ScheduleARow::read(u"1", u"05-2016", u"10", u"5").keyFieldBlank());
}

TEST_F(ScheduleA, RecomputesRowsReadFromAnOlderFile)
{
    location(1).setCell(Schedule::A, 1, Category, QStringLiteral("1"));
    location(1).setCell(Schedule::A, 1, DateAcquired, QStringLiteral("07-2013"));
    location(1).setCell(Schedule::A, 1, Rate, QStringLiteral("20.00"));
    location(1).setCell(Schedule::A, 1, OriginalCost, QStringLiteral("1,000.00"));
    location(1).setCell(Schedule::A, 1, Accumulated, QStringLiteral("200.00"));
    location(1).setCell(Schedule::A, 1, Remaining, QStringLiteral("800.00"));
    location(1).setCell(Schedule::A, 2, OriginalCost, QStringLiteral("50.00"));
    location(1).setCell(Schedule::A, 2, Remaining, QStringLiteral("0.01"));
    // Row 1, from 07-2013, is recomputed over 24 months: 1,000 × 20 % × 24/12 = 400, replacing the
    // stored 200. Row 2 has no category, date or rate, so its stored 0.01 is kept, yet its cost
    // still counts in the 1,050 total.
    engine.recomputeRowsWithRemainingCost(1);
    EXPECT_EQ(cell(1, Accumulated), QStringLiteral("400.00"));
    EXPECT_EQ(cell(1, Remaining), QStringLiteral("600.00"));
    EXPECT_EQ(cell(2, Remaining), QStringLiteral("0.01"));
    EXPECT_EQ(location(1).totalOriginalCost(), QStringLiteral("1,050.00"));
    EXPECT_EQ(page2(ComputationRow::Line1, 3), QStringLiteral("600"));
}
