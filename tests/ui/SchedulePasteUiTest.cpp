/*
 * Exercises pasting, importing and exporting schedule rows through the full main window, with the
 * Schedules tab opened by the fixture. Text is put on the system clipboard or in a file, and keys
 * and menu commands are sent as a user would send them. Pasted cells are normalised per column:
 * dates to MM-YYYY or MM-DD-YYYY, percents and fractions to rates, dollar signs and quotes
 * dropped. Computed columns, footers and page 2 then refresh. Cells that cannot be read are left
 * empty and listed in the frmPasteProblems window, and a paste that does not fit is refused with
 * one message.
 */
#include "MainWindowFixture.h"

#include "gui/screens/ImportRowsDialog.h"
#include "gui/screens/PasteProblemsWindow.h"
#include "gui/screens/SchedulesScreen.h"
#include "model/ComputationGrid.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class SchedulePasteUiTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The base SetUp builds the window, so the tab click must come after it.
        MainWindowFixture::SetUp();
        clickTab(MainWindow::SchedulesTab);
    }

    // Copies the text as a spreadsheet does, clicks the cell and presses
    // Ctrl+V.
    void pasteAt(const char* gridName, int row, int column, const QString& text)
    {
        // Puts the text on the application's clipboard, where each paste replaces the last.
        QGuiApplication::clipboard()->setText(text);
        clickCell(grid(gridName), row, column);
        press(Qt::Key_V, Qt::ControlModifier);
    }
    QString pageTwo(int row, int column) const
    {
        // Reads the return's stored page 2 grid rather than its widget, so it works whichever tab
        // is shown.
        return clientReturn.fields().grdComputationOfPPT.cell(row, column).toString();
    }
    PasteProblemsWindow* problems() const { return control<PasteProblemsWindow>("frmPasteProblems"); }
};

} // namespace

TEST_F(SchedulePasteUiTest, CtrlVFillsComputedRowsAndEditUndoTakesThemBack)
{
    SheetView* a = grid("grdScheduleA");
    const QString footerBefore = grid("grdScheduleAFooter")->cellText(4, 2);
    const QString lineTwoBefore = pageTwo(ComputationRow::Line2, ComputationColumn::A);
    // Pastes two rows from row 3. 7/1/2014 becomes 07-2014, 20% a rate of 20.00, $10,000.00 a
    // plain amount, Jun-15 06-2015, the fraction 0.1 a rate of 10.00, and the quoted 1,200 a cost.
    // Each row then computes; for example, 10,000 × 20 % × 12/12 = 2,000, leaving 8,000.
    pasteAt("grdScheduleA", 3, 1,
            QStringLiteral("2\tTruck\t7/1/2014\t20%\t$10,000.00\r\n1\tDesk\tJun-15\t0.1\t\"1,200\"\r\n"));
    EXPECT_EQ(a->cellText(3, 3), QStringLiteral("07-2014"));
    EXPECT_EQ(a->cellText(3, 7), QStringLiteral("8,000.00"));
    EXPECT_EQ(a->cellText(4, 4), QStringLiteral("10.00"));
    EXPECT_EQ(a->cellText(4, 7), QStringLiteral("1,190.00"));
    EXPECT_EQ(grid("grdScheduleAFooter")->cellText(4, 2), QStringLiteral("11,200.00"));
    EXPECT_EQ(pageTwo(ComputationRow::Line2, ComputationColumn::A), QStringLiteral("10,000"));
    EXPECT_TRUE(clientReturn.isChanged());
    // A clean paste leaves the problems window hidden and shows no message.
    EXPECT_FALSE(problems()->isVisible());
    EXPECT_TRUE(ui.shown().empty());

    // One undo takes back the whole paste: both rows, the footer and page 2 together.
    window.command(QStringLiteral("mnuUndo"))->trigger();
    EXPECT_EQ(a->cellText(3, 1), QString());
    EXPECT_EQ(a->cellText(4, 7), QString());
    EXPECT_EQ(grid("grdScheduleAFooter")->cellText(4, 2), footerBefore);
    EXPECT_EQ(pageTwo(ComputationRow::Line2, ComputationColumn::A), lineTwoBefore);
}

TEST_F(SchedulePasteUiTest, EditPasteWhileACellIsTypedPastesABlockIntoTheGridAndATextIntoTheCell)
{
    SheetView* b = grid("grdScheduleB");
    clickCell(b, 2, 1);
    type(QStringLiteral("Pap"));
    // A tab-separated block pasted while the editor is open replaces the typed "Pap" and fills
    // rows 2 and 3. The footer shows 100.60 + 200.70 as 301.00, cents dropped.
    QGuiApplication::clipboard()->setText(QStringLiteral("Paper\tCount\t100.60\nToner\t\t200.70\n"));
    window.command(QStringLiteral("mnuPaste"))->trigger();
    EXPECT_EQ(b->cellText(2, 1), QStringLiteral("Paper"));
    EXPECT_EQ(b->cellText(3, 3), QStringLiteral("200.70"));
    EXPECT_EQ(grid("grdScheduleBFooter")->cellText(1, 2), QStringLiteral("301.00"));

    clickCell(b, 5, 1);
    type(QStringLiteral("Ink "));
    // A text with no tabs or line breaks goes into the open editor after "Ink ", and is kept once
    // Return commits it.
    QGuiApplication::clipboard()->setText(QStringLiteral("cartridges"));
    window.command(QStringLiteral("mnuPaste"))->trigger();
    press(Qt::Key_Return);
    EXPECT_EQ(b->cellText(5, 1), QStringLiteral("Ink cartridges"));
}

TEST_F(SchedulePasteUiTest, FiveRowsAtRow198AreRefusedWithWhereTheyFit)
{
    // Only rows 198 to 200 are left in location 1, so just 3 of the 5 rows would fit. The message
    // names the first row of the next location, and nothing at all is pasted.
    pasteAt("grdScheduleA", 198, 1, QStringLiteral("2\tDesk\t07-2014\t10\t100\n").repeated(5));
    ASSERT_EQ(ui.shownTexts().size(), 1);
    EXPECT_TRUE(ui.shownTexts()[0].contains(QStringLiteral("room for 3 rows from row 198")));
    EXPECT_TRUE(ui.shownTexts()[0].contains(QStringLiteral("row 1 of location 2")));
    EXPECT_EQ(grid("grdScheduleA")->cellText(198, 2), QString());
}

TEST_F(SchedulePasteUiTest, UnreadableCellsAreListedAndGoToFindsThem)
{
    // The comma inside the second field stays part of it, since tabs split the cells. abc is not
    // an amount, so that cell stays empty while the rest of the row is kept.
    pasteAt("grdScheduleD1", 2, 1, QStringLiteral("Copier\tLeasing Co, 1 Main St\tabc\t3/1/2015\t$1,200\n"));
    SheetView* d1 = grid("grdScheduleD1");
    EXPECT_EQ(d1->cellText(2, 1), QStringLiteral("Copier"));
    EXPECT_EQ(d1->cellText(2, 3), QString());
    EXPECT_EQ(d1->cellText(2, 4), QStringLiteral("03-01-2015"));
    EXPECT_EQ(d1->cellText(2, 5), QStringLiteral("1,200"));

    PasteProblemsWindow* w = problems();
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->table()->rowCount(), 1);
    EXPECT_EQ(w->table()->item(0, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(w->table()->item(0, 2)->text(), QStringLiteral("abc"));
    EXPECT_EQ(w->table()->item(0, 3)->text(), QStringLiteral("Left empty: not an amount"));

    // Focus goes elsewhere first, so Go To must bring it back to D1 cell (2, 3).
    clickCell(grid("grdScheduleA"), 1, 1);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdGoTo")), Qt::LeftButton);
    EXPECT_EQ(d1->activeCell(), (GridCell{2, 3}));
    EXPECT_TRUE(d1->hasFocus());
    // The window does not hide the cell it went to.
    const QRect cell = d1->visualRect(d1->currentIndex());
    EXPECT_FALSE(w->frameGeometry().intersects(QRect(d1->viewport()->mapToGlobal(cell.topLeft()), cell.size())));
}

// The category cell takes one digit, typed as pasted: a letter neither.
TEST_F(SchedulePasteUiTest, TheCategoryTakesADigitTypedOrPasted)
{
    SheetView* a = grid("grdScheduleA");
    clickCell(a, 5, 1);
    enter(QStringLiteral("a"));
    EXPECT_EQ(a->cellText(5, 1), QString());
    clickCell(a, 5, 1);
    enter(QStringLiteral("3"));
    EXPECT_EQ(a->cellText(5, 1), QStringLiteral("3"));

    // x is refused and listed, while 2.0 is read as category 2.
    pasteAt("grdScheduleA", 6, 1, QStringLiteral("x\tDesk\n2.0\tChair\n"));
    EXPECT_EQ(a->cellText(6, 1), QString());
    EXPECT_EQ(a->cellText(7, 1), QStringLiteral("2"));
    ASSERT_EQ(problems()->table()->rowCount(), 1);
    EXPECT_EQ(problems()->table()->item(0, 3)->text(), QStringLiteral("Left empty: not a category 1, 2 or 3"));

    // A block copied with its header row: the header is left out, as the
    // import leaves it out.
    pasteAt("grdScheduleA", 9, 1,
            QStringLiteral("Cat\tDescription\tAcquired\tRate\tCost\n2\tDesk\t07-2014\t10\t100\n"));
    EXPECT_EQ(a->cellText(9, 1), QStringLiteral("2"));
    EXPECT_EQ(a->cellText(9, 2), QStringLiteral("Desk"));
    EXPECT_EQ(a->cellText(10, 2), QString());
    EXPECT_FALSE(problems()->isVisible());
}

TEST_F(SchedulePasteUiTest, ImportMapsTheFilesColumnsAndShowsTheChosenLocation)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file's columns are out of order and end with a Total row. The header is detected, and
    // the Total row yields no schedule row.
    file.write("Cost,Description,Acquired,Cat,Rate\r\n2500,Copier,3/15/2013,2,20%\r\nTotal,,,,\r\n");
    file.close();
    ui.queueOpenFile(path);
    // The zero timer fires once the event loop runs again, which is while the modal import dialog
    // waits, so it finds that dialog and drives it. An ASSERT in the lambda only leaves the
    // lambda.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ImportRowsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->hasHeader());
        // Lists, for each Schedule A column in order, the file column feeding it: category from 3
        // (Cat), description 1, date 2, rate 4, cost 0, and -1 for the two computed columns.
        EXPECT_EQ(dialog->mapping(), (QList<int>{3, 1, 2, 4, 0, -1, -1}));
        dialog->findChild<QSpinBox*>(QStringLiteral("spnLocation"))->setValue(2);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
    });
    window.command(QStringLiteral("mnuImportScheduleRows"))->trigger();
    // Choosing location 2 in the dialog switches the return and the screen to it.
    EXPECT_EQ(clientReturn.currentLocation(), 2);
    EXPECT_EQ(window.tabs()->currentIndex(), MainWindow::SchedulesTab);
    SheetView* a = grid("grdScheduleA");
    EXPECT_EQ(a->cellText(1, 2), QStringLiteral("Copier"));
    // 2,500 at 20 % from 03-2013 to July 2015 is 28 months: 2,500 × 0.2 × 28/12 = 1,166.67,
    // leaving 1,333.33.
    EXPECT_EQ(a->cellText(1, 6), QStringLiteral("1,166.67"));
    EXPECT_EQ(a->cellText(1, 7), QStringLiteral("1,333.33"));
    EXPECT_EQ(a->cellText(2, 1), QString());
}

TEST_F(SchedulePasteUiTest, ExportWritesTheFilesIntoTheChosenFolder)
{
    pasteAt("grdScheduleB", 1, 1, QStringLiteral("Paper\t\t100.60\n"));
    QTemporaryDir dir;
    ui.queueFolder(dir.path());
    window.command(QStringLiteral("mnuExportSchedules"))->trigger();
    // Only Schedule B of location 1 holds data here, so one file is written, named by location and
    // schedule.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("schedules-location-1-schedule-B.csv")});
    ASSERT_FALSE(ui.shownTexts().isEmpty());
    EXPECT_TRUE(ui.shownTexts().back().startsWith(QStringLiteral("1 file was written")));
}
