// The cells of a sheet share one buffer of text: each cell still behaves as
// a text of its own however the others are changed, copied from or emptied.

#include "model/GridSheet.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

QString text(const GridSheet& sheet, int row, int column)
{
    return sheet.cell(row, column).toString();
}

TEST(GridSheetTest, CellsKeepTheirOwnTextThroughChangesToOthers)
{
    GridSheet sheet(3, 2);
    sheet.setCell(1, 1, QStringLiteral("12,345.00"));
    sheet.setCell(1, 2, QStringLiteral("Desk"));
    EXPECT_TRUE(sheet.setCellLatin1(2, 1, "caf\xE9"));
    EXPECT_FALSE(sheet.setCellLatin1(2, 2, "\x93quoted\x94")); // C1 controls: another code page's quotes
    sheet.setCell(1, 1, QStringLiteral("7"));                  // shorter: in place
    sheet.setCell(1, 2, QStringLiteral("Desk and chair"));     // longer: moved
    sheet.setCell(3, 2, sheet.cell(1, 2));                     // from a cell of the same sheet
    sheet.setCell(1, 2, sheet.cell(1, 2).mid(5));              // from its own text

    EXPECT_EQ(text(sheet, 1, 1), QStringLiteral("7"));
    EXPECT_EQ(text(sheet, 1, 2), QStringLiteral("and chair"));
    EXPECT_EQ(text(sheet, 2, 1), QStringLiteral("café"));
    EXPECT_EQ(text(sheet, 3, 2), QStringLiteral("Desk and chair"));
    sheet.setCell(2, 2, QString());

    sheet.clearRows(1, 2);
    EXPECT_TRUE(sheet.cell(1, 1).isEmpty() && sheet.cell(2, 1).isEmpty());
    EXPECT_EQ(text(sheet, 3, 2), QStringLiteral("Desk and chair"));
}

TEST(GridSheetTest, ManyEditsReuseTheBufferAndLoseNoCell)
{
    // Typing into one cell a character at a time, thousands of times,
    // while every other cell holds its own text.
    GridSheet sheet(100, 5);
    for (int row = 1; row <= 100; ++row) {
        for (int column = 1; column <= 5; ++column)
            sheet.setCell(row, column, QStringLiteral("%1/%2").arg(row).arg(column));
    }
    QString typed;
    for (int i = 0; i < 5000; ++i) {
        typed += QChar(u'0' + i % 10);
        sheet.setCell(50, 3, typed);
        if (typed.size() > 40)
            typed.clear();
    }
    EXPECT_EQ(text(sheet, 50, 3), typed);
    for (int row = 1; row <= 100; ++row) {
        for (int column = 1; column <= 5; ++column) {
            if (row == 50 && column == 3)
                continue;
            ASSERT_EQ(text(sheet, row, column), QStringLiteral("%1/%2").arg(row).arg(column));
        }
    }
}

TEST(GridSheetTest, EqualSheetsCompareEqualWhateverTheirHistory)
{
    GridSheet edited(2, 2);
    edited.setCell(1, 1, QStringLiteral("a long text first"));
    edited.setCell(2, 2, QStringLiteral("x"));
    edited.setCell(1, 1, QStringLiteral("b"));
    GridSheet plain(2, 2);
    plain.setCell(2, 2, QStringLiteral("x"));
    plain.setCell(1, 1, QStringLiteral("b"));
    EXPECT_EQ(edited, plain);

    GridSheet copy = edited;
    copy.setCell(2, 1, QStringLiteral("y"));
    EXPECT_FALSE(copy == edited);
    EXPECT_TRUE(edited.cell(2, 1).isEmpty());
    EXPECT_FALSE(GridSheet(2, 2) == GridSheet(2, 3));
}

TEST(GridSheetTest, ASheetCopiedIntoAnotherHoldsItsCellsAndNoneOfTheOldOnes)
{
    GridSheet small(2, 2);
    small.setCell(1, 1, QStringLiteral("a"));
    GridSheet large(2, 2);
    large.setCell(1, 1, QStringLiteral("a much longer text than the other"));
    large.setCell(2, 2, QStringLiteral("second"));

    GridSheet target = small;
    target = large; // more text than the room it has
    EXPECT_TRUE(target == large);
    target = small; // into the room it has
    EXPECT_TRUE(target == small);
    EXPECT_EQ(text(target, 2, 2), QString());
    target.setCell(1, 1, QStringLiteral("changed"));
    EXPECT_EQ(text(small, 1, 1), QStringLiteral("a"));
    EXPECT_EQ(text(large, 1, 1), QStringLiteral("a much longer text than the other"));
}

TEST(GridSheetTest, RowStampsChangeWithTheRowAndDifferBetweenSheets)
{
    GridSheet sheet(3, 2);
    sheet.setCell(1, 1, QStringLiteral("1,000.00"));
    const GridSheet::RowStamp first = sheet.rowStamp(1);
    const GridSheet::RowStamp untouched = sheet.rowStamp(2);

    sheet.setCell(1, 1, QStringLiteral("2,000.00")); // same length: written over the old text
    EXPECT_NE(sheet.rowStamp(1), first);
    sheet.setCell(3, 2, QStringLiteral("x"));
    sheet.clearRows(3, 3);
    EXPECT_EQ(sheet.rowStamp(2), untouched);

    const GridSheet copy = sheet;
    EXPECT_NE(copy.rowStamp(1), sheet.rowStamp(1));
    GridSheet moved = GridSheet(sheet);
    const GridSheet::RowStamp before = moved.rowStamp(1);
    GridSheet taken = std::move(moved);
    EXPECT_EQ(taken.rowStamp(1), before);
}

} // namespace
