/*
 * Drives the batch window in its two modes, print and import of last year's clients, against a
 * temporary folder of client files written in SetUp. Each test opens the window through a menu
 * command of the main window and reaches its widgets by object name. Questions and messages go
 * through `ui`, and the modal print dialog is worked by a zero-delay timer that fires inside the
 * dialog's own event loop. Pending deferred deletes are run by hand so a test can check that
 * closing the window ends the batch.
 */
#include "MainWindowFixture.h"

#include "gui/screens/BatchMessagesWindow.h"
#include "gui/screens/BatchWindow.h"
#include "gui/screens/FilePrintCommand.h"
#include "gui/screens/PrintDialog.h"
#include "gui/widgets/FolderBrowser.h"

#include "../support/PriorYearFiles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using Answer = Interaction::Answer;

namespace {

class BatchWindowTest : public MainWindowFixture {
protected:
    // The mix is deliberate: two files at the top, notes.txt that the "*.D15" pattern leaves out,
    // and two files in subfolders that only a search finds.
    void SetUp() override
    {
        // Last year's clients: two in the folder, one in each of two folders below.
        for (const char* name : {"ACME.D15", "BETA.D15", "notes.txt", "sub/a/DEEP.D15", "sub/b/OTHER.D15"})
            PriorYearFiles::writeClient(path(QString::fromLatin1(name)));
        // The trailing slash matters: currentFolder() is compared against this exact string.
        folders.lastYear = root.path() + QLatin1Char('/');
        // Called last, so the folders and files already exist when the base SetUp runs.
        MainWindowFixture::SetUp();
    }

    QString path(const QString& name) const { return root.filePath(name); }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. Callers assert on the result themselves.
    BatchWindow* open(const char* command)
    {
        window.command(QString::fromLatin1(command))->trigger();
        BatchWindow* batch = window.batchWindow();
        EXPECT_NE(batch, nullptr);
        return batch;
    }
    template <typename T> static T* part(BatchWindow* batch, const char* name)
    {
        // Looks a widget up by object name. A miss is reported with that name before the caller
        // uses the null pointer.
        T* found = batch->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QStringList selected(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                texts << list->item(i)->text();
        return texts;
    }

    // Only a visible window counts, so one that was closed but not yet deleted is skipped.
    static BatchMessagesWindow* messagesWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* list = qobject_cast<BatchMessagesWindow*>(widget); list && list->isVisible())
                return list;
        return nullptr;
    }
    // Counts page objects in the raw PDF. The negative lookahead skips "/Type /Pages", so a
    // five-page file gives 5, not 6. An unreadable file gives -1, which fails any page-count
    // check.
    static int pdfPages(const QString& pdf)
    {
        QFile printed(pdf);
        if (!printed.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
        return static_cast<int>(QString::fromLatin1(printed.readAll()).count(page));
    }
    // Presses Print in the batch window and prints page 1 of every return
    // from the print dialog.
    void printPageOneOfSelected(BatchWindow* batch)
    {
        // The timer is queued before the click. It fires inside the modal dialog's event loop, so
        // activeModalWidget() is the dialog. An ASSERT here only leaves the lambda.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QAbstractButton*>(QStringLiteral("OptPrintSelectedPages"))->click();
            dialog->findChild<QAbstractButton*>(QStringLiteral("ChkPrintPage1"))->click();
            dialog->findChild<QAbstractButton*>(QStringLiteral("cmdPrint"))->click();
        });
        part<QPushButton>(batch, "cmdPrint")->click();
    }

    QTemporaryDir root;
};

} // namespace

TEST_F(BatchWindowTest, EachModeHasItsTypesPatternButtonAndInstructions)
{
    // One row per menu command: the file types offered, the starting pattern, the action button's
    // text and how the instructions start.
    const struct {
        const char* command;
        QStringList types;
        const char* pattern;
        const char* button;
        const char* instructions;
    } modes[] = {
        {"mnuBatchPrint",
         {QStringLiteral("Corporation(*.D16)"), QStringLiteral("All Files(*.*)")},
         "*.D16",
         "&Print",
         "*** Batch Print Instructions ***"},
        {"mnuImportMultipleClients",
         {QStringLiteral("Corporation(*.D15)")},
         "*.D15",
         "Import",
         "*** Import Instructions ***"},
    };
    for (const auto& mode : modes) {
        BatchWindow* batch = open(mode.command);
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->windowTitle(), QStringLiteral("Batch Processing"));
        // Opening either mode starts a batch on the return object. The checks after cmdExit show
        // that closing ends it.
        EXPECT_TRUE(clientReturn.batchRunning());
        auto* types = part<QComboBox>(batch, "cboFileType");
        QStringList entries;
        for (int i = 0; i < types->count(); ++i)
            entries << types->itemText(i);
        EXPECT_EQ(entries, mode.types) << mode.command;
        EXPECT_EQ(part<QLineEdit>(batch, "txtSearchSpec")->text(), QString::fromLatin1(mode.pattern));
        bool found = false;
        for (const QPushButton* button : batch->findChildren<QPushButton*>())
            found |= button->text() == QString::fromLatin1(mode.button);
        EXPECT_TRUE(found) << mode.button;
        EXPECT_TRUE(part<QPlainTextEdit>(batch, "txtInstructions")
                        ->toPlainText()
                        .startsWith(QString::fromLatin1(mode.instructions)));
        part<QPushButton>(batch, "cmdExit")->click();
        // Runs pending deleteLater deletions now, so batchWindow() can be checked for null without
        // returning to an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window.batchWindow(), nullptr);
        EXPECT_FALSE(clientReturn.batchRunning());
    }
    // In print mode "All Files(*.*)" lists every file.
    BatchWindow* batch = open("mnuBatchPrint");
    batch->openFolder(root.path());
    auto* types = part<QComboBox>(batch, "cboFileType");
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to run the window's handler.
    types->setCurrentIndex(1);
    Q_EMIT types->activated(1);
    EXPECT_EQ(part<QLineEdit>(batch, "txtSearchSpec")->text(), QStringLiteral("*.*"));
    // With "*.*" the .txt file is listed too, but the subfolders still are not.
    EXPECT_EQ(batch->listedFiles(),
              (QStringList{QStringLiteral("ACME.D15"), QStringLiteral("BETA.D15"), QStringLiteral("notes.txt")}));
}

TEST_F(BatchWindowTest, BrowsingSearchingSelectingAndTheInformationBox)
{
    BatchWindow* batch = open("mnuImportMultipleClients");
    ASSERT_NE(batch, nullptr);
    // The window starts in last year's default folder.
    EXPECT_EQ(batch->currentFolder(), root.path() + QLatin1Char('/'));
    // notes.txt and the subfolders' files are missing: the pattern and the folder listing leave
    // them out.
    EXPECT_EQ(batch->listedFiles(), (QStringList{QStringLiteral("ACME.D15"), QStringLiteral("BETA.D15")}));

    // Select All before a search selects the file list.
    batch->selectAll();
    EXPECT_EQ(batch->selectedPaths(),
              (QStringList{path(QStringLiteral("ACME.D15")), path(QStringLiteral("BETA.D15"))}));

    // A click shows the client once, with the business address.
    batch->clickFile(1, false);
    auto* information = part<QGroupBox>(batch, "fraInformation");
    EXPECT_FALSE(information->isHidden());
    EXPECT_EQ(part<QLabel>(batch, "lblInformation")->text(),
              QStringLiteral("BETA\nBETA Business St\nWashington, DC 20001"));
    // Showing client details must never raise a question or message.
    EXPECT_TRUE(ui.shown().empty());

    // A folder highlighted but not opened: the first press only opens it.
    batch->folders()->showFolder(path(QStringLiteral("sub")));
    // The first press only opens the highlighted folder, so searched() stays false. The second
    // press searches below it.
    batch->searchOrReset();
    EXPECT_FALSE(batch->searched());
    EXPECT_EQ(batch->currentFolder(), path(QStringLiteral("sub/")));
    batch->searchOrReset();
    ASSERT_TRUE(batch->searched());
    // The expected order, b before a, is the window's own search order, so this also pins that
    // order.
    EXPECT_EQ(batch->foundFiles(),
              (QStringList{path(QStringLiteral("sub/b/OTHER.D15")), path(QStringLiteral("sub/a/DEEP.D15"))}));
    EXPECT_EQ(part<QLabel>(batch, "lblCount")->text(), QStringLiteral("2"));
    // While results are shown, the search button turns into Reset.
    EXPECT_EQ(part<QPushButton>(batch, "cmdSearch")->text(), QStringLiteral("&Reset"));
    EXPECT_EQ(part<QPushButton>(batch, "cmdExit")->text(), QStringLiteral("E&xit"));

    // After a search Select All selects the results; a result shows the mailing address.
    batch->selectAll();
    EXPECT_EQ(batch->selectedPaths(), batch->foundFiles());
    // Row 0 of the results is OTHER. A search result shows the mailing address instead of the
    // business address.
    batch->clickFile(0, true);
    EXPECT_EQ(part<QLabel>(batch, "lblInformation")->text(),
              QStringLiteral("OTHER\nOTHER Mail Box\nArlington, VA 22201"));

    // The third press resets: the results, their count and the information box all clear.
    batch->searchOrReset();
    EXPECT_FALSE(batch->searched());
    EXPECT_TRUE(batch->foundFiles().isEmpty());
    EXPECT_EQ(part<QLabel>(batch, "lblCount")->text(), QStringLiteral("0"));
    EXPECT_TRUE(information->isHidden());
    EXPECT_EQ(part<QPushButton>(batch, "cmdSearch")->text(), QStringLiteral("&Search"));
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(BatchWindowTest, ImportWritesEveryFileToTheDestinationAndEndsTheBatch)
{
    // Together with ACME and BETA this makes three selected files: one imports cleanly, one
    // already exists at the destination, and one cannot be read.
    PriorYearFiles::writeDamaged(path(QStringLiteral("BROKEN.D15")));
    QTemporaryDir destination;
    const QByteArray old = PriorYearFiles::bytes(QStringLiteral("OLD ACME"), false);
    PriorYearFiles::write(destination.filePath(QStringLiteral("ACME.D16")), old);

    BatchWindow* batch = open("mnuImportMultipleClients");
    ASSERT_NE(batch, nullptr);
    bool destinationAsked = false;
    // Replaces the destination dialog with a flag, so the test supplies the folder itself through
    // importInto.
    batch->setDestinationChooser([&] { destinationAsked = true; });
    // With nothing selected, Import only tells so: one message and no destination asked.
    part<QPushButton>(batch, "cmdImport")->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].question.text.startsWith(QStringLiteral("No files are selected.")));
    EXPECT_FALSE(destinationAsked);

    batch->selectAll();
    part<QPushButton>(batch, "cmdImport")->click();
    EXPECT_TRUE(destinationAsked);
    // Once the destination is asked, the batch window hides while the import waits for it.
    EXPECT_TRUE(batch->isHidden());

    // A folder that cannot take the files leaves the destination to choose.
    EXPECT_FALSE(batch->importInto(destination.filePath(QStringLiteral("gone"))));
    ASSERT_EQ(ui.shown().size(), 2u);

    // Answering No to the overwrite question keeps the older ACME.D16.
    ui.queueAnswer(Answer::No); // ACME.D16 exists
    EXPECT_TRUE(batch->importInto(destination.path()));
    const auto& shown = ui.shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].question.text,
              QStringLiteral("File %1/ACME.D16 already exists.\nDo you wish to overwrite it?").arg(destination.path()));
    // The damaged file is listed at the end with the summary, not told on the way.
    BatchMessagesWindow* list = messagesWindow();
    ASSERT_NE(list, nullptr);
    // The summary counts all three outcomes: BETA imported, BROKEN unreadable, ACME kept. Hence "1
    // of 3", one failure and one left as it was.
    EXPECT_TRUE(list->findChild<QLabel*>(QStringLiteral("lblSummary"))
                    ->text()
                    .startsWith(QStringLiteral("1 of 3 files imported into %1/.\n1 could not be read or "
                                               "written.\n1 was left as it was: the file existed.")
                                    .arg(destination.path())));
    ASSERT_EQ(list->table()->rowCount(), 1);
    EXPECT_EQ(list->table()->item(0, 0)->text(), QStringLiteral("BROKEN.D15"));
    EXPECT_TRUE(list->table()->item(0, 2)->text().startsWith(QStringLiteral("The file is either corrupted")));
    list->close();
    QFile kept(destination.filePath(QStringLiteral("ACME.D16")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The refused overwrite left the destination's bytes exactly as written before the import.
    EXPECT_EQ(kept.readAll(), old);
    // Nothing was written for the damaged file.
    EXPECT_EQ(QDir(destination.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("ACME.D16"), QStringLiteral("BETA.D16")}));

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.batchWindow(), nullptr);
    EXPECT_FALSE(clientReturn.batchRunning());
    // The batch import never loads a file into the main window, so the return stays clean and
    // empty.
    EXPECT_FALSE(clientReturn.isChanged());
    EXPECT_TRUE(clientReturn.fields().text(Field::Page1_txtName).isEmpty());
}

TEST_F(BatchWindowTest, PrintPrintsEverySelectedReturnAndComesBack)
{
    // Only these two files match the print mode's "*.D16" pattern. The .D15 files, notes.txt and
    // the PDF are not listed.
    for (const char* name : {"ACME.D16", "BETA.D16"})
        PriorYearFiles::write(path(QString::fromLatin1(name)),
                              PriorYearFiles::bytes(QString::fromLatin1(name).left(4), false));
    const QString pdf = root.filePath(QStringLiteral("batch.pdf"));
    // Points the shared print command's printer at a PDF file in the temporary folder, so printing
    // needs no real printer.
    QPrinter& printer = window.printCommand().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    // A PDF printed earlier, or Setup's file remembered from another day.
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("printed earlier");
    }

    BatchWindow* batch = open("mnuBatchPrint");
    ASSERT_NE(batch, nullptr);
    batch->openFolder(root.path());
    batch->selectAll();

    // Print with nothing chosen says so and asks nothing. The batch asks once
    // where its PDF goes, proposing that file; cancelling prints nothing and
    // keeps the dialog open.
    ui.queueSaveFile(std::nullopt);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QAbstractButton*>(QStringLiteral("cmdPrint"))->click();
        EXPECT_TRUE(dialog->isVisible());
        // The "nothing chosen" case stops before any save dialog is asked.
        EXPECT_TRUE(ui.fileRequests().empty());
        EXPECT_EQ(ui.shownTexts(),
                  QStringList(QStringLiteral("Nothing is chosen to print: choose Print All Pages or Print Selected "
                                             "Pages. Nothing was printed.")));
        dialog->findChild<QAbstractButton*>(QStringLiteral("OptPrintAllPages"))->click();
        dialog->findChild<QAbstractButton*>(QStringLiteral("cmdPrint"))->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"))->click();
    });
    part<QPushButton>(batch, "cmdPrint")->click();
    // Over the whole cancelled run only one save dialog was asked, proposing the printer's file.
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].proposedName, pdf);
    EXPECT_EQ(ui.fileRequests()[0].caption, QStringLiteral("Print to File (PDF)"));
    {
        QFile kept(pdf);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), "printed earlier");
    }

    // This time the save dialog returns the same PDF, so the run writes over the earlier bytes.
    ui.queueSaveFile(pdf);
    bool batchMode = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        batchMode = dialog->batchMode();
        dialog->findChild<QAbstractButton*>(QStringLiteral("OptPrintSelectedPages"))->click();
        dialog->findChild<QAbstractButton*>(QStringLiteral("ChkPrintPage1"))->click();
        dialog->findChild<QAbstractButton*>(QStringLiteral("cmdPrint"))->click();
    });
    part<QPushButton>(batch, "cmdPrint")->click();
    EXPECT_TRUE(batchMode);
    // After a batch print the window stays up and the batch keeps running.
    EXPECT_TRUE(batch->isVisible());
    EXPECT_TRUE(clientReturn.batchRunning());
    // One page 1 for each return.
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Two page objects: page 1 of each of the two returns, in one document.
    EXPECT_EQ(QString::fromLatin1(printed.readAll()).count(page), 2);
    // Each print run asks for the PDF file once: one request for the cancelled run and one for
    // this one.
    EXPECT_EQ(ui.fileRequests().size(), 2u);
}

TEST_F(BatchWindowTest, ABatchImportListsEachFilesWarningsOnceAtTheEndAndOpensTheFile)
{
    PriorYearFiles::write(path(QStringLiteral("WARNS.D15")),
                          PriorYearFiles::bytesWithWarnings(QStringLiteral("WARNS")));
    QTemporaryDir destination;
    BatchWindow* batch = open("mnuImportMultipleClients");
    ASSERT_NE(batch, nullptr);
    // A chooser that does nothing, because the test calls importInto itself.
    batch->setDestinationChooser([] {});
    batch->selectAll();
    part<QPushButton>(batch, "cmdImport")->click();
    ASSERT_TRUE(batch->importInto(destination.path()));

    // Nothing was told on the way: the warnings wait in one list.
    EXPECT_TRUE(ui.shown().empty()) << ui.shownTexts().join(QLatin1Char('|')).toStdString();
    BatchMessagesWindow* list = messagesWindow();
    ASSERT_NE(list, nullptr);
    QTableWidget* table = list->table();
    // Both rows come from WARNS, one per warning, each with its location.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("WARNS.D15"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("Location 1, Schedule A, row 1"));
    EXPECT_TRUE(table->item(0, 2)->text().startsWith(QStringLiteral("The date 13-2014 is invalid")));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("Location 1, Schedule A, row 2"));
    EXPECT_TRUE(table->item(1, 2)->text().startsWith(QStringLiteral("Warning, the accumulated depreciation")));
    EXPECT_TRUE(list->findChild<QLabel*>(QStringLiteral("lblSummary"))
                    ->text()
                    .startsWith(QStringLiteral("3 of 3 files imported")));

    // Open shows the imported file in the main window; the list stays.
    table->selectRow(1);
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("cmdOpen")), Qt::LeftButton);
    EXPECT_EQ(clientReturn.filePath(), destination.filePath(QStringLiteral("WARNS.D16")));
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("WARNS"));
    EXPECT_TRUE(list->isVisible());
    list->close();
}

TEST_F(BatchWindowTest, ABatchPrintLeavesTheUnsavedReturnOnScreenAloneAndEndsWithASummary)
{
    QStringList names;
    for (const char* name : {"ACME", "BETA", "GAMMA", "DELTA", "EPSILON"}) {
        names << QString::fromLatin1(name);
        PriorYearFiles::write(path(names.back() + QStringLiteral(".D16")), PriorYearFiles::bytes(names.back(), false));
    }
    const QString pdf = root.filePath(QStringLiteral("batch.pdf"));
    QPrinter& printer = window.printCommand().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ui.queueSaveFile(pdf);
    // An unsaved return on screen. No answer is queued, so any save question from the batch would
    // fail the test in ui's ask().
    clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("WORK IN HAND"));
    clientReturn.MarkChanged();

    BatchWindow* batch = open("mnuBatchPrint");
    ASSERT_NE(batch, nullptr);
    batch->openFolder(root.path());
    batch->selectAll();
    printPageOneOfSelected(batch);

    // No question per file (none at all: the return on screen is not touched),
    // one document, and the summary.
    EXPECT_EQ(pdfPages(pdf), 5);
    ASSERT_EQ(ui.shown().size(), 1u) << ui.shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.shown()[0].question.text,
              QStringLiteral("5 of 5 returns printed to the PDF file \"%1\": 5 pages.").arg(pdf));
    // Printing read the files without touching the return on screen, which stays edited and marked
    // changed.
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("WORK IN HAND"));
    EXPECT_TRUE(batch->isVisible());
}
