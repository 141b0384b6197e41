/*
 * Checks how pasted spreadsheet text becomes schedule cells. The CellCases table feeds
 * SpreadsheetCell::read one value at a time and records whether each is converted or refused. The
 * fixture then pastes whole clipboard blocks through SchedulePaste into ReturnFields via
 * TaxEngine. It checks the computed columns, the location totals, page 2 of the computation, the
 * problems listed for refused cells, the refusal of blocks that do not fit, and how Undo restores
 * the state from before a paste.
 */
#include "engine/SchedulePaste.h"
#include "engine/ComputationLayout.h"
#include "engine/LocationSchedules.h"
#include "engine/SpreadsheetCell.h"
#include "engine/TaxEngine.h"
#include "model/ReturnFields.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace ComputationRow;

namespace {

// One value read for one schedule column, together with the text the cell should end up holding.
struct CellCase {
    Schedule schedule;
    int column;
    const char* pasted;
    const char* expected; // nullptr: refused
};

// Columns: Schedule A 1 category, 2 type, 3 month-year, 4 rate, 5 cost;
// Schedule B 3 amount; Schedule C 2 date and 3 whole dollars.
const CellCase CellCases[] = {
    {Schedule::A, 3, "7/1/2014", "07-2014"},
    {Schedule::A, 3, "2014-07-01", "07-2014"},
    {Schedule::A, 3, "2014-07-01 00:00:00", "07-2014"},
    {Schedule::A, 3, "07/2014", "07-2014"},
    {Schedule::A, 3, "Jul-14", "07-2014"},
    {Schedule::A, 3, "07-2014", "07-2014"},
    {Schedule::A, 3, "12/31/99", "12-1999"},
    {Schedule::A, 3, "September 2015", "09-2015"},
    {Schedule::A, 3, "13/2014", nullptr},
    {Schedule::A, 3, "2/30/2014", nullptr},
    {Schedule::A, 3, "soon", nullptr},
    {Schedule::A, 5, "$1,234.56", "1,234.56"},
    {Schedule::A, 5, "1234.5", "1,234.50"},
    {Schedule::A, 5, "(1,234.56)", "-1,234.56"},
    {Schedule::A, 5, "-1,234.56", "-1,234.56"},
    {Schedule::A, 5, "-$1,234.56", "-1,234.56"},
    {Schedule::A, 5, " 2,000 ", "2,000.00"},
    {Schedule::A, 5, "two hundred", nullptr},
    {Schedule::A, 5, "1,000,000,000", nullptr},
    {Schedule::A, 1, "2", "2"},
    {Schedule::A, 1, "2.0", "2"},
    {Schedule::A, 1, "Furniture", nullptr},
    {Schedule::A, 1, "a", nullptr},
    {Schedule::A, 1, "Cat", nullptr},
    {Schedule::A, 4, "20%", "20.00"},
    {Schedule::A, 4, "0.2", "20.00"},
    {Schedule::A, 4, "12.5", "12.50"},
    {Schedule::A, 4, "150%", nullptr},
    {Schedule::A, 4, "fast", nullptr},
    {Schedule::A, 2, "Desk \"oak\"", "Desk 'oak'"},
    {Schedule::A, 2, "A description far too long for it", nullptr},
    {Schedule::A, 2, "Desk \u2192 office", nullptr},
    {Schedule::B, 3, "$1,234.56", "1,234.56"},
    {Schedule::C, 2, "7/1/2014", "07-01-2014"},
    {Schedule::C, 2, "1-Jul-14", "07-01-2014"},
    {Schedule::C, 2, "07/2014", nullptr},
    {Schedule::C, 3, "$1,234.56", "1,235"},
    {Schedule::C, 3, "(500)", "-500"},
    {Schedule::A, 5, "", ""},
};

} // namespace

TEST(SpreadsheetCellTest, SpreadsheetFormsBecomeTheCellsText)
{
    // Worked examples from the table: a two-digit year 99 becomes 1999, and 2/30/2014 is refused.
    // Parentheses make an amount negative, and a rate of 0.2 becomes 20.00 while 12.5 stays 12.50.
    // A double quote in a description becomes a single one, Schedule C rounds 1,234.56 to 1,235,
    // and an empty value is accepted as empty.
    for (const CellCase& c : CellCases) {
        const SpreadsheetCell read = SpreadsheetCell::read(c.schedule, c.column, QString::fromUtf8(c.pasted));
        if (c.expected) {
            EXPECT_EQ(read.text, QString::fromUtf8(c.expected)) << c.pasted;
        } else {
            EXPECT_FALSE(read.text.has_value()) << c.pasted << " became " << read.text->toStdString();
            EXPECT_FALSE(read.problem.isEmpty()) << c.pasted;
        }
    }
}

namespace {

class SchedulePasteTest : public testing::Test {
protected:
    // The optional from fromClipboard is dereferenced, so the clipboard text must not raise a
    // question answered with cancel. Schedule A columns 6 and up are left to the engine.
    SchedulePaste::Outcome paste(Schedule s, int location, int row, int column, const QString& clipboard)
    {
        return SchedulePaste::paste(engine, s, location, row, column, *SchedulePaste::fromClipboard(clipboard, ui),
                                    [s](int c) { return !(s == Schedule::A && c >= 6); });
    }
    QString cell(Schedule s, int location, int row, int column) const
    {
        return ConstLocationSchedules(fields.schedules, location).cell(s, row, column).toString();
    }
    // Reads a cell of page 2, the computation grid.
    QString page2(int row, int column) const { return fields.grdComputationOfPPT.cell(row, column).toString(); }

    ReturnFields fields;
    ScriptedInteraction ui;
    TaxEngine engine{fields, ui};
};

} // namespace

TEST_F(SchedulePasteTest, RowsComputeAndUnreadableCellsAreListedNotShown)
{
    // The first row carries 123 and 456 into columns 6 and 7, which the predicate skips. Row 3 has
    // an unreadable date and amount, and row 4 was placed in service 9/1/2015.
    const SchedulePaste::Outcome outcome = paste(Schedule::A, 1, 1, 1,
                                                 QStringLiteral("2\tTruck\tJul-14\t20%\t$10,000.00\t123\t456\r\n"
                                                                "1\tDesk\t6/15/2015\t0.1\t1200\r\n"
                                                                "2\tChair\tsoon\t10\tcheap\r\n"
                                                                "2\tLamp\t9/1/2015\t10\t100\r\n"));
    ASSERT_TRUE(outcome.refusal.isEmpty());
    EXPECT_TRUE(ui.shown().empty());
    // Column 6 is computed as 20% of 10,000 rather than taken from the pasted 123, and column 7 is
    // 10,000 less 2,000.
    EXPECT_EQ(cell(Schedule::A, 1, 1, 6), QStringLiteral("2,000.00"));
    EXPECT_EQ(cell(Schedule::A, 1, 1, 7), QStringLiteral("8,000.00"));
    EXPECT_EQ(cell(Schedule::A, 1, 2, 7), QStringLiteral("1,190.00"));
    // The refused cells stay empty while the rest of their row is entered.
    EXPECT_EQ(cell(Schedule::A, 1, 3, 3), QString());
    EXPECT_EQ(cell(Schedule::A, 1, 3, 5), QString());
    EXPECT_EQ(cell(Schedule::A, 1, 3, 2), QStringLiteral("Chair"));
    // Acquired after June of the valuation year: entered, the warning listed.
    EXPECT_EQ(cell(Schedule::A, 1, 4, 6), QStringLiteral("-1.67"));
    const QString totals = ConstLocationSchedules(fields.schedules, 1).totalOriginalCost().toString();
    // 11,300.00 is 10,000 + 1,200 + 100; the chair's cost was refused.
    EXPECT_EQ(totals, QStringLiteral("11,300.00"));
    // Page 2 splits the cost by category in whole dollars. Category 2 gives 10,000 + 100 = 10,100
    // on Line2, and category 1 gives the desk's 1,200 on Line1.
    EXPECT_EQ(page2(Line2, 2), QStringLiteral("10,100"));
    EXPECT_EQ(page2(Line1, 2), QStringLiteral("1,200"));

    // The two refused cells come first and are not kept; the warning for row 4 is kept, with its
    // value entered.
    ASSERT_EQ(outcome.problems.size(), 3u);
    EXPECT_EQ(outcome.problems[0].row, 3);
    EXPECT_EQ(outcome.problems[0].column, 3);
    EXPECT_EQ(outcome.problems[0].pasted, QStringLiteral("soon"));
    EXPECT_FALSE(outcome.problems[0].kept);
    EXPECT_EQ(outcome.problems[1].column, 5);
    EXPECT_EQ(outcome.problems[1].why, QStringLiteral("not an amount"));
    EXPECT_EQ(outcome.problems[2].row, 4);
    EXPECT_TRUE(outcome.problems[2].kept);
    EXPECT_TRUE(
        outcome.problems[2].why.startsWith(QStringLiteral("Warning, the accumulated depreciation is negative")));
    // The skipped computed columns are listed once for the whole paste.
    EXPECT_EQ(outcome.computedColumnsSkipped, (QList<int>{6, 7}));
}

TEST_F(SchedulePasteTest, ABlockPastTheLastRowIsRefusedWholeWithWhereItFits)
{
    const QString fiveRows = QStringLiteral("2\tDesk\t07-2014\t10\t100\n").repeated(5);
    // Rows 198 to 200 hold only 3 of the 5 rows, so nothing is entered. The advice is row 196,
    // which is 200 - 5 + 1, or a split of 3 rows here and 2 at row 1 of the next location.
    const SchedulePaste::Outcome outcome = paste(Schedule::A, 1, 198, 1, fiveRows);
    EXPECT_EQ(
        outcome.refusal,
        QStringLiteral("The pasted block has 5 rows, but Schedule A has room for 3 rows from row 198 (its last row "
                       "is 200). Nothing was pasted.\r\n\r\nPaste it at row 196 or above, or paste the first 3 "
                       "rows here and the other 2 at row 1 of location 2."));
    EXPECT_EQ(cell(Schedule::A, 1, 198, 1), QString());
    EXPECT_EQ(cell(Schedule::A, 1, 200, 1), QString());

    // 31 rows exceed Schedule B's 30 rows, so no start row fits and only splitting is advised.
    EXPECT_EQ(SchedulePaste::refusalForRows(Schedule::B, 10, 1, 31),
              QStringLiteral("The pasted block has 31 rows, but Schedule B has room for 30 rows from row 1 (its last "
                             "row is 30). Nothing was pasted.\r\n\r\nSplit the block: at most 30 rows fit in one "
                             "location."));
    // Five rows from 196 end exactly at row 200 and fit.
    EXPECT_TRUE(SchedulePaste::refusalForRows(Schedule::A, 1, 196, 5).isEmpty());
}

TEST_F(SchedulePasteTest, ScheduleBAndD1TakeTheirBlocksAndBCarriesItsTotal)
{
    // The empty second field of the second line leaves that cell empty.
    paste(Schedule::B, 2, 1, 1, QStringLiteral("Paper\tCount\t$100.60\nToner\t\t200.70\n"));
    EXPECT_EQ(cell(Schedule::B, 2, 2, 1), QStringLiteral("Toner"));
    EXPECT_EQ(ConstLocationSchedules(fields.schedules, 2).scheduleBTotal(), QStringLiteral("301.00"));
    // Page 2 Line4, column 3, carries the Schedule B total in whole dollars.
    EXPECT_EQ(page2(Line4, 3), QStringLiteral("301"));

    // Pasted from column 3 at row 5: the quoted 12,000 keeps its comma, the date becomes
    // 03-01-2015, and the fourth field, which reaches column 6, is listed as a problem.
    const SchedulePaste::Outcome d1 =
        paste(Schedule::D1, 1, 5, 3, QStringLiteral("\"12,000\"\t3/1/2015\t$1,200\textra"));
    EXPECT_EQ(cell(Schedule::D1, 1, 5, 3), QStringLiteral("12,000"));
    EXPECT_EQ(cell(Schedule::D1, 1, 5, 4), QStringLiteral("03-01-2015"));
    EXPECT_EQ(cell(Schedule::D1, 1, 5, 5), QStringLiteral("1,200"));
    ASSERT_EQ(d1.problems.size(), 1u);
    EXPECT_EQ(d1.problems[0].column, 6);
}

TEST_F(SchedulePasteTest, UndoPutsBackTheRowsTheTotalsAndPageTwo)
{
    // One Schedule A row is typed first, so the paste overwrites it and the undo has something to
    // restore.
    engine.onScheduleACellEdited(1, 1, 1, QStringLiteral("2"));
    engine.onScheduleACellEdited(1, 1, 3, QStringLiteral("07-2014"));
    engine.onScheduleACellEdited(1, 1, 4, QStringLiteral("20"));
    engine.onScheduleACellEdited(1, 1, 5, QStringLiteral("500"));
    const ReturnFields before = fields;
    // Undo snapshots location 1's Schedule A before the paste, pasted records the state after it,
    // and restore puts the snapshot back through the engine.
    SchedulePaste::Undo undo(fields, Schedule::A, 1);
    paste(Schedule::A, 1, 1, 1, QStringLiteral("1\tDesk\t07-2014\t10\t1000\n3\tSafe\t07-2010\t10\t900\n"));
    undo.pasted(fields);
    ASSERT_NE(fields, before);
    undo.restore(fields, engine);
    EXPECT_EQ(fields, before);

    // Page 2 typed into after the paste: computed again from the schedules.
    paste(Schedule::A, 1, 1, 1, QStringLiteral("1\tDesk\t07-2014\t10\t1000\n"));
    // This Undo is built from the earlier snapshot, so restore brings back the typed row of 500.
    SchedulePaste::Undo second(before, Schedule::A, 1);
    second.pasted(fields);
    ASSERT_TRUE(engine.onComputationCellEdited(Line4, 2, QStringLiteral("7")));
    second.restore(fields, engine);
    // Line2 is computed again from the restored row (500), while Line4, typed after the paste,
    // keeps its 7.
    EXPECT_EQ(page2(Line2, 2), QStringLiteral("500"));
    EXPECT_EQ(page2(Line4, 2), QStringLiteral("7"));
}
