/*
 * Tests the assembled main window through MainWindowFixture. The tests cover the menu and toolbar
 * command tables, the enabled state of every command, page 2 copying page 1's name, and the open,
 * close, save and New flows with their window titles. They also cover the recent-file entries and
 * the edit commands on a focused field. Dialog answers and file choices are queued on
 * ScriptedInteraction before the command that asks is triggered. Client files on disk are written
 * through a separate return so the window's own return is not touched.
 */
#include "MainWindowFixture.h"

#include "document/ClientFiles.h"
#include "document/FileCommands.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"
#include "Find.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using Answer = Interaction::Answer;

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    // EXPECT_NE only records a missing action and still returns null, so a caller that
    // dereferences the result must check it first, as the command-table loop does with ASSERT_NE.
    QAction* command(const char* name) const
    {
        QAction* action = window.command(QString::fromLatin1(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    // Client files are placed directly in the home directory.
    QString clientPath(const char* name) const
    {
        return QDir::homePath() + QLatin1Char('/') + QString::fromLatin1(name);
    }

    // Writes a client file holding the business name.
    QString writeClient(const char* fileName, const char* businessName)
    {
        // A separate return with its own silent interaction shares only the settings and folders,
        // so writing neither alters the window's return nor uses up its queued answers.
        ClientReturn other;
        ScriptedInteraction quiet;
        ClientFiles files(other, quiet, settings, folders);
        other.fields().setText(Field::Page1_txtName, QString::fromLatin1(businessName));
        const QString path = clientPath(fileName);
        EXPECT_TRUE(files.WriteClientFile(path));
        return path;
    }

    // Sets the field directly and marks the return changed, bypassing the widgets, so titles and
    // save prompts see a modified return.
    void typeBusinessName(const char* businessName)
    {
        clientReturn.fields().setText(Field::Page1_txtName, QString::fromLatin1(businessName));
        clientReturn.MarkChanged();
    }
};

} // namespace

TEST_F(MainWindowTest, MenusHoldTheCommandTable)
{
    // Edit entries carry their key names inside the caption and have no QAction shortcut, while
    // File and Review entries have real shortcuts. The ampersands are menu mnemonics.
    const struct {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    } commands[] = {
        {"mnuNew", "New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"mnuOpen", "&Open ...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuClose", "&Close", {}},
        {"mnuImportSingleClient", "Single Client", {}},
        {"mnuImportMultipleClients", "Multiple Clients", {}},
        {"mnuSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuSaveAs", "Save &As ...", {}},
        {"mnuPrint", "&Print ...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"mnuBatchPrint", "&Batch Print ...", {}},
        {"mnuExit", "E&xit", {}},
        {"mnuUndo", "&Undo       Ctrl+Z", {}},
        {"mnuCut", "Cu&t          Ctrl+X", {}},
        {"mnuCopy", "&Copy       Ctrl+C", {}},
        {"mnuPaste", "&Paste      Ctrl+V", {}},
        {"mnuClearElapsedTime", "&Clear Time and Billing", {}},
        {"mnuReview", "&Review...", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"mnuPenalties", "Penalties and &Interest...", {}},
        {"mnuPrepareInfo", "&Preparer's Information...", {}},
        {"mnuDefaultDirectories", "Default Direc&tories...", {}},
        {"mnuPreparerLetter", "Preparer...", {}},
        {"mnuBillingLetter", "Billing...", {}},
        {"mnuAbout", "&About", {}},
        {"mnuHomePage", "Brennick &Home Page", {}},
        {"mnuCheckForUpdates", "Check for Updates", {}},
        {"mnuIndex", "&Index", {}},
    };
    for (const auto& c : commands) {
        QAction* action = command(c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(action->shortcut(), c.shortcut) << c.name;
    }
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        menus << menu->text();
    // Top-level menus must appear in exactly this order.
    EXPECT_EQ(menus,
              (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("&Return"),
                           QStringLiteral("&Preferences"), QStringLiteral("&Letters"), QStringLiteral("&Help")}));
}

TEST_F(MainWindowTest, EveryCommandIsEnabled)
{
    int commands = 0;
    for (const QAction* action : window.findChildren<QAction*>()) {
        const QString name = action->objectName();
        // Recent-file entries are hidden until a file is remembered.
        if (!action->isVisible() || (!name.startsWith(QStringLiteral("mnu")) && !name.startsWith(QStringLiteral("tb"))))
            continue;
        ++commands;
        EXPECT_TRUE(action->isEnabled()) << name.toStdString();
    }
    // Requiring more than 30 keeps the filter from passing by matching nothing.
    EXPECT_GT(commands, 30);
}

TEST_F(MainWindowTest, ToolbarHasItsButtonsThenTheClock)
{
    QStringList tips;
    for (QAction* action : window.toolbar()->actions()) {
        // Actions without an icon, such as separators, are skipped, so only the buttons are
        // compared.
        if (!action->icon().isNull())
            tips << action->toolTip();
    }
    EXPECT_EQ(tips, (QStringList{QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Save"),
                                 QStringLiteral("Print"), QStringLiteral("Cut"), QStringLiteral("Copy"),
                                 QStringLiteral("Paste"), QStringLiteral("Undo"), QStringLiteral("Calculator"),
                                 QStringLiteral("Review"), QStringLiteral("Clients")}));
    // With the fake clock, elapsed time starts at 00:00 and billing at $0.00.
    EXPECT_EQ(find<QLabel>(&window, "lblClockTime")->text(), QStringLiteral("00:00"));
    EXPECT_EQ(find<QLabel>(&window, "lblBillings")->text(), QStringLiteral("$0.00"));
}

TEST_F(MainWindowTest, Page2TakesPage1sNameEachTimeItIsShown)
{
    clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("ACME"));
    clientReturn.fields().setText(Field::Page2_txtTaxPayerName, QStringLiteral("Typed on page 2"));
    // Showing page 2 overwrites what was typed there with page 1's name.
    window.tabs()->setCurrentIndex(MainWindow::Page2Tab);
    EXPECT_EQ(clientReturn.fields().text(Field::Page2_txtTaxPayerName), QStringLiteral("ACME"));
}

TEST_F(MainWindowTest, OpenAnsweredNoThenCancelledKeepsTheReturnUnchanged)
{
    typeBusinessName("Old client");
    // Answering No to the save prompt and then cancelling the file choice leaves the name as it
    // was but clears the changed flag.
    ui.queueAnswer(Answer::No);
    ui.queueOpenFile(std::nullopt);
    command("mnuOpen")->trigger();
    EXPECT_EQ(ui.shown().at(0).question.title, QStringLiteral("Save Modifications?"));
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("Old client"));
    EXPECT_FALSE(clientReturn.isChanged());
}

TEST_F(MainWindowTest, OpenReadsTheFileAndListsIt)
{
    const QString path = writeClient("ACME.D16", "ACME");
    ui.queueOpenFile(path);
    command("mnuOpen")->trigger();
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("ACME"));
    // The title names the opened path and "(Unchanged)". Only the first recent entry becomes
    // visible.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VARNO - 2016 using ") + path + QStringLiteral(" (Unchanged)"));
    QAction* first = command("mnuRecentFile1");
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->text(), path);
    EXPECT_FALSE(command("mnuRecentFile2")->isVisible());
}

TEST_F(MainWindowTest, RecentEntryOpensItsFileAndAMissingOneIsReported)
{
    const QString acme = writeClient("ACME.D16", "ACME");
    const QString bolt = writeClient("BOLT.D16", "BOLT");
    ui.queueOpenFile(acme);
    command("mnuOpen")->trigger();
    ui.queueOpenFile(bolt);
    command("mnuOpen")->trigger();
    // The most recently opened file takes entry 1, which pushes the earlier one to entry 2.
    EXPECT_EQ(command("mnuRecentFile2")->text(), acme);

    // Reopening entry 2 moves that file to the front and swaps the two entries.
    command("mnuRecentFile2")->trigger();
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("ACME"));
    EXPECT_EQ(command("mnuRecentFile1")->text(), acme);
    EXPECT_EQ(command("mnuRecentFile2")->text(), bolt);

    QFile::remove(bolt);
    // A deleted file is reported as "File NOT Opened". The list keeps its entry, and the return
    // keeps the path of the file already open.
    command("mnuRecentFile2")->trigger();
    EXPECT_EQ(ui.shown().back().question.title, QStringLiteral("File NOT Opened"));
    EXPECT_EQ(command("mnuRecentFile2")->text(), bolt);
    EXPECT_EQ(clientReturn.filePath(), acme);
}

TEST_F(MainWindowTest, CloseCancelledLeavesEverythingAndCloseEmptiesTheReturn)
{
    const QString path = writeClient("ACME.D16", "ACME");
    ui.queueOpenFile(path);
    command("mnuOpen")->trigger();
    typeBusinessName("ACME changed");
    const QString title = window.windowTitle();

    // Cancel at the close prompt leaves the title, the path and the edit. Answering No then
    // discards the edit and empties the return.
    ui.queueAnswer(Answer::Cancel);
    command("mnuClose")->trigger();
    EXPECT_EQ(window.windowTitle(), title);
    EXPECT_EQ(clientReturn.filePath(), path);
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("ACME changed"));

    ui.queueAnswer(Answer::No);
    command("mnuClose")->trigger();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VARNO - 2016 EMPTY -- NOT SAVED!"));
    EXPECT_EQ(clientReturn.filePath(), QString());
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QString());
}

TEST_F(MainWindowTest, SaveOfANewReturnAsksForAFileAndTheTitleFollows)
{
    typeBusinessName("ACME");
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VARNO - 2016 NEW -- NOT SAVED and HAS CHANGED"));
    const QString path = clientPath("ACME.D16");
    // A return without a path asks for a file name on save. After the save, the title, the path
    // and recent entry 1 all follow the chosen file.
    ui.queueSaveFile(path);
    command("mnuSave")->trigger();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(clientReturn.filePath(), path);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VARNO - 2016 using ") + path + QStringLiteral(" (Unchanged)"));
    EXPECT_EQ(command("mnuRecentFile1")->text(), path);

    typeBusinessName("ACME Corp");
    // With a path now set, the second save queues no file choice and writes to the same path,
    // clearing the changed flag.
    command("mnuSave")->trigger();
    EXPECT_FALSE(clientReturn.isChanged());
}

TEST_F(MainWindowTest, NewAfterALocationWasShownGivesTheTabsTheirPlainCaptions)
{
    // The caption simulates a location having been shown. New restores the plain caption, brings
    // Page 1 to the front and shows the new-return title.
    window.tabs()->setTabText(MainWindow::SchedulesTab, QStringLiteral("Schedules - Loc. 3"));
    window.tabs()->setCurrentIndex(MainWindow::NotesTab);
    command("mnuNew")->trigger();
    EXPECT_EQ(window.tabs()->tabText(MainWindow::SchedulesTab), QStringLiteral("Schedules"));
    EXPECT_EQ(window.tabs()->currentIndex(), MainWindow::Page1Tab);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VARNO - 2016 NEW -- NOT SAVED!"));
}

TEST_F(MainWindowTest, EditCommandsActOnTheFocusedField)
{
    // The edit commands act on the application's focus widget, which needs the window to be
    // active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* name = find<QLineEdit>(&window, "txtName");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("ACME"));
    name->selectAll();
    command("mnuCut")->trigger();
    EXPECT_EQ(name->text(), QString());
    command("mnuPaste")->trigger();
    // Each paste inserts the cut text, and one undo removes only the last paste.
    command("mnuPaste")->trigger();
    EXPECT_EQ(name->text(), QStringLiteral("ACMEACME"));
    command("mnuUndo")->trigger();
    EXPECT_EQ(name->text(), QStringLiteral("ACME"));
}
