/*
 * Runs the program's startup against a scripted interaction and checks the second-copy question,
 * the splash sequence, the main window it opens and the preparer settings it reads. `startVarno`
 * returns a session, or null when the user declines an additional copy. The session owns the
 * window, the profile, the folders and the client return. `quickStart` removes the farewell wait
 * and can record every splash change, so a whole startup runs in a test without delay.
 */
#include "gui/shell/Startup.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SplashScreen.h"
#include "io/SettingsFile.h"
#include "model/Edition.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTabWidget>

using Answer = Interaction::Answer;

namespace {

StartupOptions quickStart(QStringList* splashLog = nullptr)
{
    StartupOptions options;
    // A zero wait means the final splash message does not hold up the test.
    options.farewellWait = std::chrono::milliseconds(0);
    if (splashLog) {
        // Each splash change is logged as "line1|line2|progress", which is the format the expected
        // list is written in.
        options.splashChanged = [splashLog](const SplashScreen& s) {
            *splashLog << s.messageLine1() + QLatin1Char('|') + s.messageLine2() + QLatin1Char('|') +
                              QString::number(s.progress());
        };
    }
    return options;
}

QString settingsFolder()
{
    return QFileInfo(SettingsFile::locate()).absolutePath();
}

} // namespace

TEST(Startup, SecondCopyAnsweredNoTouchesNothing)
{
    ScriptedInteraction ui;
    ui.queueAnswer(Answer::No);
    // The second argument true makes startup ask about an additional copy first; the queued No
    // ends it with no session.
    EXPECT_EQ(startVarno(ui, true, quickStart()), nullptr);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.text,
              QStringLiteral("A copy of this program is already running and can be selected from the taskbar.  "
                             "Choose YES to start an additional copy."));
    EXPECT_EQ(ui.shown()[0].question.buttons, Interaction::Buttons::YesNo);
    EXPECT_EQ(ui.shown()[0].question.icon, Interaction::Icon::None);
    // Declining leaves no settings file and no data file behind.
    EXPECT_FALSE(QFileInfo::exists(SettingsFile::locate()));
    EXPECT_FALSE(QFileInfo::exists(settingsFolder() + QStringLiteral("/VARNO16.int")));
}

TEST(Startup, ShowsTheSplashStepsThenTheMainWindowOnPage1)
{
    ScriptedInteraction ui;
    ui.queueAnswer(Answer::Yes);
    QStringList splash;
    const auto session = startVarno(ui, true, quickStart(&splash));
    ASSERT_NE(session, nullptr);

    // Progress moves in steps of 25 as each part loads, and each step first clears the message and
    // then names the part.
    EXPECT_EQ(splash, (QStringList{
                          QStringLiteral("||0"),
                          QStringLiteral("Loading Extensions||0"),
                          QStringLiteral("||25"),
                          QStringLiteral("Loading Location||25"),
                          QStringLiteral("||25"),
                          QStringLiteral("Loading General Notes||25"),
                          QStringLiteral("||50"),
                          QStringLiteral("Loading Page 2||50"),
                          QStringLiteral("||75"),
                          QStringLiteral("Loading Page 1||75"),
                          QStringLiteral("||100"),
                          QStringLiteral("|Thanks for waiting.|100"),
                          QStringLiteral("P.S., Thanks for choosing Brennick, Inc!|Thanks for waiting.|100"),
                      }));

    MainWindow& window = *session->window;
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("2016 Varno Return"));
    // The window system appends an application display name, once one is
    // set, after every title: none may be set. Unset, it follows the name.
    const QString name = QCoreApplication::applicationName();
    // Setting only the application name changes the display name, which shows that no display name
    // of its own has been set.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(window.size(), QSize(640, 480));
    QStringList captions;
    for (int i = 0; i < window.tabs()->count(); ++i)
        captions << window.tabs()->tabText(i);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Schedules"),
                                     QStringLiteral("Preparation Notes"), QStringLiteral("Extensions")}));
    EXPECT_EQ(window.tabs()->currentIndex(), 0);
    EXPECT_TRUE(QFileInfo::exists(settingsFolder() + QStringLiteral("/VARNO16.int")));
    // Opening a fresh session leaves the client return marked unchanged.
    EXPECT_FALSE(session->clientReturn.isChanged());
}

TEST(Startup, ReadsTheProfileAndFoldersOfThisYear)
{
    SettingsFile settings(SettingsFile::locate());
    // Only the prior-year section holds a preparer name, so startup must carry it over.
    settings.WriteSetting(QStringLiteral("VARNO2015"), QStringLiteral("PREPARER"), QStringLiteral("Ann Lee"));
    settings.WriteSetting(QStringLiteral("DEFAULTDIRECTORIES2015"), QStringLiteral("THISYEAR"),
                          QStringLiteral("/c/2015/"));

    ScriptedInteraction ui;
    // With false, no copy question is asked and nothing needs queueing.
    auto first = startVarno(ui, false, quickStart());
    EXPECT_EQ(first->profile.value(PreparerProfile::Name), QStringLiteral("Ann Lee"));
    EXPECT_EQ(first->folders.lastYear, QStringLiteral("/c/2015/"));
    // This-year folder falls back to Documents under the home folder when no current entry exists.
    EXPECT_EQ(first->folders.thisYear, QDir::homePath() + QStringLiteral("/Documents/"));
    // The client folder exists before any dialog opens in it.
    EXPECT_TRUE(QFileInfo(first->folders.thisYear).isDir());
    // Ends the first session before the second starts.
    first.reset();

    // A current-year name is preferred over the prior year's.
    settings.WriteSetting(QStringLiteral("VARNO2016"), QStringLiteral("PREPARER"), QStringLiteral("Bo Park"));
    settings.WriteSetting(QStringLiteral("VARNO2015"), QStringLiteral("COMPANY"), QStringLiteral("Not carried"));
    const auto second = startVarno(ui, false, quickStart());
    EXPECT_EQ(second->profile.value(PreparerProfile::Name), QStringLiteral("Bo Park"));
    // Once a current-year section exists, prior-year values such as the company are not carried
    // over.
    EXPECT_EQ(second->profile.value(PreparerProfile::Company), QString());
}
