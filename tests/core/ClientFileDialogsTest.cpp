/*
 * Tests FileDialogs, BatchMode's start folder and RecentFiles against a real SettingsFile, a
 * DefaultFolders and a ClientReturn. Tests steer the dialogs by writing a recent-file setting,
 * assigning default folders, or marking the return as opened. DialogDirectory works two ways. With
 * Get it returns the folder a dialog of the given kind should start in. With Set it records the
 * folder of a chosen path and returns the folder then in effect for that kind.
 */
#include "document/BatchMode.h"
#include "document/FileDialogs.h"
#include "document/RecentFiles.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/Paths.h"

#include <gtest/gtest.h>

namespace {

// dialogs is declared last, so settings, folders and clientReturn already exist when it is built
// with references to them.
class ClientFileDialogs : public testing::Test {
protected:
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    ClientReturn clientReturn;
    FileDialogs dialogs{clientReturn, settings, folders};
};

} // namespace

// Fallback order, step by step. With nothing set, Open and Import start in the documents folder. A
// remembered recent file moves SaveAs and Import to that file's folder. Default folders then win:
// this year's folder for Open, last year's for Import. Finally, a Set for Open overrides both Open
// and SaveAs.
TEST_F(ClientFileDialogs, StartingFolderFallsBackStepByStep)
{
    const QString documents = Paths::documentsFolder();
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::Open), documents);
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::Import), documents);

    settings.WriteSetting(Edition::recentFilesSection(), QStringLiteral("FILE1"), QStringLiteral("/recent/ACME.D16"));
    // The folder is the recent path cut after its last slash, so "/recent/ACME.D16" gives
    // "/recent/" with the slash kept.
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::SaveAs), QStringLiteral("/recent/"));
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::Import), QStringLiteral("/recent/"));

    folders.thisYear = QStringLiteral("/clients/2016/");
    folders.lastYear = QStringLiteral("/clients/2015/");
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::Open), QStringLiteral("/clients/2016/"));
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::Import), QStringLiteral("/clients/2015/"));

    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Set, DialogKind::Open, QStringLiteral("/read/from/B.D16")),
              QStringLiteral("/read/from/"));
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::Open), QStringLiteral("/read/from/"));
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::SaveAs), QStringLiteral("/read/from/"));
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Get, DialogKind::Import), QStringLiteral("/clients/2015/"));
    // A Set for Import does not move the Import folder: it still returns last year's default, not
    // "/elsewhere/".
    EXPECT_EQ(dialogs.DialogDirectory(DialogAction::Set, DialogKind::Import, QStringLiteral("/elsewhere/C.D15")),
              QStringLiteral("/clients/2015/"));
}

// The batch window starts by the dialogs' rule: a default folder typed with
// blanks around it is still the folder.
TEST_F(ClientFileDialogs, BatchWindowStartsWhereTheDialogsDo)
{
    folders.thisYear = QStringLiteral("  /clients/2016/ ");
    // Print mode uses this year's folder with the surrounding blanks trimmed. Import mode uses the
    // folder of the given recent path and, when none is given, falls back to the documents folder,
    // because last year's folder is unset here.
    EXPECT_EQ(BatchMode::startFolder(BatchMode::Mode::Print, folders, {}), QStringLiteral("/clients/2016/"));
    EXPECT_EQ(BatchMode::startFolder(BatchMode::Mode::Import, folders, QStringLiteral("/recent/ACME.D16")),
              QStringLiteral("/recent/"));
    EXPECT_EQ(BatchMode::startFolder(BatchMode::Mode::Import, folders, {}), Paths::documentsFolder());
}

// The open dialog filters only D16 files and proposes no name. The import dialog offers D15 files
// plus all files, with the first filter selected. After a D16 file is opened, saving proposes no
// name and starts in that file's folder.
TEST_F(ClientFileDialogs, RequestsOfTheThreeDialogs)
{
    const Interaction::FileRequest open = dialogs.openRequest();
    EXPECT_EQ(open.filters, QStringList{QStringLiteral("Company Files (D16) (*.D16)")});
    EXPECT_EQ(open.defaultSuffix, QStringLiteral("D16"));
    EXPECT_EQ(open.proposedName, QString());

    const Interaction::FileRequest import = dialogs.importRequest();
    EXPECT_EQ(import.filters,
              (QStringList{QStringLiteral("Company Files (D15) (*.D15)"), QStringLiteral("All Files (*)")}));
    EXPECT_EQ(import.selectedFilter, 0);

    clientReturn.opened(QStringLiteral("/clients/2016/ACME.D16"));
    dialogs.DialogDirectory(DialogAction::Set, DialogKind::Open, clientReturn.filePath());
    EXPECT_EQ(dialogs.saveRequest().proposedName, QString());
    EXPECT_EQ(dialogs.saveRequest().directory, QStringLiteral("/clients/2016/"));

    // After a prior-year import.
    clientReturn.opened(QStringLiteral("/clients/2015/ACME.D15"), true);
    const Interaction::FileRequest save = dialogs.saveRequest();
    EXPECT_EQ(save.proposedName, QStringLiteral("ACME.D16"));
    EXPECT_EQ(save.directory, Paths::documentsFolder());
    EXPECT_EQ(save.defaultSuffix, QStringLiteral("D16"));
    EXPECT_EQ(save.filters, QStringList{QStringLiteral("Company Files (D16) (*.D16)")});
}

// RecentFiles keeps five slots, newest first. Remembering a listed path moves it to the front
// without duplicating it. Paths compare case-sensitively, so f4 and F4 are separate entries. The
// separator and each entry are visible only once they hold a path.
TEST_F(ClientFileDialogs, RecentFilesMoveAsFilesAreOpened)
{
    RecentFiles recent(settings);
    EXPECT_EQ(recent.entries(), QStringList(5, QString()));
    EXPECT_FALSE(recent.isSeparatorVisible());
    EXPECT_FALSE(recent.isEntryVisible(0));
    int changes = 0;
    QObject::connect(&recent, &RecentFiles::changed, [&] { ++changes; });

    recent.RememberOpenedFile(QStringLiteral("/c/F1.D16"));
    EXPECT_TRUE(recent.isSeparatorVisible());
    EXPECT_TRUE(recent.isEntryVisible(0));
    EXPECT_FALSE(recent.isEntryVisible(1));
    for (int n = 2; n <= 6; ++n)
        recent.RememberOpenedFile(QStringLiteral("/c/F%1.D16").arg(n));
    // The sixth file pushes the oldest, F1, off the end.
    EXPECT_EQ(recent.entries(), (QStringList{"/c/F6.D16", "/c/F5.D16", "/c/F4.D16", "/c/F3.D16", "/c/F2.D16"}));

    recent.RememberOpenedFile(QStringLiteral("/c/F4.D16"));
    EXPECT_EQ(recent.entries(), (QStringList{"/c/F4.D16", "/c/F6.D16", "/c/F5.D16", "/c/F3.D16", "/c/F2.D16"}));
    recent.RememberOpenedFile(QStringLiteral("/c/F4.D16"));
    EXPECT_EQ(recent.entries(), (QStringList{"/c/F4.D16", "/c/F6.D16", "/c/F5.D16", "/c/F3.D16", "/c/F2.D16"}));
    recent.RememberOpenedFile(QStringLiteral("/c/f4.D16"));
    EXPECT_EQ(recent.entries(), (QStringList{"/c/f4.D16", "/c/F4.D16", "/c/F6.D16", "/c/F5.D16", "/c/F3.D16"}));
    // changed fires on every RememberOpenedFile call, even when the list stays the same: 6 first
    // files, plus F4 twice, plus f4, makes 9.
    EXPECT_EQ(changes, 9);

    // The list lives in the settings file.
    const RecentFiles nextRun(settings);
    EXPECT_EQ(nextRun.entries(), recent.entries());
    EXPECT_TRUE(nextRun.isEntryVisible(4));
}
