/*
 * Checks the Schedules screen of the main window by typing, clicking and pressing keys, then
 * reading both the grids as shown and the return as stored. The fixture opens the Schedules tab.
 * Its helpers read stored cells per location, page 2 lines, and a cell's background colour. The
 * tests cover Schedule A computing on Enter, its date and negative-value messages, the F5 unlock
 * of the Accumulated column, and whole-dollar carries to page 2. They also cover Tab order between
 * grids, the read-only special instructions, the location window and which location the grids
 * edit, and amount limits and widths.
 */
#include "MainWindowFixture.h"

#include "engine/ComputationLayout.h"
#include "engine/LocationSchedules.h"
#include "engine/TaxEngine.h"
#include "gui/screens/LocationWindow.h"
#include "gui/screens/SchedulesScreen.h"
#include "gui/screens/SpecialInstructionsWindow.h"
#include "gui/widgets/GridColours.h"

#include "Find.h"
#include <QBrush>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

using namespace ComputationRow;
using ComputationColumn::A;
using ComputationColumn::B;

class SchedulesScreenTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        clickTab(MainWindow::SchedulesTab);
    }

    QString stored(Schedule s, int location, int row, int column) const
    {
        // Uses a read-only view, so checking a location never changes the store.
        return ConstLocationSchedules(clientReturn.fields().schedules, location).cell(s, row, column).toString();
    }
    static QRgb colourOf(SheetView* g, int row, int column)
    {
        // Model indexes start at 0 while grid rows and columns start at 1. The mask drops the
        // alpha byte, so only the RGB value is compared with GridColours.
        return g->model()->index(row - 1, column - 1).data(Qt::BackgroundRole).value<QBrush>().color().rgb() &
               0xFFFFFFu;
    }
    QString line(int row, int column) const
    {
        return clientReturn.fields().grdComputationOfPPT.cell(row, column).toString();
    }

    // The row typed from its first cell, Enter after each.
    void typeScheduleARow(int row, const QStringList& cells)
    {
        // Clicking the first cell before typing lets Enter walk across the row.
        clickCell(grid("grdScheduleA"), row, 1);
        for (const QString& cell : cells)
            enter(cell);
    }

    LocationWindow* openLocationWindow()
    {
        QTest::mouseClick(control<QPushButton>("cmdLocation"), Qt::LeftButton);
        auto* w = control<LocationWindow>("frmLocation");
        // An EXPECT only records a failure, so callers still receive the pointer.
        EXPECT_TRUE(w->isVisible());
        return w;
    }
};

} // namespace

TEST_F(SchedulesScreenTest, ScheduleARowTypedWithEnterComputesItsTotalsAndPageTwo)
{
    SheetView* a = grid("grdScheduleA");
    // Types 10,000 at 20 % for 12 months: 2,000 depreciated, leaving 8,000.
    typeScheduleARow(1, {"2", "Truck", "07-2014", "20", "10000"});
    EXPECT_EQ(a->cellText(1, 3), QStringLiteral("07-2014"));
    EXPECT_EQ(a->cellText(1, 4), QStringLiteral("20.00"));
    EXPECT_EQ(a->cellText(1, 5), QStringLiteral("10,000.00"));
    EXPECT_EQ(a->cellText(1, 6), QStringLiteral("2,000.00"));
    EXPECT_EQ(a->cellText(1, 7), QStringLiteral("8,000.00"));
    // Enter in the cost goes on to the next row's category.
    EXPECT_EQ(a->activeCell(), (GridCell{2, 1}));
    // The new active cell is cyan and the locked computed column is grey.
    EXPECT_EQ(colourOf(a, 2, 1), GridColours::Cyan);
    EXPECT_EQ(colourOf(a, 1, 6), GridColours::Grey);

    typeScheduleARow(2, {"1", "Desk", "06-2015", "10", "1200"});
    EXPECT_EQ(a->cellText(2, 6), QStringLiteral("10.00"));
    EXPECT_EQ(a->cellText(2, 7), QStringLiteral("1,190.00"));
    SheetView* footer = grid("grdScheduleAFooter");
    // Footer row 4: column 2 totals the original cost (1,200 + 10,000) and column 4 the remaining
    // cost (1,190 + 8,000).
    EXPECT_EQ(footer->cellText(4, 2), QStringLiteral("11,200.00"));
    EXPECT_EQ(footer->cellText(4, 4), QStringLiteral("9,190.00"));
    EXPECT_EQ(footer->cellText(3, 1), QStringLiteral("Total Original Cost (Also enter on Line(s) 1,2, and/"));
    EXPECT_TRUE(ui.shownTexts().isEmpty());
    EXPECT_TRUE(clientReturn.isChanged());

    clickTab(MainWindow::Page2Tab);
    SheetView* page2 = grid("grdComputationOfPPT");
    EXPECT_EQ(page2->cellText(Line1, A), QStringLiteral("1,200"));
    EXPECT_EQ(page2->cellText(Line1, B), QStringLiteral("1,190"));
    EXPECT_EQ(page2->cellText(Line2, A), QStringLiteral("10,000"));
    EXPECT_EQ(page2->cellText(Line2, B), QStringLiteral("8,000"));

    // Emptying the cost with Space blanks the computed cells and the totals
    // follow.
    clickTab(MainWindow::SchedulesTab);
    clickCell(a, 1, 5);
    press(Qt::Key_Space);
    EXPECT_EQ(a->cellText(1, 6), QString());
    EXPECT_EQ(a->cellText(1, 7), QString());
    EXPECT_EQ(footer->cellText(4, 2), QStringLiteral("1,200.00"));
    EXPECT_EQ(footer->cellText(4, 4), QStringLiteral("1,190.00"));
    EXPECT_EQ(line(Line2, A), QStringLiteral("0"));
}

TEST_F(SchedulesScreenTest, DateMessagesAndTheNegativeDepreciationWarningKeepTheEntry)
{
    SheetView* a = grid("grdScheduleA");
    typeScheduleARow(1, {"2", "Truck", "13-2014", "20", "10000"});
    // The engine builds this message text, so the test asks it for the text instead of spelling it
    // out.
    ASSERT_EQ(ui.shownTexts(), QStringList{TaxEngine::scheduleADateText(13, 2014)});
    EXPECT_EQ(a->cellText(1, 3), QStringLiteral("13-2014"));
    EXPECT_EQ(a->cellText(1, 6), QString());
    EXPECT_EQ(a->cellText(1, 7), QString());

    // Acquired after the valuation date: the warning, and the negative value
    // stays.
    clickCell(a, 1, 3);
    // 09-2015 is 2 months past July 2015: 10,000 × 20 % × −2/12 = −333.33, so remaining grows to
    // 10,333.33.
    enter(QStringLiteral("09-2015"));
    EXPECT_EQ(ui.shownTexts().last(), TaxEngine::negativeDepreciationText());
    EXPECT_EQ(a->cellText(1, 6), QStringLiteral("-333.33"));
    EXPECT_EQ(a->cellText(1, 7), QStringLiteral("10,333.33"));

    // Schedule C checks its month-day-year dates.
    SheetView* c = grid("grdScheduleC");
    clickCell(c, 1, 2);
    // February 30 does not exist. The message shows, yet the text is stored and the cursor still
    // moves on to column 3.
    enter(QStringLiteral("02-30-2015"));
    EXPECT_EQ(ui.shownTexts().last(),
              QStringLiteral("The Date 02-30-2015 is invalid. \r\n\r\nPlease enter a valid date.\n"));
    EXPECT_EQ(stored(Schedule::C, 1, 1, 2), QStringLiteral("02-30-2015"));
    EXPECT_EQ(c->activeCell(), (GridCell{1, 3}));
}

TEST_F(SchedulesScreenTest, F5UnlocksTheAccumulatedDepreciationUntilPressedAgain)
{
    SheetView* a = grid("grdScheduleA");
    typeScheduleARow(1, {"2", "Truck", "07-2014", "20", "10000"});
    EXPECT_TRUE(a->isLocked(1, 6));

    press(Qt::Key_F5);
    // F5 unlocks the whole column, shown by an empty row's cell turning white.
    EXPECT_FALSE(a->isLocked(1, 6));
    EXPECT_EQ(colourOf(a, 5, 6), GridColours::White);
    clickCell(a, 1, 6);
    enter(QStringLiteral("1500"));
    // The typed 1,500 leaves 10,000 − 1,500 = 8,500, in the row and in the footer.
    EXPECT_EQ(a->cellText(1, 6), QStringLiteral("1,500.00"));
    EXPECT_EQ(a->cellText(1, 7), QStringLiteral("8,500.00"));
    EXPECT_EQ(grid("grdScheduleAFooter")->cellText(4, 4), QStringLiteral("8,500.00"));

    press(Qt::Key_F5);
    EXPECT_TRUE(a->isLocked(1, 6));
    EXPECT_EQ(colourOf(a, 5, 6), GridColours::Grey);

    // Another cell of the row computes the column again.
    clickCell(a, 1, 4);
    enter(QStringLiteral("10"));
    // At 10 %, 10,000 × 10 % = 1,000 replaces the typed 1,500, leaving 9,000.
    EXPECT_EQ(a->cellText(1, 6), QStringLiteral("1,000.00"));
    EXPECT_EQ(a->cellText(1, 7), QStringLiteral("9,000.00"));
}

TEST_F(SchedulesScreenTest, ScheduleBTotalDropsTheCentsIntoLineFour)
{
    SheetView* b = grid("grdScheduleB");
    clickCell(b, 1, 1);
    EXPECT_EQ(focused(), QStringLiteral("grdScheduleB"));
    enter(QStringLiteral("Paper"));
    enter(QStringLiteral("Count"));
    enter(QStringLiteral("100.60"));
    EXPECT_EQ(b->activeCell(), (GridCell{2, 1}));
    // Enter after the amount went to the next row's first cell, so two Right presses reach the
    // amount column.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    enter(QStringLiteral("200.70"));
    EXPECT_EQ(grid("grdScheduleBFooter")->cellText(1, 2), QStringLiteral("301.00"));
    EXPECT_EQ(line(Line4, A), QStringLiteral("301"));
    EXPECT_EQ(line(Line4, B), QStringLiteral("301"));
}

TEST_F(SchedulesScreenTest, TabMovesFromScheduleToScheduleAndLeavingKeepsTheEdit)
{
    SheetView* a = grid("grdScheduleA");
    clickCell(a, 3, 2);
    type(QStringLiteral("Open \"edit\""));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("grdScheduleB"));
    // The edit still open when Tab left the grid is stored, with its double quotes turned into
    // single quotes.
    EXPECT_EQ(stored(Schedule::A, 1, 3, 2), QStringLiteral("Open 'edit'"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("grdScheduleC"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("grdScheduleD1"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("grdScheduleD2"));
    // Shift+Tab arrives as Key_Backtab, so the key and the modifier are sent together.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), QStringLiteral("grdScheduleD1"));

    // An edit left open by a click elsewhere is kept too.
    type(QStringLiteral("Copier"));
    clickCell(grid("grdScheduleD2"), 1, 1);
    EXPECT_EQ(stored(Schedule::D1, 1, 1, 1), QStringLiteral("Copier"));
}

TEST_F(SchedulesScreenTest, SpecialInstructionsShowTheirTextReadOnly)
{
    QTest::mouseClick(control<QPushButton>("cmdSpecialInstructions"), Qt::LeftButton);
    auto* instructions = control<SpecialInstructionsWindow>("frmSpecialInst");
    ASSERT_TRUE(instructions->isVisible());
    EXPECT_EQ(instructions->windowTitle(), QStringLiteral("Schedule A Special Instructions Form"));
    const QString shown = instructions->shownText();
    EXPECT_TRUE(shown.startsWith(
        QStringLiteral("The following are important special notes for Schedule A and Schedule B.\n\nNote 1:-----")));
    auto* text = find<QWidget>(instructions, "txtSpecialInstructions");
    text->setFocus();
    type(QStringLiteral("typed"));
    // Typing into the read-only text leaves what it shows unchanged.
    EXPECT_EQ(instructions->shownText(), shown);

    QTest::mouseClick(find<QPushButton>(instructions, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(instructions->isVisible());
}

TEST_F(SchedulesScreenTest, LocationWindowSpinsWithinOneToTenAndOnlyOkSwitches)
{
    LocationWindow* w = openLocationWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Location Form"));
    auto* number = find<QLineEdit>(w, "TxtLocationNo");
    auto* up = find<QToolButton>(w, "UpDown1Up");
    auto* down = find<QToolButton>(w, "UpDown1Down");
    auto* address1 = find<QLineEdit>(w, "txtLocationAddress1");
    EXPECT_EQ(address1->text(), QStringLiteral("                  1/1"));

    // Twelve clicks each way show the number clamped at 10 and at 1. A single digit shows with a
    // leading space.
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(number->text(), QStringLiteral("10"));
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(number->text(), QStringLiteral(" 1"));

    // An address typed for location 2 is there again after spinning away.
    QTest::mouseClick(up, Qt::LeftButton);
    // The address typed for location 2 is stored at once, with double quotes turned into single
    // quotes, and comes back after spinning away and back.
    QTest::keyClicks(address1, QStringLiteral("900 \"F\" St NW"));
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(address1->text(), QString());
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(address1->text(), QStringLiteral("900 'F' St NW"));
    EXPECT_EQ(ConstLocationSchedules(clientReturn.fields().schedules, 2).addressLine(1), address1->text());

    // Spinning to 3 without OK: the grids still edit location 1.
    QTest::mouseClick(up, Qt::LeftButton);
    // Spinning without OK leaves the grids on location 1, so the typed category lands there and
    // the tab keeps its plain title.
    typeScheduleARow(1, {"2"});
    EXPECT_EQ(stored(Schedule::A, 1, 1, 1), QStringLiteral("2"));
    EXPECT_EQ(stored(Schedule::A, 3, 1, 1), QString());
    EXPECT_EQ(window.tabs()->tabText(MainWindow::SchedulesTab), QStringLiteral("Schedules"));

    w = openLocationWindow();
    // Reopened, the window still shows 3. Only OK switches the grids, renames the tab and shows
    // location 3's empty grid.
    EXPECT_EQ(number->text(), QStringLiteral("3"));
    QTest::mouseClick(find<QPushButton>(w, "cmdOKLocation"), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(window.tabs()->tabText(MainWindow::SchedulesTab), QStringLiteral("Schedules - Loc. 3"));
    EXPECT_EQ(window.tabs()->currentIndex(), MainWindow::SchedulesTab);
    EXPECT_EQ(grid("grdScheduleA")->cellText(1, 1), QString());
    typeScheduleARow(1, {"1", "Books", "07-2014", "10", "5000"});
    // 5,000 at 10 % for 12 months: 500 depreciated, 4,500 remaining, while location 1's category
    // stays.
    EXPECT_EQ(stored(Schedule::A, 3, 1, 7), QStringLiteral("4,500.00"));
    EXPECT_EQ(grid("grdScheduleAFooter")->cellText(4, 4), QStringLiteral("4,500.00"));
    EXPECT_EQ(stored(Schedule::A, 1, 1, 1), QStringLiteral("2"));
    EXPECT_EQ(line(Line1, B), QStringLiteral("4,500"));

    // A typed number outside 1 to 10 selects nothing.
    w = openLocationWindow();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("12"));
    QTest::keyClick(number, Qt::Key_Return);
    // The typed 12 is refused and the number stays at 3.
    EXPECT_EQ(number->text(), QStringLiteral("3"));
}

TEST_F(SchedulesScreenTest, AFileWithOnlyLocationThreeAddressedOpensOnLocationOne)
{
    LocationWindow* w = openLocationWindow();
    auto* up = find<QToolButton>(w, "UpDown1Up");
    auto* address1 = find<QLineEdit>(w, "txtLocationAddress1");
    // Clears location 1's address, spins up twice to location 3, addresses it and switches with
    // OK, so the row typed next belongs to location 3.
    address1->selectAll();
    QTest::keyClick(address1, Qt::Key_Delete);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::keyClicks(address1, QStringLiteral("3 Third St"));
    QTest::mouseClick(find<QPushButton>(w, "cmdOKLocation"), Qt::LeftButton);
    typeScheduleARow(1, {"3", "Lathe", "07-2014", "10", "2000"});
    ASSERT_EQ(ConstLocationSchedules(clientReturn.fields().schedules, 1).addressLine(1), QString());

    const QString path = QDir::homePath() + QStringLiteral("/THREE.D16");
    ui.queueSaveFile(path);
    window.command(QStringLiteral("mnuSave"))->trigger();
    // New brings the tab title back to plain Schedules.
    window.command(QStringLiteral("mnuNew"))->trigger();
    EXPECT_EQ(window.tabs()->tabText(MainWindow::SchedulesTab), QStringLiteral("Schedules"));
    ui.queueOpenFile(path);
    window.command(QStringLiteral("mnuOpen"))->trigger();

    EXPECT_EQ(window.tabs()->tabText(MainWindow::SchedulesTab), QStringLiteral("Schedules - Loc. 1"));
    EXPECT_EQ(find<QLineEdit>(w, "TxtLocationNo")->text(), QStringLiteral(" 1"));
    EXPECT_EQ(address1->text(), QStringLiteral("                  1/1"));
    EXPECT_EQ(grid("grdScheduleA")->cellText(1, 1), QString());
    EXPECT_EQ(grid("grdScheduleAFooter")->cellText(4, 2), QString());
    EXPECT_EQ(line(Line3, A), QStringLiteral("2,000"));
    EXPECT_EQ(line(Line3, B), QStringLiteral("1,800"));
}

TEST_F(SchedulesScreenTest, AnAmountOverTheColumnsLimitIsToldAndTheCellKeepsItsValue)
{
    SheetView* c = grid("grdScheduleC");
    clickCell(c, 1, 7);
    enter(QStringLiteral("1234"));
    ASSERT_EQ(stored(Schedule::C, 1, 1, 7), QStringLiteral("1,234"));
    // Amounts above 99,999,999 are refused, even by a cent. The message echoes the typed text, and
    // the cell keeps 1,234.
    const QString range = QStringLiteral("The column takes amounts from -99,999,999 to 99,999,999; ");
    for (const QString& typed : {QStringLiteral("99999999.99"), QStringLiteral("100000000")}) {
        clickCell(c, 1, 7);
        enter(typed);
        EXPECT_EQ(ui.shownTexts().last(), range + typed + QStringLiteral(" was not kept."));
        EXPECT_EQ(stored(Schedule::C, 1, 1, 7), QStringLiteral("1,234"));
    }
    const qsizetype told = ui.shownTexts().size();
    clickCell(c, 1, 7);
    // The limit itself is kept, and no message is shown.
    enter(QStringLiteral("99999999"));
    EXPECT_EQ(stored(Schedule::C, 1, 1, 7), QStringLiteral("99,999,999"));
    EXPECT_EQ(ui.shownTexts().size(), told);
}

TEST_F(SchedulesScreenTest, TheLowestAmountOfAWholeDollarColumnShowsWhole)
{
    const struct {
        const char* grid;
        Schedule schedule;
        int column;
    } columns[] = {{"grdScheduleC", Schedule::C, 3},
                   {"grdScheduleC", Schedule::C, 7},
                   {"grdScheduleD1", Schedule::D1, 3},
                   {"grdScheduleD1", Schedule::D1, 5}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.column);
        SheetView* g = grid(c.grid);
        clickCell(g, 1, c.column);
        enter(QStringLiteral("-99999999"));
        const QString shown = g->model()->index(0, c.column - 1).data().toString();
        ASSERT_EQ(shown, QStringLiteral("-99,999,999"));
        // The room the style leaves for a cell's text, as it paints it.
        const int textMargin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        // Room is the column width, less one pixel for the grid line when it is drawn, less the
        // text margin on each side. The widest value must fit within it.
        const int room = g->columnWidth(c.column - 1) - (g->showGrid() ? 1 : 0) - 2 * textMargin;
        EXPECT_LE(g->fontMetrics().horizontalAdvance(shown), room);
    }
}

TEST_F(SchedulesScreenTest, ARowReadFromAFileShowsAsATypedRow)
{
    SheetView* a = grid("grdScheduleA");
    LocationSchedules location(clientReturn.fields().schedules, 1);
    // Written straight into the store in the form a file holds: a slash in the date and an
    // unformatted rate. reload() makes the grid read them.
    location.setCell(Schedule::A, 1, 3, QStringLiteral("01/2012"));
    location.setCell(Schedule::A, 1, 4, QStringLiteral("10"));
    a->reload();
    typeScheduleARow(2, {"1", "Desk", "01-2014", "10"});
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        // The rate column shows 10.00 for both rows, whether read or typed.
        EXPECT_EQ(a->model()->index(row - 1, 3).data().toString(), QStringLiteral("10.00"));
    }
    // The read date's slash shows as a dash, like the typed row's date.
    EXPECT_EQ(a->model()->index(0, 2).data().toString(), QStringLiteral("01-2012"));
    EXPECT_EQ(a->model()->index(1, 2).data().toString(), QStringLiteral("01-2014"));
    // The file's texts stay as read until the preparer types over them.
    EXPECT_EQ(stored(Schedule::A, 1, 1, 3), QStringLiteral("01/2012"));
    EXPECT_EQ(stored(Schedule::A, 1, 1, 4), QStringLiteral("10"));
}
