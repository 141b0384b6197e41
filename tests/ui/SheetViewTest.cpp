/*
 * Exercises the sheet grid widget in a real shown window, sending key presses to whichever widget
 * has focus and reading back the underlying sheet, the model's colours and the widget's signals.
 * The grid shows a four-row slice of the sheet starting at an offset, so grid coordinates in
 * signals and calls differ from sheet rows by that offset. Layout settings must be made before
 * `show()`, which applies the layout, attaches the sheet and waits until the window is active so
 * that key clicks reach the grid.
 */
#include "gui/widgets/SheetView.h"
#include "gui/widgets/GridColours.h"
#include "model/GridSheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A grid of 4 rows by 3 columns over rows 5 to 8 of a 12-row sheet (the
// second of three "locations"), with a line edit after it in the tab order.
// Column 1 text of 10, column 2 two decimals 0 to 9,999.99, column 3 whole
// dollars; cell (4,3) locked.
class SheetViewTest : public testing::Test {
protected:
    SheetViewTest()
    {
        // The layout is parented to `window` and takes ownership of neither widget's lifetime;
        // `grid` and `after` are members and outlive it.
        auto* box = new QVBoxLayout(&window);
        box->addWidget(&grid);
        box->addWidget(&after);
        layout.setFormat(CellRange::column(1), CellFormat::text(10));
        // The maximum is in hundredths, so 999999 allows values up to 9,999.99.
        layout.setFormat(CellRange::column(2), CellFormat::number(2, 0, 999999));
        layout.setFormat(CellRange::column(3), CellFormat::wholeDollars(999'999'999));
        layout.setLocked(CellRange::cell(4, 3), true);
        layout.setBackground(CellRange::cell(4, 3), GridColours::Grey);
        layout.setHighlighted(CellRange::columns(1, 2));
        layout.setSpaceClears(CellRange::columns(2, 3));
    }

    void show()
    {
        grid.setSheetLayout(layout);
        // Offset 4 makes grid row 1 sheet row 5, which makes this grid the second location.
        grid.setSheet(&sheet, 4);
        window.show();
        window.activateWindow();
        // Key clicks are lost if the window is not active, so the test stops here if activation
        // fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid.setFocus();
    }

    // Keys go where the focus is: the grid, or the cell's editor once open.
    static void type(const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    QRgb colourOf(int row, int column) const
    {
        // The model is 0-based while the grid API is 1-based. The mask drops the alpha byte so the
        // value compares with the plain RGB colour constants.
        return grid.model()->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QBrush>().color().rgb() &
               0xFFFFFFu;
    }

    GridSheet sheet{12, 3};
    // The layout covers only the four shown rows and three columns, in grid coordinates.
    SheetLayout layout{4, 3};
    QWidget window;
    SheetView grid;
    QLineEdit after;
};

} // namespace

TEST_F(SheetViewTest, TypingWritesTheShownSliceOfTheSheet)
{
    sheet.setCell(6, 1, QStringLiteral("old"));
    show();
    QSignalSpy changed(&grid, &SheetView::cellChanged);
    grid.setActiveCell(2, 1);
    // A typed double quote is stored as an apostrophe.
    type(QStringLiteral("Ab\"c"));
    press(Qt::Key_Return);

    // Grid row 2 at offset 4 writes sheet row 6.
    EXPECT_EQ(sheet.cell(6, 1), QStringLiteral("Ab'c"));
    ASSERT_EQ(changed.count(), 1);
    // The signal carries grid row, column, old text and new text.
    EXPECT_EQ(changed[0], (QVariantList{2, 1, QStringLiteral("old"), QStringLiteral("Ab'c")}));

    sheet.setCell(2, 1, QStringLiteral("first"));
    // Offset 0 shows sheet rows 1 to 4, so the same grid cell now edits sheet row 2 and leaves row
    // 6 alone.
    grid.setRowOffset(0);
    EXPECT_EQ(grid.cellText(2, 1), QStringLiteral("first"));
    grid.setActiveCell(2, 1);
    type(QStringLiteral("x"));
    press(Qt::Key_Return);
    EXPECT_EQ(sheet.cell(2, 1), QStringLiteral("x"));
    EXPECT_EQ(sheet.cell(6, 1), QStringLiteral("Ab'c"));
}

TEST_F(SheetViewTest, NumberCellsHoldTheirFormatAndRefuseWhatDoesNotFit)
{
    struct Case {
        int column;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {2, "12.5", "12.50"},        {2, "1,234", "1,234.00"}, {2, "10000", "prior"}, {2, "-1", "prior"},
        {3, "1234567", "1,234,567"}, {3, "-1234.6", "-1,235"}, {3, "", ""},
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sheet.setCell(5, c.column, QStringLiteral("prior"));
        // Reloads the grid so the reset "prior" value is shown before each case.
        grid.reload();
        grid.setActiveCell(1, c.column);
        press(Qt::Key_F2);
        // F2 opens the cell's editor, which then has focus, and its text is cleared so the typed
        // value replaces the prior one.
        QApplication::focusWidget()->setProperty("text", QString());
        type(QString::fromLatin1(c.typed));
        // Moving up commits the open edit.
        press(Qt::Key_Up);
        EXPECT_EQ(sheet.cell(5, c.column), QString::fromLatin1(c.stored));
    }
}

TEST_F(SheetViewTest, LockedCellRefusesTypingAndSpace)
{
    sheet.setCell(8, 3, QStringLiteral("500"));
    show();
    QSignalSpy changed(&grid, &SheetView::cellChanged);
    grid.setActiveCell(4, 3);
    // The typed digit and the blank both reach the locked cell, and neither is stored nor
    // signalled.
    type(QStringLiteral("9 "));
    press(Qt::Key_Return);
    EXPECT_EQ(sheet.cell(8, 3), QStringLiteral("500"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(grid.isLocked(3, 3));
    // Locking through the grid takes effect at once, without a new layout.
    grid.setLocked(CellRange::column(3), true);
    EXPECT_TRUE(grid.isLocked(3, 3));
}

TEST_F(SheetViewTest, SpaceClearsOnlyWhereTheGridSaysSo)
{
    sheet.setCell(5, 2, QStringLiteral("12.00"));
    sheet.setCell(5, 1, QStringLiteral("ab"));
    show();
    QSignalSpy changed(&grid, &SheetView::cellChanged);
    grid.setActiveCell(1, 2);
    // Column 2 allows space to clear, so a lone Space empties the cell and signals the change.
    press(Qt::Key_Space);
    EXPECT_EQ(sheet.cell(5, 2), QString());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0], (QVariantList{1, 2, QStringLiteral("12.00"), QString()}));

    // In an open edit too.
    sheet.setCell(5, 3, QStringLiteral("7"));
    grid.setActiveCell(1, 3);
    type(QStringLiteral("4"));
    // Space also clears a column-3 cell while its editor is open with "4" typed.
    press(Qt::Key_Space);
    EXPECT_EQ(sheet.cell(5, 3), QString());

    // A text cell takes the blank.
    grid.setActiveCell(1, 1);
    type(QStringLiteral(" x"));
    press(Qt::Key_Return);
    // Column 1 is not a space-clearing column, so the blank is kept as text.
    EXPECT_EQ(sheet.cell(5, 1), QStringLiteral(" x"));
}

TEST_F(SheetViewTest, EnterMovesRightAndWrapsThenLeavesFromTheLastCellPressedTwice)
{
    EnterRule rule;
    rule.move = EnterRule::Move::Right;
    rule.wrapAfterColumn = 2;
    // The last cell is given in grid coordinates.
    rule.lastCell = {4, 2};
    rule.lastCellTwice = true;
    layout.setEnterRule(rule);
    show();
    QSignalSpy moved(&grid, &SheetView::activeCellMoved);
    grid.setActiveCell(3, 1);
    press(Qt::Key_Return);
    // Enter moves right within columns 1 and 2.
    EXPECT_EQ(grid.activeCell(), (GridCell{3, 2}));
    press(Qt::Key_Return);
    // After column 2 it wraps to column 1 of the next row.
    EXPECT_EQ(grid.activeCell(), (GridCell{4, 1}));
    // Three moves: the `setActiveCell` call, then the two Enters.
    ASSERT_EQ(moved.count(), 3);
    EXPECT_EQ(moved[2], (QVariantList{3, 2, 4, 1}));
    press(Qt::Key_Return);
    EXPECT_EQ(grid.activeCell(), (GridCell{4, 2}));
    press(Qt::Key_Return); // the key before was in another cell
    EXPECT_TRUE(grid.hasFocus());
    type(QStringLiteral("5"));
    press(Qt::Key_Return); // typed in the last cell, then Enter
    EXPECT_TRUE(after.hasFocus());
    // The value typed in the last cell is committed before the focus leaves, formatted to two
    // decimals.
    EXPECT_EQ(sheet.cell(8, 2), QStringLiteral("5.00"));
}

TEST_F(SheetViewTest, EnterMovesDownPastLockedCellsOrLeavesTheGrid)
{
    EnterRule rule;
    rule.lastCell = {2, 1};
    layout.setEnterRule(rule);
    layout.setLocked(CellRange::cell(2, 3), true);
    show();
    grid.setActiveCell(1, 3);
    press(Qt::Key_Return);
    // Enter moves down and skips the locked (2,3).
    EXPECT_EQ(grid.activeCell(), (GridCell{3, 3}));
    press(Qt::Key_Return);
    EXPECT_EQ(grid.activeCell(), (GridCell{3, 3})); // (4,3) is locked: stays
    grid.setActiveCell(2, 1);
    press(Qt::Key_Return);
    // Enter on the set last cell leaves at once, since `lastCellTwice` is left unset.
    EXPECT_TRUE(after.hasFocus());
}

TEST_F(SheetViewTest, AnEditOpenWhenTheFocusLeavesIsKept)
{
    show();
    QSignalSpy changed(&grid, &SheetView::cellChanged);
    grid.setActiveCell(2, 3);
    type(QStringLiteral("1500"));
    after.setFocus(Qt::MouseFocusReason);
    // The open edit is committed when focus moves away, formatted as whole dollars.
    EXPECT_EQ(sheet.cell(6, 3), QStringLiteral("1,500"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SheetViewTest, ArrowsMoveTheCyanActiveCellWithinTheHighlightedColumns)
{
    show();
    QSignalSpy moved(&grid, &SheetView::activeCellMoved);
    grid.setActiveCell(1, 1);
    // The active cell is cyan only in the highlighted columns 1 and 2.
    EXPECT_EQ(colourOf(1, 1), GridColours::Cyan);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    EXPECT_EQ(grid.activeCell(), (GridCell{2, 2}));
    EXPECT_EQ(moved.last(), (QVariantList{1, 2, 2, 2}));
    // The cell left behind goes back to white.
    EXPECT_EQ(colourOf(1, 1), GridColours::White);
    EXPECT_EQ(colourOf(2, 2), GridColours::Cyan);
    press(Qt::Key_Right); // column 3 is not highlighted
    EXPECT_EQ(colourOf(2, 3), GridColours::White);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    // The locked cell keeps its grey background while active.
    EXPECT_EQ(colourOf(4, 3), GridColours::Grey);

    press(Qt::Key_Left);
    after.setFocus();
    // When focus leaves the grid, the active cell is no longer drawn cyan.
    EXPECT_EQ(colourOf(4, 2), GridColours::White);
}

TEST_F(SheetViewTest, PictureCellsKeepSeparatorsAndBlanks)
{
    layout.setFormat(CellRange::column(1), CellFormat::withPicture(QLatin1StringView("99-9999")));
    show();
    grid.setActiveCell(1, 1);
    // The digits fill the picture's 9 positions, and the separator is inserted.
    type(QStringLiteral("072012"));
    press(Qt::Key_Down);
    type(QStringLiteral("1214"));
    press(Qt::Key_Down);
    press(Qt::Key_F2);
    press(Qt::Key_Down);
    EXPECT_EQ(sheet.cell(5, 1), QStringLiteral("07-2012"));
    // Positions not filled are kept as blanks.
    EXPECT_EQ(sheet.cell(6, 1), QStringLiteral("12-14  "));
    // Opening and leaving an editor without typing stores nothing.
    EXPECT_EQ(sheet.cell(7, 1), QString());
}

TEST_F(SheetViewTest, FixedRowsAndLabelsShowTheirTextsNotTheRecords)
{
    // The first column becomes fixed, shown with labels or grey, and locked.
    layout.setFixedColumns(1);
    layout.setLabel(1, 1, QStringLiteral("1.  Books"));
    layout.setLabel(2, 3, QStringLiteral("0.0340"));
    sheet.setCell(5, 1, QStringLiteral("stored"));
    show();
    EXPECT_EQ(grid.cellText(1, 1), QStringLiteral("1.  Books"));
    EXPECT_EQ(grid.cellText(2, 3), QStringLiteral("0.0340"));
    EXPECT_TRUE(grid.isLocked(3, 1));
    EXPECT_EQ(colourOf(3, 1), GridColours::Grey);
}

TEST_F(SheetViewTest, ReportsKeysAndClicks)
{
    show();
    QSignalSpy keys(&grid, &SheetView::keyPressed);
    QSignalSpy clicks(&grid, &SheetView::cellClicked);
    press(Qt::Key_F5);
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toInt(), int(Qt::Key_F5));

    // Model index (2,1) is 0-based, so the click reports grid cell (3,2) and makes it active.
    const QRect cell = grid.visualRect(grid.model()->index(2, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0], (QVariantList{3, 2}));
    EXPECT_EQ(grid.activeCell(), (GridCell{3, 2}));
}
