// A preparer types the schedules of two locations and an extension request,
// saves the return, opens it again and saves a copy.

#include "MainWindowFixture.h"

#include "engine/ComputationLayout.h"
#include "gui/screens/LocationWindow.h"

#include "../support/FileContents.h"
#include "Find.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Fills the return only through clicks and keys on the main window, as a preparer would.
class SchedulesEndToEndTest : public MainWindowFixture {
protected:
    // Rows typed from their first cell, Enter after each cell.
    void typeRows(const char* gridName, const QList<QStringList>& rows)
    {
        // Enter moves the cursor on, so the whole list is typed from cell (1, 1) in one pass. Each
        // row must list its cells up to the last one, so that Enter lands on the next row's first
        // cell.
        clickCell(grid(gridName), 1, 1);
        for (const QStringList& row : rows) {
            for (const QString& cell : row)
                enter(cell);
        }
    }

    void typeLocation(const QString& tag)
    {
        // The tag keeps each location's texts apart. The double quotes in the lathe text are
        // stored as single quotes.
        typeRows("grdScheduleA", {{"1", tag + " books", "06-2015", "10", "1200"},
                                  {"2", tag + " truck", "07-2014", "20", "10000"},
                                  {"3", tag + " \"lathe\"", "01-2005", "12", "1000"}});
        typeRows("grdScheduleB", {{tag + " paper", "Count", "100.60"}, {"Toner", "", "200.70"}});
        typeRows("grdScheduleC", {{"Desk", "03-15-2010", "900", "05-01-2015", "Sold", "J. Doe, 1 Main St", "100"}});
        typeRows("grdScheduleD1", {{"Copier", "Lease Co, 2 K St", "5000", "01-01-2014", "1200"}});
        typeRows("grdScheduleD2", {{"Forklift", tag + " Owner", "8000", "02-01-2013", "900"}});
    }

    void switchToLocation(int number, const QString& address)
    {
        QTest::mouseClick(control<QPushButton>("cmdLocation"), Qt::LeftButton);
        auto* w = control<LocationWindow>("frmLocation");
        // Clicks up only, so it reaches the number only from a lower selection.
        while (w->state().selectedNumber() < number)
            QTest::mouseClick(find<QToolButton>(w, "UpDown1Up"), Qt::LeftButton);
        // Selecting all first makes the typing replace the address instead of adding to it.
        auto* box = find<QLineEdit>(w, "txtLocationAddress1");
        box->selectAll();
        QTest::keyClicks(box, address);
        QTest::mouseClick(find<QPushButton>(w, "cmdOKLocation"), Qt::LeftButton);
    }
};

} // namespace

TEST_F(SchedulesEndToEndTest, TwoLocationsAndAnExtensionAreSavedAndReadBackUnchanged)
{
    clickTab(MainWindow::SchedulesTab);
    switchToLocation(1, QStringLiteral("100 First St"));
    typeLocation(QStringLiteral("L1"));
    switchToLocation(2, QStringLiteral("200 Second St"));
    EXPECT_EQ(window.tabs()->tabText(MainWindow::SchedulesTab), QStringLiteral("Schedules - Loc. 2"));
    typeLocation(QStringLiteral("L2"));
    EXPECT_TRUE(ui.shownTexts().isEmpty()) << ui.shownTexts().join(QLatin1Char('|')).toStdString();

    clickTab(MainWindow::ExtensionsTab);
    clickCell(grid("grdEstimatedCost"), 1, 3);
    enter(QStringLiteral("150000"));
    QWidget* extension = window.screen(MainWindow::ExtensionsTab);
    auto* name = find<QLineEdit>(extension, "txtName");
    name->setFocus();
    enter(QStringLiteral("ACME Supply"));
    enter(QStringLiteral("1 Main St"));

    const ReturnFields& fields = clientReturn.fields();
    const GridSheet& a = fields.schedules.sheet(Schedule::A);
    // Schedule A stacks 200 rows per location, so location 2 row 3 is sheet row 203. Its 250.00 is
    // 1,000 less the 75 % cap of 750.
    EXPECT_EQ(a.cell(203, 2), QStringLiteral("L2 'lathe'"));
    EXPECT_EQ(a.cell(203, 7), QStringLiteral("250.00"));
    EXPECT_EQ(fields.schedules.scheduleBTotals.cell(2, 1), QStringLiteral("301.00"));
    EXPECT_EQ(fields.grdComputationOfPPT.cell(ComputationRow::Line4, ComputationColumn::A), QStringLiteral("602"));
    // Schedule D2 stacks 30 rows per location, so location 2 row 1 is sheet row 31.
    EXPECT_EQ(fields.schedules.sheet(Schedule::D2).cell(31, 2), QStringLiteral("L2 Owner"));
    EXPECT_EQ(fields.grdEstimatedCost.cell(3, 3), QStringLiteral("5,100"));
    EXPECT_EQ(fields.text(Field::Extension_txtPrincipalDCBusinessAddress), QStringLiteral("1 Main St"));

    const QString path = QDir::homePath() + QStringLiteral("/TWO.D16");
    ui.queueSaveFile(path);
    window.command(QStringLiteral("mnuSave"))->trigger();
    const QByteArray saved = fileBytes(path);
    ASSERT_FALSE(saved.isEmpty());
    // Takes a copy, because fields refers to the live return, which New empties.
    const ReturnFields typed = fields;

    window.command(QStringLiteral("mnuNew"))->trigger();
    EXPECT_EQ(grid("grdScheduleA")->cellText(1, 2), QString());
    ui.queueOpenFile(path);
    window.command(QStringLiteral("mnuOpen"))->trigger();
    EXPECT_TRUE(clientReturn.fields() == typed);
    EXPECT_EQ(grid("grdScheduleA")->cellText(1, 2), QStringLiteral("L1 books"));
    // Location 1's remaining costs after reopening: 1,190 + 8,000 + 250 = 9,440.
    EXPECT_EQ(grid("grdScheduleAFooter")->cellText(4, 4), QStringLiteral("9,440.00"));
    EXPECT_EQ(name->text(), QStringLiteral("ACME Supply"));

    const QString copy = QDir::homePath() + QStringLiteral("/TWO-COPY.D16");
    ui.queueSaveFile(copy);
    window.command(QStringLiteral("mnuSaveAs"))->trigger();
    // Saving the reopened return under another name must produce the same bytes.
    EXPECT_EQ(fileBytes(copy), saved);
}
