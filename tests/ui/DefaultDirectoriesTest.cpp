#include "gui/screens/DefaultDirectoriesDialog.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/Edition.h"

#include "../support/FileSizeLimit.h"
#include "../support/ScriptedInteraction.h"
#include "Find.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class DefaultDirectoriesTest : public testing::Test {
protected:
    DefaultDirectoriesTest()
    {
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
    QTest::keyClicks(dialog.thisYearBox(), QStringLiteral("/Bob\"s/"));
    EXPECT_EQ(dialog.thisYearBox()->text(), QStringLiteral("/Bob's/"));
    dialog.lastYearBox()->clear();
    QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    const SettingValue thisYear =
        settings.ReadSetting(QStringLiteral("DEFAULTDIRECTORIES2016"), QStringLiteral("THISYEAR"));
    EXPECT_EQ(thisYear.value, QStringLiteral("/Bob's/"));
    EXPECT_EQ(settings.ReadSetting(QStringLiteral("DEFAULTDIRECTORIES2016"), QStringLiteral("LASTYEAR")).length, 0);
}

TEST_F(DefaultDirectoriesTest, BrowsePutsTheChosenFolderInItsBox)
{
    ui.queueFolder(QStringLiteral("/picked/"));
    ui.queueFolder(std::nullopt);
    QTest::mouseClick(button("cmdBrowseLastYear"), Qt::LeftButton);
    QTest::mouseClick(button("cmdBrowseThisYear"), Qt::LeftButton);
    EXPECT_EQ(dialog.lastYearBox()->text(), QStringLiteral("/picked/"));
    EXPECT_EQ(dialog.thisYearBox()->text(), QStringLiteral("/c/2016/"));
    EXPECT_EQ(ui.fileRequests().at(0).caption, QStringLiteral("Select Default Directory"));
}

TEST_F(DefaultDirectoriesTest, ASaveThatFailsOnAFullDiskIsToldAndTheOldFileStaysWhole)
{
    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    dialog.thisYearBox()->clear();
    QTest::keyClicks(dialog.thisYearBox(), QString(200, QLatin1Char('n')));
    {
        const FileSizeLimit fullDisk(static_cast<rlim_t>(before.size()));
        QTest::mouseClick(button("cmdSave"), Qt::LeftButton);
    }
    ASSERT_EQ(ui.shown().size(), 1u);
    const Interaction::Question& told = ui.shown().front().question;
    EXPECT_EQ(told.title, QStringLiteral("Settings Not Saved"));
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("The settings could not be saved in ") + settings.path()))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("File too large"))) << told.text.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}
