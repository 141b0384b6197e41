/*
 * Drives the main window as a user would to check the review of a return. Each test plants faults
 * in the open return's fields, then opens the review, penalties or print dialog. It then checks
 * which tab, control or grid cell ends up with the focus, and which findings the review lists.
 * Fields are never reset inside a test, so every later step sees the faults planted before it. One
 * test writes last year's and this year's client files to a temporary folder. It checks that the
 * comparison with last year follows the return's own findings under a heading.
 */
#include "gui/screens/ReviewWindow.h"
#include "engine/LocationSchedules.h"
#include "engine/ScheduleARow.h"
#include "gui/screens/LocationWindow.h"
#include "gui/screens/PenaltiesWindow.h"
#include "gui/screens/PrintDialog.h"
#include "gui/screens/SchedulesScreen.h"
#include "gui/widgets/MaskedEdit.h"
#include "model/ComputationGrid.h"

#include "../support/PriorYearFiles.h"
#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>

namespace {

// Uses the main window, the client return, the scripted answers and the clock that
// MainWindowFixture provides; the helpers below go through the same clicks a user makes.
class ReviewWindowTest : public MainWindowFixture {
protected:
    ReturnFields& fields() { return clientReturn.fields(); }

    // Opens the review from the toolbar, clicks the finding of `rule` in
    // the list and then "Go to".
    void goToFinding(ReturnReview::Rule rule)
    {
        // An ASSERT that fails in this void helper ends only the helper, not the calling test, so
        // the caller's later expectations still run and report what follows from it.
        window.command(QStringLiteral("tbReview"))->trigger();
        ReviewWindow* review = window.reviewWindow();
        ASSERT_TRUE(review->isVisible());
        const auto& findings = review->findings();
        // The list row that is clicked is the finding's index in findings(), so this relies on the
        // list showing the findings in that same order, one row each.
        const auto found = std::find_if(findings.begin(), findings.end(),
                                        [rule](const ReturnReview::Finding& f) { return f.rule == rule; });
        ASSERT_NE(found, findings.end()) << ReturnReview::ruleName(rule).toStdString();
        QTableWidget* list = review->list();
        QTableWidgetItem* item = list->item(static_cast<int>(found - findings.begin()), 1);
        // Scrolling first keeps visualItemRect inside the viewport; a click at the centre of an
        // off-screen item would land on some other row or on nothing.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QTest::mouseClick(review->findChild<QPushButton*>(QStringLiteral("cmdGoTo")), Qt::LeftButton);
    }

    // Focus can move only after queued events run, so this polls for up to 2000 ms instead of
    // checking once right after the click.
    static bool focusLandsOn(const QString& name)
    {
        return QTest::qWaitFor([&name] { return focused() == name; }, 2000);
    }
};

} // namespace

TEST_F(ReviewWindowTest, GoToShowsTheScreenAndFocusesTheFieldOrCell)
{
    // fault plants what makes the rule fire; it is left empty where a blank return already
    // triggers the rule. A row of 0 means only the focused control is checked, not a grid cell.
    struct Case {
        const char* name;
        ReturnReview::Rule rule;
        std::function<void(ReturnFields&)> fault;
        MainWindow::Tab tab;
        const char* control;
        int row;
        int column;
    };
    const Case cases[] = {
        {"business name", ReturnReview::Rule::BusinessNameMissing, [](ReturnFields&) {}, MainWindow::Page1Tab,
         "txtName", 0, 0},
        {"signature title", ReturnReview::Rule::SignatureTitleMissing, [](ReturnFields&) {}, MainWindow::Page2Tab,
         "txtTitle", 0, 0},
        {"line 15", ReturnReview::Rule::AmountPaidDiffers,
         [](ReturnFields& f) {
             f.grdComputationOfPPT.setCell(ComputationRow::Line14, ComputationColumn::B, QStringLiteral("340"));
         },
         MainWindow::Page2Tab, "grdComputationOfPPT", ComputationRow::Line15, ComputationColumn::B},
        {"Schedule A row of location 2", ReturnReview::Rule::ScheduleARowNotComputed,
         [](ReturnFields& f) {
             // Column 5 of row 5 on location 2 is edited, but the case expects the cursor in
             // column 3 of that row on location 2's grid.
             LocationSchedules(f.schedules, 2).setCell(Schedule::A, 5, 5, QStringLiteral("500.00"));
         },
         MainWindow::SchedulesTab, "grdScheduleA", 5, 3},
        // Column 6 lies outside the columns Schedule A's cursor keeps on focus.
        {"accumulated depreciation typed over", ReturnReview::Rule::ScheduleADepreciationTypedOver,
         [](ReturnFields& f) {
             const LocationSchedules one(f.schedules, 1);
             // Row 7 of location 1 gets every column from 1 to 7, including the 99.00 typed into
             // column 6, and the case expects the cursor to stay on column 6.
             for (const auto& [column, text] :
                  {std::pair{1, "2"}, std::pair{3, "06-2015"}, std::pair{4, "10.00"}, std::pair{5, "1,200.00"},
                   std::pair{6, "99.00"}, std::pair{7, "1,101.00"}})
                 one.setCell(Schedule::A, 7, column, QString::fromLatin1(text));
         },
         MainWindow::SchedulesTab, "grdScheduleA", 7, 6},
        {"extension worksheet", ReturnReview::Rule::ExtensionLine1Differs,
         [](ReturnFields& f) {
             f.grdEstimatedCost.setCell(1, 3, QStringLiteral("1,000"));
             f.grdComputationOfPPT.setCell(ComputationRow::Line8, ComputationColumn::B, QStringLiteral("2,000"));
         },
         MainWindow::ExtensionsTab, "grdEstimatedCost", 1, 3},
        {"extension copy", ReturnReview::Rule::ExtensionCopyToAttach,
         [](ReturnFields& f) { f.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/20/2015")); },
         MainWindow::NotesTab, "mskDateOfExtensionRequest", 0, 0},
    };
    // Faults pile up across the cases, so each later finding is searched for among all the earlier
    // ones too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault(fields());
        goToFinding(c.rule);
        EXPECT_EQ(window.tabs()->currentIndex(), c.tab);
        EXPECT_TRUE(focusLandsOn(QString::fromLatin1(c.control))) << focused().toStdString();
        if (c.row > 0) {
            const GridCell active = grid(c.control)->activeCell();
            EXPECT_EQ(active.row, c.row);
            EXPECT_EQ(active.column, c.column);
        }
    }
    // The location-2 case moved the schedules to location 2; the later depreciation case, on
    // location 1, moved them back, so the window ends on location 1.
    EXPECT_EQ(clientReturn.currentLocation(), 1);
    EXPECT_EQ(window.tabs()->tabText(MainWindow::SchedulesTab), QStringLiteral("Schedules - Loc. 1"));
}

TEST_F(ReviewWindowTest, GoToAnAddressOpensTheLocationWindowOnThatLocation)
{
    // Location 3 gets a Schedule B row but no address, which is the finding that "Go to" must open
    // the location window for.
    LocationSchedules(fields().schedules, 3).setCell(Schedule::B, 1, 1, QStringLiteral("Paper"));
    goToFinding(ReturnReview::Rule::LocationRowsWithoutAddress);
    LocationWindow* locations = control<SchedulesScreen>("frmSchedules")->locationWindow();
    EXPECT_TRUE(locations->isVisible());
    EXPECT_EQ(locations->state().selectedNumber(), 3);
    EXPECT_TRUE(QTest::qWaitFor([] { return focused() == QStringLiteral("txtLocationAddress1"); }, 2000))
        << focused().toStdString();

    // A new return in its place: the open review lists the new return's findings.
    ASSERT_TRUE(clientReturn.MakeNew(ui));
    for (const auto& f : window.reviewWindow()->findings())
        EXPECT_NE(f.rule, ReturnReview::Rule::LocationRowsWithoutAddress);
}

// At its first opening, as after "Review Again", every finding's row is as
// high as its whole sentence needs in the width the list gives it.
TEST_F(ReviewWindowTest, TheFirstOpeningShowsEveryFindingWhole)
{
    // Together with the blank return's own findings, these two faults give the list more than
    // three rows, which the assertion below requires.
    fields().setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/20/2015"));
    LocationSchedules(fields().schedules, 2).setCell(Schedule::A, 5, 5, QStringLiteral("-500.00"));
    window.command(QStringLiteral("tbReview"))->trigger();
    ReviewWindow* review = window.reviewWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(review));
    QTableWidget* list = review->list();
    ASSERT_GT(list->rowCount(), 3);
    // Gives the exposed window time to finish laying out its rows before their heights are read.
    QTest::qWait(200);
    QList<int> shown;
    for (int row = 0; row < list->rowCount(); ++row)
        shown << list->rowHeight(row);
    // "Review Again" lays the rows out for the list's width as it is.
    QTest::mouseClick(review->findChild<QPushButton*>(QStringLiteral("cmdReviewAgain")), Qt::LeftButton);
    // No row may grow after "Review Again", so the first opening must already have been tall
    // enough for each sentence.
    for (int row = 0; row < list->rowCount(); ++row)
        EXPECT_GE(shown[row], list->rowHeight(row)) << list->item(row, 2)->text().toStdString();
}

TEST_F(ReviewWindowTest, PenaltiesFillLines12And13AndTheTotalsFollow)
{
    // Fixing the clock makes the filing date shown in the penalties window 08/31/2015, and the
    // penalties computed from it repeatable.
    clock.set(QDateTime(QDate(2015, 8, 31), QTime(10, 0)));
    clickTab(MainWindow::Page2Tab);
    clickCell(grid("grdComputationOfPPT"), ComputationRow::Line1, ComputationColumn::B);
    enter(QStringLiteral("254412"));
    window.command(QStringLiteral("mnuPenalties"))->trigger();
    PenaltiesWindow* penalties = window.penaltiesWindow();
    ASSERT_TRUE(penalties->isVisible());
    EXPECT_EQ(penalties->findChild<MaskedEdit*>(QStringLiteral("dtFiled"))->value(), QStringLiteral("08/31/2015"));
    EXPECT_EQ(penalties->findChild<QTableWidget*>(QStringLiteral("tblMonths"))->rowCount(), 1);
    EXPECT_EQ(penalties->findChild<QTableWidget*>(QStringLiteral("tblInterest"))->item(0, 2)->text(),
              QStringLiteral("31"));
    QTest::mouseClick(penalties->findChild<QPushButton*>(QStringLiteral("cmdFill")), Qt::LeftButton);

    EXPECT_EQ(window.tabs()->currentIndex(), MainWindow::Page2Tab);
    SheetView* computation = grid("grdComputationOfPPT");
    EXPECT_TRUE(focusLandsOn(QStringLiteral("grdComputationOfPPT")));
    EXPECT_EQ(computation->activeCell().row, ComputationRow::Line12);
    EXPECT_EQ(computation->cellText(ComputationRow::Line12, ComputationColumn::B), QStringLiteral("100"));
    EXPECT_EQ(computation->cellText(ComputationRow::Line13, ComputationColumn::B), QStringLiteral("9"));
    EXPECT_EQ(computation->cellText(ComputationRow::Line16, ComputationColumn::B), QStringLiteral("1,109"));
    // Filling the lines counts as an edit, so the return is marked changed.
    EXPECT_TRUE(clientReturn.isChanged());

    // The review no longer asks for them.
    window.showReview();
    for (const auto& f : window.reviewWindow()->findings())
        EXPECT_NE(f.rule, ReturnReview::Rule::LatePenaltiesMissing);
}

TEST_F(ReviewWindowTest, PrintingWithErrorsAsksOnceAndTheDialogOffersTheReview)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir::homePath() + QStringLiteral("/reviewed.pdf"));
    int reviews = 0;
    // The first callback counts how often the review is asked for; the second reports 2 errors,
    // which is the count the question below quotes.
    const PrintDialog::Review review{[&reviews] { ++reviews; }, [] { return qsizetype{2}; }};
    const auto click = [](PrintDialog& dialog, const char* name) {
        QTest::mouseClick(dialog.findChild<QAbstractButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    };

    PrintDialog dialog(clientReturn, ui, printer, QStringLiteral("page1"));
    dialog.setReview(review);
    dialog.show();
    click(dialog, "OptPrintAllPages");
    // The answer is queued before the click because the question is asked during the click and
    // takes its answer from the queue.
    ui.queueAnswer(Interaction::Answer::No);
    click(dialog, "cmdPrint");
    // Answering No stops the print, so there is only the question, the dialog stays open and no
    // status window exists.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.text,
              QStringLiteral("The review found 2 errors on this return: the tax office may reject it or assess it "
                             "wrongly. \"Review...\" lists them.\n\nPrint anyway?"));
    EXPECT_EQ(ui.shown()[0].question.defaultAnswer, Interaction::Answer::No);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.statusWindow(), nullptr);

    ui.queueAnswer(Interaction::Answer::Yes);
    // This second print goes ahead, so the save-file request takes the printer's output name from
    // the queue.
    ui.queueSaveFile(printer.outputFileName());
    click(dialog, "cmdPrint");
    EXPECT_EQ(ui.shown().size(), 3u); // the question, and where the PDF went
    EXPECT_NE(dialog.statusWindow(), nullptr);
    EXPECT_TRUE(QFileInfo(printer.outputFileName()).size() > 0);

    PrintDialog again(clientReturn, ui, printer, QStringLiteral("page1"));
    again.setReview(review);
    again.show();
    // "Review..." calls the review callback once and closes the dialog.
    click(again, "cmdReview");
    EXPECT_EQ(reviews, 1);
    EXPECT_FALSE(again.isVisible());
}

// Last year's file of the client in last year's folder: the review lists the
// comparison after the return's findings under its heading, and "Go to" on
// one of its findings shows the row of Schedule A it names.
TEST_F(ReviewWindowTest, ComparedWithLastYearFollowsUnderItsHeading)
{
    QTemporaryDir dir;
    // Last year's row 3 of Schedule A is filled, while this year's file is written without it, so
    // the comparison reports a row missing.
    ReturnFields before = PriorYearFiles::client(QStringLiteral("ACME"));
    const LocationSchedules schedules(before.schedules, 1);
    schedules.setAddressLine(AddressLine1, QStringLiteral("100 Main St NW"));
    for (const auto& [column, text] :
         {std::pair{ScheduleAColumn::Category, "2"}, std::pair{ScheduleAColumn::TypeOfProperty, "Desk"},
          std::pair{ScheduleAColumn::DateAcquired, "06-2013"}, std::pair{ScheduleAColumn::Rate, "10"},
          std::pair{ScheduleAColumn::OriginalCost, "1,200.00"}})
        schedules.setCell(Schedule::A, 3, column, QString::fromLatin1(text));
    PriorYearFiles::write(dir.filePath(QStringLiteral("2015/ACME.D15")), PriorYearFiles::priorYearBytes(before));
    const QString thisYear = dir.filePath(QStringLiteral("2016/ACME.D16"));
    PriorYearFiles::write(thisYear, clientFileBytes(PriorYearFiles::client(QStringLiteral("ACME"))));
    // Pointing the last-year folder at 2015 lets opening the 2016 file find ACME.D15 beside it.
    folders.lastYear = dir.filePath(QStringLiteral("2015"));
    ui.queueOpenFile(thisYear);
    window.command(QStringLiteral("mnuOpen"))->trigger();
    ASSERT_EQ(clientReturn.filePath(), thisYear);

    window.command(QStringLiteral("tbReview"))->trigger();
    ReviewWindow* review = window.reviewWindow();
    const auto& findings = review->findings();
    const auto section = std::find_if(findings.begin(), findings.end(), [](const ReturnReview::Finding& f) {
        return f.section == ReturnReview::Section::ComparedWithLastYear;
    });
    ASSERT_NE(section, findings.end());
    EXPECT_EQ(section->rule, ReturnReview::Rule::LastYearRowMissing);
    // The heading takes the list row at the index of the section's first finding, so that
    // finding's sentence appears one row lower.
    const int heading = static_cast<int>(section - findings.begin());
    EXPECT_TRUE(review->list()->item(heading, 0)->text().startsWith(QStringLiteral("Compared with last year (")));
    EXPECT_EQ(review->list()->item(heading + 1, 2)->text(), section->sentence);

    // goTo takes a list row: the heading row leaves the window on Page 1, while the row below it
    // shows Schedule A.
    review->goTo(heading);
    EXPECT_EQ(window.tabs()->currentIndex(), MainWindow::Page1Tab);
    review->goTo(heading + 1);
    EXPECT_EQ(window.tabs()->currentIndex(), MainWindow::SchedulesTab);
}
