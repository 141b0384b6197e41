/*
 * Tests of the main window's tool commands: the calculator window, the updater check, the help
 * index and search, and the About box with its system information. Commands are reached by object
 * name and triggered. Messages the window raises are read back from ui.shown(). The help test
 * rewrites PATH, so the fixture saves PATH when it is built and restores it in TearDown.
 */
#include "MainWindowFixture.h"

#include "gui/screens/AboutBox.h"
#include "gui/screens/CalculatorWindow.h"
#include "gui/screens/HelpWindow.h"
#include "gui/screens/SystemInfoWindow.h"
#include "gui/screens/ToolCommands.h"
#include "model/Edition.h"
#include "model/Paths.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

class ToolsTest : public MainWindowFixture {
protected:
    // Restores PATH saved before the test body ran, so a rewritten PATH never leaks into later
    // tests.
    void TearDown() override { qputenv("PATH", m_path); }

    void trigger(const char* name) { command(name)->trigger(); }
    QAction* command(const char* name) { return window.command(QString::fromLatin1(name)); }

    QByteArray m_path = qgetenv("PATH");
};

} // namespace

TEST_F(ToolsTest, CalculatorTakesKeysAndClicksAndStartsAfreshEachTime)
{
    window.findChild<QAction*>(QStringLiteral("tbCalculator"))->trigger();
    CalculatorWindow* calculator = window.toolCommands().calculator();
    ASSERT_NE(calculator, nullptr);
    // Focus and key checks below need the calculator to be the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(calculator));
    EXPECT_EQ(calculator->windowTitle(), QStringLiteral("Calculator"));
    EXPECT_EQ(calculator->display(), QStringLiteral("0."));

    QPushButton* equals = calculator->key(QStringLiteral("="));
    QTest::mouseClick(calculator->key(QStringLiteral("7")), Qt::LeftButton);
    // Clicking a digit leaves focus on "=", so typed keys are sent to that button.
    EXPECT_EQ(calculator->focusWidget(), equals);
    // "*" is X, Enter is "=", and a letter or Space does nothing.
    QTest::keyClicks(equals, QStringLiteral("*6a "));
    QTest::keyClick(equals, Qt::Key_Return);
    // 7 × 6 = 42.
    EXPECT_EQ(calculator->display(), QStringLiteral("42"));
    EXPECT_EQ(calculator->focusWidget(), equals);
    // Ctrl+C, which the readout's menu offers, copies the number shown.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(equals, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
    EXPECT_EQ(calculator->display(), QStringLiteral("42"));

    QTest::mouseClick(calculator->key(QStringLiteral("Exit")), Qt::LeftButton);
    // Flushes deferred deletions so the closed calculator is really gone before calculator() is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window.toolCommands().calculator(), nullptr);
    // Showing it again builds a new window, which starts back at "0.".
    EXPECT_EQ(window.toolCommands().showCalculator()->display(), QStringLiteral("0."));
}

TEST_F(ToolsTest, TheCalculatorOpensBesideOrOverTheMainWindowNotAtTheScreensCorner)
{
    // Moving the main window away from the origin means a calculator placed at the screen's corner
    // fails both checks.
    window.move(40, 30);
    trigger("tbCalculator");
    CalculatorWindow* calculator = window.toolCommands().calculator();
    ASSERT_NE(calculator, nullptr);
    const QRect main = window.frameGeometry();
    const QRect placed = calculator->frameGeometry();
    // Beside means no horizontal overlap. Centred allows 4 pixels of Manhattan distance, e.g.
    // centres (300,200) and (302,201) differ by 3.
    const bool beside = placed.left() > main.right() || placed.right() < main.left();
    const bool centred = (placed.center() - main.center()).manhattanLength() <= 4;
    EXPECT_TRUE(beside || centred) << placed.x() << ',' << placed.y();
}

TEST_F(ToolsTest, MissingUpdaterIsToldAndTheWindowStays)
{
    trigger("mnuCheckForUpdates");
    ASSERT_EQ(ui.shown().size(), 1u);
    QString folder = Paths::programFolder();
    // The expected message names the program folder without its final character.
    folder.chop(1);
    EXPECT_EQ(ui.shown()[0].question.text, QStringLiteral("Update.exe not found at ") + folder);
    EXPECT_EQ(ui.shown()[0].question.title, QString());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ToolsTest, HelpIndexFindsTheHelpThroughPathOrTellsItIsMissing)
{
    QTemporaryDir empty;
    // A PATH holding only an empty directory makes the lookup fail: one message and no help
    // window.
    qputenv("PATH", empty.path().toLocal8Bit());
    trigger("mnuIndex");
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].question.text.startsWith(QStringLiteral("The help file varno.html was not found")));
    EXPECT_EQ(window.toolCommands().helpWindow(), nullptr);

    QTemporaryDir shipped;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(VARNO_SHIPPED_DIR "/varno.html"), shipped.filePath(QStringLiteral("varno.html"))));
    // The empty directory is listed first, so the search must go past an entry that lacks the
    // file.
    qputenv("PATH", (empty.path() + QDir::listSeparator() + shipped.path()).toLocal8Bit());
    trigger("mnuIndex");
    HelpWindow* help = window.toolCommands().helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->book().path(), shipped.filePath(QStringLiteral("varno.html")));
    // With no search, every topic is listed.
    EXPECT_EQ(help->listedTitles().size(), help->book().topics().size());

    help->search(QStringLiteral("overwrite"));
    EXPECT_TRUE(help->listedTitles().contains(QStringLiteral("Batch printing and batch import")));
    EXPECT_LT(help->listedTitles().size(), help->book().topics().size());
    help->search(QStringLiteral("nosuchwordanywhere"));
    EXPECT_TRUE(help->listedTitles().isEmpty());
    EXPECT_EQ(help->findChild<QLabel*>(QStringLiteral("lblFound"))->text(),
              QStringLiteral("No topic holds \"nosuchwordanywhere\"."));

    // Opening a topic in the existing window raises no new message, so the count stays at one.
    window.toolCommands().showHelp(QStringLiteral("client-files"));
    EXPECT_EQ(help->shownTopic(), QStringLiteral("client-files"));
    EXPECT_EQ(ui.shown().size(), 1u);
}

TEST_F(ToolsTest, AboutBoxShowsTheProgramAndItsSystemInformation)
{
    // A fixed version makes the expected "Version" label exact.
    QCoreApplication::setApplicationVersion(QStringLiteral("16.6.1"));
    QStringList texts;
    QString info;
    // The About box is modal, so trigger blocks in its event loop. This timer, queued beforehand,
    // runs inside that loop to inspect and close the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("About Varno Extensions"));
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        // Queued before cmdSysInfo is clicked, so it runs inside the nested modal loop of the
        // system information window.
        QTimer::singleShot(0, [&] {
            auto* infoWindow = qobject_cast<SystemInfoWindow*>(QApplication::activeModalWidget());
            ASSERT_NE(infoWindow, nullptr);
            infoWindow->copyToClipboard();
            info = QGuiApplication::clipboard()->text();
            infoWindow->accept();
        });
        box->findChild<QPushButton*>(QStringLiteral("cmdSysInfo"))->click();
        box->accept();
    });
    trigger("mnuAbout");
    // value() returns an empty string for a missing index, so a short label list fails the check
    // rather than crashing.
    EXPECT_EQ(texts.value(0), Edition::applicationTitle());
    EXPECT_EQ(texts.value(1), QStringLiteral("Version 16.6.1"));
    EXPECT_TRUE(texts.contains(Edition::makerEmail()));
    EXPECT_TRUE(info.contains(QStringLiteral("Qt version: ") + QString::fromLatin1(qVersion()))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Settings file: ") + settings.path())) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Printers: "))) << info.toStdString();
}
