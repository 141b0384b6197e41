/*
 * Drives the default-directories dialog against a settings file that holds this year's and last
 * year's folders. The fixture writes both values, loads them into the folders object and shows the
 * dialog. Each test then types into the boxes or browses for them, closes with a button, and
 * checks the boxes, the settings file or the scripted interaction's record.
 */
#include "gui/screens/DefaultDirectoriesDialog.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/Edition.h"

#include "../support/ScriptedInteraction.h"
#include "Find.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class DefaultDirectoriesTest : public testing::Test {
protected:
    DefaultDirectoriesTest()
    {
        // Both values must be in the settings before load, so the boxes start as /c/2016/ and
        // /c/2015/.
        settings.WriteSetting(QStringLiteral("DEFAULTDIRECTORIES2016"), QStringLiteral("THISYEAR"),
                              QStringLiteral("/c/2016/"));
        settings.WriteSetting(QStringLiteral("DEFAULTDIRECTORIES2016"), QStringLiteral("LASTYEAR"),
                              QStringLiteral("/c/2015/"));
        folders.load(settings);
        dialog.showFolders();
        dialog.show();
    }

    QPushButton* button(const char* name) { return find<QPushButton>(&dialog, name); }

    ScriptedInteraction ui;
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    // Declared last because members are built in declaration order, so the interaction, settings
    // and folders exist before the dialog takes them.
    DefaultDirectoriesDialog dialog{folders, settings, ui};
};

} // namespace

TEST_F(DefaultDirectoriesTest, CancelShowsTheStoredFoldersAgain)
{
    dialog.thisYearBox()->clear();
    QTest::keyClicks(dialog.thisYearBox(), QStringLiteral("/typed/"));
    QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.thisYearBox()->text(), QStringLiteral("/c/2016/"));
    EXPECT_EQ(folders.thisYear, QStringLiteral("/c/2016/"));
}

TEST_F(DefaultDirectoriesTest, SaveWritesBothBoxesAsTheyStand)
{
    dialog.thisYearBox()->clear();
    // The test expects a typed double quote to land in the box as an apostrophe.
    QTest::keyClicks(dialog.thisYearBox(), QStringLiteral("/Bob\"s/"));
    EXPECT_EQ(dialog.thisYearBox()->text(), QStringLiteral("/Bob's/"));
    dialog.lastYearBox()->clear();
    QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    const SettingValue thisYear =
        settings.ReadSetting(QStringLiteral("DEFAULTDIRECTORIES2016"), QStringLiteral("THISYEAR"));
    EXPECT_EQ(thisYear.value, QStringLiteral("/Bob's/"));
    // The cleared last-year box is saved as an empty value, which reads back with length 0.
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("DEFAULTDIRECTORIES2016"), QStringLiteral("LASTYEAR")).length, 0);
}

TEST_F(DefaultDirectoriesTest, BrowsePutsTheChosenFolderInItsBox)
{
    // Queued answers go out in click order: last year gets /picked/, and this year gets no choice,
    // so it keeps its stored folder.
    ui.queueFolder(QStringLiteral("/picked/"));
    ui.queueFolder(std::nullopt);
    QTest::mouseClick(button("cmdBrowseLastYear"), Qt::LeftButton);
    QTest::mouseClick(button("cmdBrowseThisYear"), Qt::LeftButton);
    EXPECT_EQ(dialog.lastYearBox()->text(), QStringLiteral("/picked/"));
    EXPECT_EQ(dialog.thisYearBox()->text(), QStringLiteral("/c/2016/"));
    EXPECT_EQ(ui.fileRequests().at(0).caption, QStringLiteral("Select Default Directory"));
}
