/*
 * Drives PrintDialog end to end, printing through a QPrinter set to PDF output in the home folder
 * and checking the written file, the status window's lines, and the messages and file requests
 * recorded by the scripted interaction. sheetsOf runs the same job on a RecordingSurface to get
 * the sheet count a selection should give, and pdfPages counts page objects in the PDF so the two
 * can be compared. EventfulInteraction lets a test act while the job runs, through its
 * processEvents hook. The last fixture builds on MainWindowFixture and checks which screen tag the
 * main window passes to the dialog.
 */
#include "gui/screens/PrintDialog.h"

#include "document/ClientFiles.h"
#include "document/ClientLetters.h"
#include "document/LetterPrinting.h"
#include "gui/screens/PrintPreviewWindow.h"
#include "gui/screens/PrintStatusWindow.h"
#include "gui/widgets/CopiesBox.h"
#include "gui/widgets/WidgetInteraction.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/ReturnFields.h"
#include "print/RecordingSurface.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"
#include "Find.h"
#include "MainWindowFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The user, who may press buttons while the job lets events run.
class EventfulInteraction : public ScriptedInteraction {
public:
    // Called while the job runs; the hook is where a test presses keys or Cancel partway through
    // the job.
    void processEvents() override
    {
        // With no hook set nothing happens, and no events are processed here.
        if (onEvents)
            onEvents();
    }
    std::function<void()> onEvents;
};

// The PDF's sheets, counted from its page objects.
int pdfPages(const QString& path)
{
    QFile file(path);
    // Returns -1 when the file cannot be opened, so a missing PDF never matches a real page count.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead keeps /Pages, the page tree node, out of the count. Reading as Latin-1 turns
    // each byte into exactly one character.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

// A progress sink that never cancels, for running a job outside the dialog.
class NoProgress : public PrintProgress {
public:
    void beginCopy(const QString&, int) override {}
    void printing(const QString&) override {}
    bool cancelRequested() override { return false; }
};

// Status lines for all pages in the job's order; tests compare them after the four header lines.
const QStringList AllPagesLines{QStringLiteral("Printing Page 1"), QStringLiteral("Printing Page 2"),
                                QStringLiteral("Printing Schedules"), QStringLiteral("Printing Payment Voucher")};

class PrintDialogTest : public testing::Test {
protected:
    PrintDialogTest()
    {
        // Every test prints to a Letter-size PDF at pdf, and this name is the one the status
        // window's first line and the letters show.
        clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("Anacostia Hardware"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setOutputFileName(pdf);
    }

    // The dialog as the main window opens it, with the screen in front.
    std::unique_ptr<PrintDialog> open(const char* screenTag = "page1")
    {
        // The screen tag stands for the screen in front, which decides what Current Page prints.
        auto dialog = std::make_unique<PrintDialog>(clientReturn, ui, printer, QString::fromLatin1(screenTag));
        dialog->show();
        return dialog;
    }
    template <typename T> static T* control(const PrintDialog& dialog, const char* name)
    {
        return find<T>(&dialog, name);
    }
    static void click(const PrintDialog& dialog, const char* name)
    {
        QTest::mouseClick(control<QAbstractButton>(dialog, name), Qt::LeftButton);
    }
    static void setCopies(const PrintDialog& dialog, const char* text)
    {
        control<CopiesBox>(dialog, "TxtCopies")->setText(QString::fromLatin1(text));
    }
    static QStringList statusLines(const PrintDialog& dialog)
    {
        // Returns an empty list when no status window was made, as when printing never starts.
        return dialog.statusWindow() ? dialog.statusWindow()->lines() : QStringList();
    }
    // The sheets the job draws for the selection, on a recording surface.
    int sheetsOf(const PrintSelection& selection)
    {
        RecordingSurface surface;
        ScriptedInteraction quiet;
        NoProgress progress;
        // A quiet interaction and a progress that never cancels keep this run out of the test's
        // recorded messages; endDocument is called before pageCount is read.
        RunPrintJob(surface, clientReturn.fields(), selection, quiet, progress);
        surface.endDocument();
        return surface.pageCount();
    }

    EventfulInteraction ui;
    ClientReturn clientReturn;
    QPrinter printer{QPrinter::HighResolution};
    QString pdf = QDir::homePath() + QStringLiteral("/printed.pdf");
};

} // namespace

TEST_F(PrintDialogTest, OptionsEnableAndClearThePageBoxes)
{
    auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print Varno"));
    QList<QCheckBox*> boxes;
    for (const char* name :
         {"ChkPrintPage1", "ChkPrintPage2", "chkPrintSchedules", "chkPrintGeneralNotes", "ChkPrintExtension",
          "Chkprintformletter", "chkPrintBillingLetter", "chkPrintPaymentVoucher"})
        boxes << control<QCheckBox>(*dialog, name);
    // Checks that every page box has the given enabled state, and that the number of ticked boxes
    // matches.
    const auto expectBoxes = [&](bool enabled, int checked, const char* when) {
        int count = 0;
        for (QCheckBox* box : boxes) {
            EXPECT_EQ(box->isEnabled(), enabled) << when << ' ' << qPrintable(box->objectName());
            count += box->isChecked() ? 1 : 0;
        }
        EXPECT_EQ(count, checked) << when;
    };
    auto* notes = control<QCheckBox>(*dialog, "chkIncludeGeneralNotes");
    // At first the page boxes are disabled and clear, while the include-notes box is enabled.
    expectBoxes(false, 0, "at first");
    EXPECT_TRUE(notes->isEnabled());

    click(*dialog, "OptPrintSelectedPages");
    expectBoxes(true, 0, "selected pages");
    click(*dialog, "ChkPrintPage2");
    click(*dialog, "chkPrintPaymentVoucher");
    notes->setChecked(true);
    // Leaving Selected Pages disables and clears the page boxes but keeps include-notes ticked.
    click(*dialog, "OptPrintCurrentPage");
    expectBoxes(false, 0, "current page");
    EXPECT_TRUE(notes->isChecked());

    click(*dialog, "OptPrintSelectedPages");
    click(*dialog, "ChkPrintPage1");
    // All Pages also clears include-notes; going back to Selected Pages enables the boxes again
    // without their earlier ticks.
    click(*dialog, "OptPrintAllPages");
    expectBoxes(false, 0, "all pages");
    EXPECT_TRUE(notes->isEnabled());
    EXPECT_FALSE(notes->isChecked());
    click(*dialog, "OptPrintSelectedPages");
    expectBoxes(true, 0, "selected pages after all pages");
}

TEST_F(PrintDialogTest, CopiesStepUpAndDown)
{
    auto dialog = open();
    auto* copies = control<CopiesBox>(*dialog, "TxtCopies");
    EXPECT_EQ(copies->text(), QStringLiteral("1"));
    // Up and Down step by one. Down from 0 gives " 0" with a leading space and stays there, Down
    // on a negative value gives " 0", Up on a negative value steps by one, an empty box steps up
    // to 1, and 9999 does not go higher.
    const struct {
        const char* text;
        Qt::Key key;
        const char* stepped;
    } cases[] = {
        {"1", Qt::Key_Up, "2"},    {"3", Qt::Key_Down, "2"},   {"1", Qt::Key_Down, "0"},
        {"0", Qt::Key_Down, " 0"}, {"-4", Qt::Key_Down, " 0"}, {" 0", Qt::Key_Up, "1"},
        {"-4", Qt::Key_Up, "-3"},  {"", Qt::Key_Up, "1"},      {"9999", Qt::Key_Up, "9999"},
    };
    for (const auto& c : cases) {
        copies->setText(QString::fromLatin1(c.text));
        QTest::keyClick(copies, c.key);
        EXPECT_EQ(copies->text(), QString::fromLatin1(c.stepped)) << c.text;
    }
    // Letters are refused as they are typed.
    copies->setText(QString());
    copies->setFocus();
    // The letter keystroke is dropped, so only the digit remains.
    QTest::keyClicks(copies, QStringLiteral("2x"));
    EXPECT_EQ(copies->text(), QStringLiteral("2"));
}

TEST_F(PrintDialogTest, AllPagesTwoCopiesPrintCollatedOnThePdfPrinter)
{
    auto dialog = open();
    click(*dialog, "OptPrintAllPages");
    setCopies(*dialog, "2");
    // The file dialog's answer is queued before Print because the job asks for a file name.
    ui.queueSaveFile(pdf);
    click(*dialog, "cmdPrint");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(ui.shownTexts(),
              QStringList(QStringLiteral("The pages were written to the PDF file\n") + pdf + QLatin1Char('.')));
    const PrintSelection selection = dialog->selection();
    EXPECT_EQ(selection.mode, PrintSelection::Mode::AllPages);
    EXPECT_EQ(selection.copies, 2);
    const int sheets = sheetsOf(selection);
    EXPECT_GE(sheets, 8);
    // The PDF holds as many pages as the job draws on a recording surface for the same selection,
    // at least eight for two copies.
    EXPECT_EQ(pdfPages(pdf), sheets);
    // The status shows the client's name, a blank, the last copy's label and a blank, then one
    // line per part printed; the window is hidden at the end.
    EXPECT_EQ(statusLines(*dialog),
              QStringList({QStringLiteral("Anacostia Hardware"), QString(), QStringLiteral("Copy 2"), QString()}) +
                  AllPagesLines);
    EXPECT_FALSE(dialog->statusWindow()->isVisible());
}

TEST_F(PrintDialogTest, SelectedAndCurrentPagesPrintInTheJobsOrder)
{
    {
        auto dialog = open();
        click(*dialog, "OptPrintSelectedPages");
        click(*dialog, "chkPrintPaymentVoucher");
        // The voucher is ticked before page 1, yet page 1 prints first: the order follows the job,
        // not the clicks.
        click(*dialog, "ChkPrintPage1");
        ui.queueSaveFile(pdf);
        click(*dialog, "cmdPrint");
        EXPECT_EQ(statusLines(*dialog).mid(4),
                  QStringList({QStringLiteral("Printing Page 1"), QStringLiteral("Printing Payment Voucher")}));
        EXPECT_EQ(pdfPages(pdf), 2);
    }
    // Current Page with the extension screen in front prints the extension, two sheets.
    auto dialog = open("extension");
    click(*dialog, "OptPrintCurrentPage");
    ui.queueSaveFile(pdf);
    click(*dialog, "cmdPrint");
    EXPECT_EQ(statusLines(*dialog).mid(4), QStringList(QStringLiteral("Printing Extension")));
    EXPECT_EQ(pdfPages(pdf), 2); // the worksheet and the instructions
}

TEST_F(PrintDialogTest, TickedLettersPrintFilledWithTheClientsValues)
{
    ClientLetters letters{clientReturn, ui, QStringLiteral(VARNO_SHIPPED_DIR)};
    // The letters are attached to the return and their defaults loaded from the shipped folder, so
    // the form and billing letters have text to fill.
    letters.attachToReturn();
    letters.loadDefaults();
    PreparerProfile profile;
    profile.setValue(PreparerProfile::Company, QStringLiteral("Ledger & Sons"));
    FakeClock clock;
    auto dialog = open();
    // The letter printer fills values from the profile and the fake clock.
    dialog->setLetterPrinter(clientLetterPrinter(profile, clock));
    click(*dialog, "OptPrintSelectedPages");
    click(*dialog, "Chkprintformletter");
    click(*dialog, "chkPrintBillingLetter");
    ui.queueSaveFile(pdf);
    click(*dialog, "cmdPrint");
    EXPECT_EQ(statusLines(*dialog).mid(4),
              QStringList({QStringLiteral("Printing Form Letter"), QStringLiteral("Printing Billing Letter")}));
    EXPECT_GE(pdfPages(pdf), 2);
    QProcess text;
    // pdftotext pulls the printed text out so the filled values can be found and no placeholder is
    // left.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Anacostia Hardware"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Ledger & Sons"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("<Business Name>"))) << printed.toStdString();
}

TEST_F(PrintDialogTest, EachJobToPdfProposesTheClientsNameAndSaysWhereTheFileWent)
{
    // Setup chose Print to File (PDF) with clientA.pdf for the last client.
    const QString pdfs = QDir::homePath() + QStringLiteral("/pdfs");
    ASSERT_TRUE(QDir().mkpath(pdfs));
    const QString clientA = pdfs + QStringLiteral("/clientA.pdf");
    {
        QFile file(clientA);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("client A");
    }
    // The printer's file name sets the folder proposed for a return never saved.
    printer.setOutputFileName(clientA);
    const auto clientAKept = [&] {
        QFile file(clientA);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "client A";
    };

    // A return never saved: its business name, in the folder last used.
    // Cancelling the name prints nothing and keeps the dialog.
    auto dialog = open();
    click(*dialog, "OptPrintAllPages");
    // A cancelled file request prints nothing: the dialog stays, no status window is made, no
    // message is shown and the old file is untouched.
    ui.queueSaveFile(std::nullopt);
    click(*dialog, "cmdPrint");
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].proposedName, pdfs + QStringLiteral("/Anacostia Hardware.pdf"));
    EXPECT_EQ(ui.fileRequests()[0].filters, QStringList(QStringLiteral("PDF Files (*.pdf)")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->statusWindow(), nullptr);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(clientAKept());

    // A saved client: its file's name, beside it. The file goes where chosen
    // and the user is told where.
    clientReturn.opened(QDir::homePath() + QStringLiteral("/ACME.D16"));
    const QString acme = QDir::homePath() + QStringLiteral("/ACME.pdf");
    // For an opened return the proposed name is the return's file name with .pdf, in the same
    // folder.
    ui.queueSaveFile(acme);
    click(*dialog, "cmdPrint");
    ASSERT_EQ(ui.fileRequests().size(), 2u);
    EXPECT_EQ(ui.fileRequests()[1].proposedName, acme);
    EXPECT_GT(pdfPages(acme), 0);
    // The earlier PDF is still untouched, since the output went to the chosen file.
    EXPECT_TRUE(clientAKept());
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.text,
              QStringLiteral("The pages were written to the PDF file\n") + acme + QLatin1Char('.'));
    EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Print to File (PDF)"));
}

TEST_F(PrintDialogTest, ThePdfDialogAsksBeforeReplacingAFile)
{
    // The program's own file dialog, as the preparer meets it.
    WidgetInteraction widgets;
    clientReturn.opened(QDir::homePath() + QStringLiteral("/ACME.D16"));
    const QString acme = QDir::homePath() + QStringLiteral("/ACME.pdf");
    {
        QFile file(acme);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("last year's");
    }
    PrintDialog dialog(clientReturn, widgets, printer, QStringLiteral("page1"));
    widgets.setParentWidget(&dialog);
    dialog.show();
    click(dialog, "OptPrintAllPages");
    QString proposed;
    QString question;
    // Modal dialogs block click(), so timers do the checks. The first reads the proposed name and
    // accepts, which raises the replace question, and the nested timer answers No.
    QTimer::singleShot(0, &dialog, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(files, nullptr);
        proposed = files->selectedFiles().value(0);
        QTimer::singleShot(0, &dialog, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            question = box->text();
            box->button(QMessageBox::No)->click();
        });
        // Accept goes through QDialog so the replace question comes up; after No the file dialog
        // is still open, and rejecting it ends the print.
        static_cast<QDialog*>(files)->accept();
        EXPECT_TRUE(files->isVisible()); // No keeps the dialog for another name
        files->reject();
    });
    click(dialog, "cmdPrint");
    EXPECT_EQ(proposed, acme);
    EXPECT_TRUE(question.contains(QStringLiteral("already exists"))) << question.toStdString();
    QFile kept(acme);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Answering No keeps the old file's bytes and leaves the print dialog open.
    EXPECT_EQ(kept.readAll(), "last year's");
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PrintDialogTest, CancelDuringPageTwoPrintsTheFirstTwoPages)
{
    auto dialog = open();
    click(*dialog, "OptPrintAllPages");
    // Runs at each processEvents call during the job: Print is disabled, Escape does not close the
    // dialog, and Cancel is clicked once the status shows Page 2 printing.
    ui.onEvents = [&] {
        PrintStatusWindow* status = dialog->statusWindow();
        ASSERT_NE(status, nullptr);
        ASSERT_TRUE(status->isVisible());
        // The dialog takes no second command while the job runs.
        EXPECT_FALSE(control<QPushButton>(*dialog, "cmdPrint")->isEnabled());
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        if (status->lines().endsWith(QStringLiteral("Printing Page 2")))
            QTest::mouseClick(status->cancelButton(), Qt::LeftButton);
    };
    ui.queueSaveFile(pdf);
    click(*dialog, "cmdPrint");
    // Cancelling during page 2 still completes it: the status stops at page 2 and the PDF holds
    // two pages.
    EXPECT_EQ(statusLines(*dialog).mid(4), AllPagesLines.mid(0, 2));
    EXPECT_EQ(pdfPages(pdf), 2);
}

TEST_F(PrintDialogTest, CopiesThatPrintNothing)
{
    // No copies: nothing printed, nothing said.
    for (const char* copies : {"0", " 0", "-2"}) {
        auto dialog = open();
        click(*dialog, "OptPrintAllPages");
        setCopies(*dialog, copies);
        click(*dialog, "cmdPrint");
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << copies;
        EXPECT_FALSE(QFile::exists(pdf)) << copies;
    }
    EXPECT_TRUE(ui.shown().empty());

    // Copies that are not a number: said, and the dialog stays for a fix.
    for (const char* copies : {"", "-", "  "}) {
        auto dialog = open();
        click(*dialog, "OptPrintAllPages");
        setCopies(*dialog, copies);
        click(*dialog, "cmdPrint");
        EXPECT_TRUE(dialog->isVisible()) << copies;
        EXPECT_EQ(dialog->statusWindow(), nullptr);
        EXPECT_FALSE(QFile::exists(pdf)) << copies;
    }
    // Three messages, one per entry: empty text, a lone minus and blanks all count as not a whole
    // number.
    ASSERT_EQ(ui.shown().size(), 3U);
    EXPECT_EQ(ui.shown().back().question.text,
              QStringLiteral("The number of copies must be a whole number. Nothing was printed."));
}

TEST_F(PrintDialogTest, PrintWithNoPageChosenSaysSoAndKeepsTheDialog)
{
    struct Case {
        const char* option; // clicked before Print; none when null
        const char* screenTag;
        const char* said;
    };
    // One case for each way of choosing nothing: no option, Selected Pages with nothing ticked,
    // and Current Page on a screen with no page of its own.
    const Case cases[] = {
        {nullptr, "page1", "Nothing is chosen to print"},
        {"OptPrintSelectedPages", "page1", "No page is ticked under Page Selection"},
        {"OptPrintCurrentPage", "clients", "The screen in front has no page of its own to print"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        // forget() resets what the interaction recorded, so each case's counts below start fresh.
        ui.forget();
        auto dialog = open(c.screenTag);
        if (c.option)
            click(*dialog, c.option);
        // Space on the button presses it the same way a click would.
        QTest::keyClick(control<QPushButton>(*dialog, "cmdPrint"), Qt::Key_Space);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->statusWindow(), nullptr);
        EXPECT_TRUE(ui.fileRequests().empty());
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_TRUE(ui.shown()[0].question.text.startsWith(QString::fromLatin1(c.said)))
            << ui.shown()[0].question.text.toStdString();
        EXPECT_TRUE(ui.shown()[0].question.text.endsWith(QStringLiteral("Nothing was printed.")));

        // Choosing a page then prints it.
        click(*dialog, "OptPrintAllPages");
        ui.queueSaveFile(pdf);
        click(*dialog, "cmdPrint");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_GT(pdfPages(pdf), 0);
        // The PDF is removed so the next case's check that no file exists still holds.
        QFile::remove(pdf);
    }
}

TEST_F(PrintDialogTest, APrinterThatCannotBeOpenedIsToldOnce)
{
    // No printer installed and no PDF file chosen.
    printer.setOutputFileName(QString());
    auto dialog = open();
    click(*dialog, "OptPrintAllPages");
    // With no output file, no file is asked for and one Print Error message is shown; the dialog
    // stays open.
    click(*dialog, "cmdPrint");
    ASSERT_EQ(ui.shown().size(), 1U);
    EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Print Error"));
    EXPECT_TRUE(ui.shown()[0].question.text.startsWith(QStringLiteral("No printer is installed")));
    EXPECT_TRUE(dialog->isVisible());

    // A PDF file that cannot be written: one message naming it, no page
    // reported as printed.
    const QString unwritable = QDir::homePath() + QStringLiteral("/no-such-folder/out.pdf");
    printer.setOutputFileName(unwritable);
    // The chosen path is in a missing folder; the status reaches Page 1, then one message names
    // the path.
    ui.queueSaveFile(unwritable);
    click(*dialog, "cmdPrint");
    ASSERT_EQ(ui.shown().size(), 2U);
    EXPECT_EQ(ui.shown()[1].question.title, QStringLiteral("Print Error"));
    EXPECT_TRUE(ui.shown()[1].question.text.contains(unwritable)) << ui.shown()[1].question.text.toStdString();
    EXPECT_EQ(statusLines(*dialog).mid(4), QStringList(QStringLiteral("Printing Page 1")));
}

TEST_F(PrintDialogTest, PreviewShowsThePagesThePrintPrints)
{
    auto dialog = open();
    click(*dialog, "OptPrintAllPages");
    control<QCheckBox>(*dialog, "chkIncludeGeneralNotes")->setChecked(true);
    int previewed = -1;
    // The preview window is modal, so a timer renders it, records its page count and rejects it.
    QTimer::singleShot(0, dialog.get(), [&] {
        auto* window = dialog->findChild<PrintPreviewWindow*>();
        ASSERT_NE(window, nullptr);
        window->preview()->updatePreview();
        previewed = window->pageCount();
        window->reject();
    });
    dialog->preview();
    // With general notes included, the preview shows exactly the sheets the job draws.
    EXPECT_EQ(previewed, sheetsOf(dialog->selection()));
    EXPECT_FALSE(QFile::exists(pdf)); // closing the preview prints nothing
    EXPECT_TRUE(dialog->isVisible());

    // Accepting the preview prints, to the queued file, a PDF with the previewed page count.
    QTimer::singleShot(0, dialog.get(), [&] { dialog->findChild<PrintPreviewWindow*>()->accept(); });
    ui.queueSaveFile(pdf);
    dialog->preview();
    EXPECT_EQ(pdfPages(pdf), previewed);
}

TEST_F(PrintDialogTest, BatchModePrintsEveryChosenFileIntoOneDocument)
{
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    ClientFiles files(clientReturn, ui, settings, folders);
    QStringList paths;
    for (const char* name : {"Benning Bakery", "Congress Heights Cleaners"}) {
        clientReturn.fields().setText(Field::Page1_txtName, QString::fromLatin1(name));
        // Two client files written from the same return under different names; each path is the
        // name's first seven characters plus .D16.
        paths << QDir::homePath() + QLatin1Char('/') + QString::fromLatin1(name).left(7) + QStringLiteral(".D16");
        ASSERT_TRUE(files.WriteClientFile(paths.back()));
    }
    // The return is cleared so the final check can show that batch printing did not load the files
    // into it.
    clientReturn.MakeNew(ui);

    auto dialog = std::make_unique<PrintDialog>(clientReturn, ui, printer, QStringLiteral("page1"));
    dialog->setBatch({paths, QString()});
    auto* current = control<QRadioButton>(*dialog, "OptPrintCurrentPage");
    // Current Page is checked before show, to prove that showing in batch mode unchecks and
    // disables it; Preview is disabled too.
    current->setChecked(true);
    dialog->show();
    EXPECT_FALSE(current->isEnabled());
    EXPECT_FALSE(current->isChecked());
    EXPECT_FALSE(control<QPushButton>(*dialog, "cmdPreview")->isEnabled());

    QSignalSpy batchWindow(dialog.get(), &PrintDialog::batchWindowWanted);
    click(*dialog, "OptPrintSelectedPages");
    click(*dialog, "ChkPrintPage1");
    // One question for the batch's one PDF, proposing the file printed to
    // last; the PDF goes where it was chosen.
    const QString chosen = QDir::homePath() + QStringLiteral("/batch.pdf");
    ui.queueSaveFile(chosen);
    // One file request for the whole batch, proposing the printer's last file; page 1 of both
    // files goes into the chosen PDF, two pages in all.
    click(*dialog, "cmdPrint");
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].proposedName, pdf);
    EXPECT_EQ(pdfPages(chosen), 2);
    EXPECT_FALSE(QFile::exists(pdf));
    // batchSummary counts both files as done, and the batch window is asked for once.
    ASSERT_TRUE(dialog->batchSummary());
    EXPECT_EQ(dialog->batchSummary()->done, 2);
    EXPECT_EQ(batchWindow.count(), 1);
    // The files were printed from a return of the batch's own.
    EXPECT_TRUE(clientReturn.fields().text(Field::Page1_txtName).isEmpty());

    auto cancelled = std::make_unique<PrintDialog>(clientReturn, ui, printer, QStringLiteral("page1"));
    cancelled->setBatch({paths, QString()});
    QSignalSpy shownAgain(cancelled.get(), &PrintDialog::batchWindowWanted);
    cancelled->show();
    // Cancelling a batch dialog still asks for the batch window and hides the dialog.
    click(*cancelled, "cmdCancel");
    EXPECT_EQ(shownAgain.count(), 1);
    EXPECT_FALSE(cancelled->isVisible());
}

TEST_F(PrintDialogTest, SetupCancelledLeavesThePrinter)
{
    auto dialog = open();
    // Setup is modal: the timer checks its title, checks that it has no copies tab, then closes it
    // without accepting.
    QTimer::singleShot(0, dialog.get(), [] {
        QWidget* setup = QApplication::activeModalWidget();
        ASSERT_NE(setup, nullptr);
        EXPECT_EQ(setup->windowTitle(), QStringLiteral("Print Setup"));
        // The copies and pages are this dialog's own: Setup offers none.
        auto* tabs = setup->findChild<QTabWidget*>(QStringLiteral("tabs"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->indexOf(setup->findChild<QWidget*>(QStringLiteral("copiesTab"))), -1);
        setup->close();
    });
    click(*dialog, "cmdSetup");
    // The printer keeps its PDF format, file name and Letter size.
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), pdf);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_TRUE(dialog->isVisible());
}

namespace {

// Uses the main window fixture to check which screen tag each print command passes to the dialog.
class PrintCommandTest : public MainWindowFixture {
protected:
    // Opens the dialog with `open` and reads the screen tag it was given.
    QString tagOfDialog(const std::function<void()>& open)
    {
        QString tag;
        // The dialog is modal, so a timer reads its tag and rejects it, which lets open() return.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            tag = dialog->selection().currentScreenTag;
            dialog->reject();
        });
        open();
        return tag;
    }
};

} // namespace

TEST_F(PrintCommandTest, CtrlPAndTheToolbarOpenTheDialogForTheScreenInFront)
{
    // Ctrl+P, tbPrint and mnuPrint each pass the tag of the tab in front.
    clickTab(MainWindow::ExtensionsTab);
    EXPECT_EQ(tagOfDialog([] { press(Qt::Key_P, Qt::ControlModifier); }), QStringLiteral("extension"));
    clickTab(MainWindow::NotesTab);
    EXPECT_EQ(tagOfDialog([this] { window.command(QStringLiteral("tbPrint"))->trigger(); }),
              QStringLiteral("general notes"));
    clickTab(MainWindow::SchedulesTab);
    EXPECT_EQ(tagOfDialog([this] { window.command(QStringLiteral("mnuPrint"))->trigger(); }),
              QStringLiteral("schedules"));
}
