/*
 * Tests ClientFiles, which opens, saves and writes client files for a ClientReturn and asks its
 * questions through an Interaction. ScriptedInteraction answers from queued answers and save names
 * and records every message shown. Each failed open leaves the return in one of three states,
 * fully reset, partly loaded or untouched, depending on the failure. Writes go through a
 * WholeSaveFile finished by the replaceable saveCommit, so a failure at any step leaves the old
 * file and the changed state as they were.
 */
#include "document/ClientFiles.h"
#include "io/ClientFileReader.h"
#include "io/ClientFileWriter.h"
#include "io/DefaultFolders.h"
#include "io/SaveCommit.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"

#include "../support/FileSizeLimit.h"
#include "../support/ScriptedInteraction.h"
#include "../support/TestPaths.h"
#include "ClientFileSamples.h"

#include <gtest/gtest.h>

#include "io/WholeSaveFile.h"
#include <QDir>
#include <QTemporaryDir>

using namespace ClientFileSamples;
using Answer = Interaction::Answer;

namespace {

// files is declared last, so the interaction, settings, folders and return exist before it takes
// references to them.
class ClientFileOperations : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A file in the temporary folder holding `fields`.
    QString fileOf(const QString& name, const ReturnFields& fields)
    {
        const QString p = path(name);
        EXPECT_TRUE(writeFile(p, clientFileBytes(fields)));
        return p;
    }

    // Both helpers return an empty string when nothing was shown. Otherwise they read the most
    // recent message.
    QString lastMessage() const { return ui.shown().empty() ? QString() : ui.shown().back().question.text; }
    QString lastTitle() const { return ui.shown().empty() ? QString() : ui.shown().back().question.title; }

    QTemporaryDir m_dir;
    ScriptedInteraction ui;
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    ClientReturn clientReturn;
    ClientFiles files{clientReturn, ui, settings, folders};
};

// The title expected once a failure resets the return to a new, unsaved one.
const QString EmptyReturnTitle = QStringLiteral("VARNO - 2016 NEW -- NOT SAVED!");

} // namespace

// A good open replaces the fields once and emits one caption for location 1. It also puts the file
// first in the recent list and sets the SaveAs folder to the file's folder, with its trailing
// slash.
TEST_F(ClientFileOperations, OpenReadsTheFileWhole)
{
    const ReturnFields distinct = distinctReturn();
    const QString acme = fileOf(QStringLiteral("ACME.D16"), distinct);
    int replaced = 0;
    QObject::connect(&clientReturn, &ClientReturn::fieldsReplaced, [&] { ++replaced; });
    QStringList captions;
    QObject::connect(&files, &ClientFiles::schedulesCaptionChanged, [&](const QString& c) { captions << c; });
    // Requiring Save As beforehand lets the test show that a successful open clears that
    // requirement.
    clientReturn.requireSaveAs();

    EXPECT_TRUE(files.OpenClientFile(acme));

    EXPECT_TRUE(ui.shown().empty()) << lastMessage().toStdString();
    EXPECT_EQ(clientReturn.fields(), distinct);
    EXPECT_EQ(clientReturn.filePath(), acme);
    EXPECT_EQ(clientReturn.title(), QStringLiteral("VARNO - 2016 using ") + acme + QStringLiteral(" (Unchanged)"));
    EXPECT_FALSE(clientReturn.isChanged());
    EXPECT_TRUE(clientReturn.tracksChanges());
    EXPECT_FALSE(clientReturn.mustSaveAs());
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(captions, QStringList{QStringLiteral("Schedules - Loc. 1")});
    EXPECT_EQ(files.recentFiles().entries().front(), acme);
    EXPECT_EQ(files.dialogs().DialogDirectory(DialogAction::Get, DialogKind::SaveAs), m_dir.path() + QLatin1Char('/'));
}

// Each case first reopens the whole file, so the failed open is seen clearing data that was really
// loaded.
TEST_F(ClientFileOperations, AFileCutShortLeavesAnEmptyReturn)
{
    const QByteArray whole = clientFileBytes(distinctReturn());
    const QString acme = fileOf(QStringLiteral("ACME.D16"), distinctReturn());
    struct Case {
        int items;
        const char* where;
    };
    // A file cut to n lines holds items 1 to n, so each message names item n+1 and the kind of
    // value it should hold.
    for (const Case& c : {Case{1, "Item 2 of 20177 (frmPage1.chkAddressChange): the file ends before this item; "
                                  "expected a check value (0, 1 or 2)."},
                          Case{30, "Item 31 of 20177 (frmPage1.chkSSN): the file ends before this item; expected "
                                   "#TRUE# or #FALSE#."},
                          Case{14080, "Item 14081 of 20177 (Schedule A total original cost of location 1): the file "
                                      "ends before this item; expected a text."},
                          Case{20140, "Item 20141 of 20177 (frmNoteGeneral.mskDateReturnCompleted): the file ends "
                                      "before this item; expected a text in the form ##/##/####."}}) {
        SCOPED_TRACE(c.items);
        ASSERT_TRUE(files.OpenClientFile(acme));
        const QString cut = path(QStringLiteral("cut.D16"));
        ASSERT_TRUE(writeFile(cut, firstLines(whole, c.items)));

        EXPECT_FALSE(files.OpenClientFile(cut));

        EXPECT_EQ(lastMessage(),
                  QStringLiteral("The file is either corrupted, outdated, or not a supported file type.\n") +
                      QString::fromLatin1(c.where) +
                      QStringLiteral("\nError = 61\nNo data available\n\n"
                                     "Because of this error, no data was loaded."));
        // The expected title keeps its trailing blank, so the comparison is exact.
        EXPECT_EQ(lastTitle(), QStringLiteral("Incorrect or Corrupted File "));
        // Nothing of either file remains, in any location's tables.
        EXPECT_EQ(clientReturn.fields(), ReturnFields());
        EXPECT_EQ(clientReturn.filePath(), QString());
        EXPECT_EQ(clientReturn.title(), EmptyReturnTitle);
        EXPECT_TRUE(clientReturn.tracksChanges());
        // The busy state must end even when the open fails.
        EXPECT_FALSE(ui.busy());
    }
}

// A missing file gives Error = 2. The loaded return, its path and the recent list all stay as they
// were.
TEST_F(ClientFileOperations, AFileThatCannotBeOpenedLeavesTheReturnAndItsPath)
{
    const QString acme = fileOf(QStringLiteral("ACME.D16"), distinctReturn());
    ASSERT_TRUE(files.OpenClientFile(acme));

    EXPECT_FALSE(files.OpenClientFile(path(QStringLiteral("gone.D16"))));

    EXPECT_EQ(lastMessage(), QStringLiteral("The file could not be opened.\nError = 2\nNo such file or directory\n\n"
                                            "Because of this error, no data was loaded."));
    EXPECT_EQ(lastTitle(), QStringLiteral("File NOT Opened"));
    EXPECT_EQ(clientReturn.filePath(), acme);
    EXPECT_EQ(clientReturn.fields(), distinctReturn());
    EXPECT_EQ(files.recentFiles().entries().front(), acme);
}

// An unrecognised tag and an empty file both leave the loaded return and its path alone. Unlike a
// missing file, each still goes to the front of the recent list.
TEST_F(ClientFileOperations, AnEmptyFileOrAnUnknownTagLeavesTheReturnButIsRemembered)
{
    const QString acme = fileOf(QStringLiteral("ACME.D16"), distinctReturn());
    ASSERT_TRUE(files.OpenClientFile(acme));

    const QString unknown = testData(QStringLiteral("unrecognized-tag.D16"));
    EXPECT_FALSE(files.OpenClientFile(unknown));
    EXPECT_EQ(lastMessage(), QStringLiteral("Sorry, Unrecognizable File Format:\n\n") + unknown);
    EXPECT_EQ(lastTitle(), QStringLiteral("Personal Property Tax - 2016"));
    EXPECT_EQ(files.recentFiles().entries().front(), unknown);

    const QString empty = testData(QStringLiteral("empty.D16"));
    EXPECT_FALSE(files.OpenClientFile(empty));
    // An empty file counts as damaged at item 1, the tag, and reports Error = 61.
    EXPECT_EQ(lastMessage(),
              QStringLiteral("The file is either corrupted, outdated, or not a supported file type.\n"
                             "Item 1 of 20177 (version tag): the file ends before this item.\n"
                             "Error = 61\nNo data available\n\nBecause of this error, no data was loaded."));
    EXPECT_EQ(files.recentFiles().entries().front(), empty);

    EXPECT_EQ(clientReturn.fields(), distinctReturn());
    EXPECT_EQ(clientReturn.filePath(), acme);
    EXPECT_TRUE(clientReturn.tracksChanges());
}

// Splitting keeps the empty last piece, so the join restores the trailing newline. One misfit
// check value makes the open report a partial load with Error = 22.
TEST_F(ClientFileOperations, ValuesThatDoNotFitAreMissedAndThePathIsForgotten)
{
    QList<QByteArray> items = clientFileBytes(distinctReturn()).split('\n');
    items[1] = "7\r"; // frmPage1.chkAddressChange
    const QString odd = path(QStringLiteral("ODD.D16"));
    ASSERT_TRUE(writeFile(odd, items.join('\n')));

    EXPECT_FALSE(files.OpenClientFile(odd));

    EXPECT_EQ(lastMessage(), QStringLiteral("The input file was not successfully loaded.\n"
                                            "Item 2 of 20177 (frmPage1.chkAddressChange): expected a check value "
                                            "(0, 1 or 2), found 7.\nError = 22\nInvalid argument\n\n"
                                            "It is possible that some data from the file was successfully loaded, "
                                            "but at least one item was missed."));
    EXPECT_EQ(lastTitle(), QStringLiteral("File Data Not Successfully Loaded"));
    // The other items are kept and the misfit one is defaulted, but the path is cleared and the
    // title reset.
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), distinctReturn().text(Field::Page1_txtName));
    EXPECT_EQ(clientReturn.fields().check(Field::Page1_chkAddressChange), 0);
    EXPECT_EQ(clientReturn.filePath(), QString());
    EXPECT_EQ(clientReturn.title(), EmptyReturnTitle);
}

// Reading fills an empty PTIN from the preparer's FEIN digits, otherwise from the SSN digits:
// "12-3456789" gives "123456789", and "987-65-4321" gives "987654321". Reading also overwrites
// grid cell (8, 3), whatever the file held.
TEST_F(ClientFileOperations, ReadingCarriesThePtinOverAndResetsTheExclusion)
{
    ReturnFields f = distinctReturn();
    f.setText(Field::Page2_txtPreparerPTIN, {});
    f.setText(Field::Page2_mskPreparerFEIN, QStringLiteral("12-3456789"));
    f.setText(Field::Extension_txtPreparerPTIN, {});
    f.setText(Field::Extension_mskPreparerFEIN, QStringLiteral("__-_______"));
    f.setText(Field::Extension_mskPreparerSSN, QStringLiteral("987-65-4321"));
    f.grdComputationOfPPT.setCell(8, 3, QStringLiteral("100"));
    ASSERT_TRUE(files.OpenClientFile(fileOf(QStringLiteral("OLD.D16"), f)));
    EXPECT_EQ(clientReturn.fields().text(Field::Page2_txtPreparerPTIN), QStringLiteral("123456789"));
    EXPECT_EQ(clientReturn.fields().text(Field::Extension_txtPreparerPTIN), QStringLiteral("987654321"));
    EXPECT_EQ(clientReturn.fields().grdComputationOfPPT.cell(8, 3), QStringLiteral("225,000"));

    struct Case {
        const char* fein;
        const char* ssn;
        const char* ptin;
    };
    // With both FEIN and SSN filled, the FEIN wins. With both only placeholders, the PTIN stays
    // empty.
    for (const Case& c : {Case{"12-3456789", "987-65-4321", "123456789"}, Case{"__-_______", "___-__-____", ""}}) {
        ReturnFields g;
        g.setText(Field::Page2_mskPreparerFEIN, QString::fromLatin1(c.fein));
        g.setText(Field::Page2_mskPreparerSSN, QString::fromLatin1(c.ssn));
        carryOverPreparerPtin(g);
        EXPECT_EQ(g.text(Field::Page2_txtPreparerPTIN), QString::fromLatin1(c.ptin));
    }
}

// When location 1's address is empty but another location has one, reading puts the placeholder "
// 1/1" in location 1's first line and emits a caption. With no addresses at all, the cell stays
// empty and no caption is emitted.
TEST_F(ClientFileOperations, LocationAddressesDecideTheFirstLineAndTheCaption)
{
    ReturnFields onlyThird;
    onlyThird.schedules.locationAddresses.setCell(1, 1, {});
    onlyThird.schedules.locationAddresses.setCell(3, 2, QStringLiteral("Suite 3"));
    ReturnFields none;
    none.schedules.locationAddresses.setCell(1, 1, {});
    int captions = 0;
    QObject::connect(&files, &ClientFiles::schedulesCaptionChanged, [&] { ++captions; });

    ASSERT_TRUE(files.OpenClientFile(fileOf(QStringLiteral("THIRD.D16"), onlyThird)));
    EXPECT_EQ(clientReturn.fields().schedules.locationAddresses.cell(1, 1), QStringLiteral("                  1/1"));
    EXPECT_EQ(captions, 1);

    ASSERT_TRUE(files.OpenClientFile(fileOf(QStringLiteral("NONE.D16"), none)));
    EXPECT_EQ(clientReturn.fields().schedules.locationAddresses.cell(1, 1), QString());
    EXPECT_EQ(captions, 1);
}

// A target whose tag marks it as a prior-year file is neither written nor reported. The return
// stays changed with the same title.
TEST_F(ClientFileOperations, SavingOntoAPriorYearFileWritesNothingAndShowsNothing)
{
    const QString old = path(QStringLiteral("ACME.D15"));
    const QByteArray oldBytes = readFile(testData(QStringLiteral("prior-year-tag.D15")));
    ASSERT_TRUE(writeFile(old, oldBytes));
    clientReturn.opened(old);
    clientReturn.MarkChanged();
    const QString title = clientReturn.title();

    EXPECT_FALSE(files.WriteClientFile(old));

    EXPECT_EQ(readFile(old), oldBytes);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_EQ(clientReturn.title(), title);
    EXPECT_TRUE(clientReturn.tracksChanges());
}

// Two failures are checked: a missing folder gives an open-for-output error with Error = 2, and an
// unencodable character gives a writing error with Error = 84. Neither failure touches ACME.D16 or
// the changed state.
TEST_F(ClientFileOperations, WriteFailuresLeaveTheOldFileAndTheState)
{
    clientReturn.MarkChanged();
    const QString title = clientReturn.title();

    EXPECT_FALSE(files.WriteClientFile(path(QStringLiteral("missing/ACME.D16"))));
    EXPECT_EQ(lastMessage(), QStringLiteral("The file could not be opened for output.\nError = 2\n"
                                            "No such file or directory\n\nBecause of this error, no data was saved."));
    EXPECT_EQ(lastTitle(), QStringLiteral("File NOT Opened"));

    const QString acme = fileOf(QStringLiteral("ACME.D16"), distinctReturn());
    clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("\u4e2d"));
    EXPECT_FALSE(files.WriteClientFile(acme));
    EXPECT_EQ(lastMessage(), QStringLiteral("An error occurred while writing to the output file.\n"
                                            "Item 5 of 20177 (frmPage1.txtName): holds the character U+4E2D, which "
                                            "the file's code page cannot store.\nError = 84\n"
                                            "Invalid or incomplete multibyte or wide character\n\n"
                                            "Because of this error, no data was saved."));
    EXPECT_EQ(lastTitle(), QStringLiteral("File Output Error"));
    EXPECT_EQ(readFile(acme), clientFileBytes(distinctReturn()));

    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_EQ(clientReturn.title(), title);
    EXPECT_TRUE(clientReturn.tracksChanges());
}

// SaveReturn with no path asks for a name. Cancelling writes and shows nothing. Once a name is
// given, the file is written and becomes the return's path, so the third save writes in place
// without asking.
TEST_F(ClientFileOperations, SaveAsksForANameOnceThenWritesInPlace)
{
    clientReturn.fields() = distinctReturn();
    clientReturn.MarkChanged();
    const QString acme = path(QStringLiteral("ACME.D16"));

    ui.queueSaveFile(std::nullopt);
    files.SaveReturn();
    EXPECT_FALSE(QFile::exists(acme));
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_TRUE(clientReturn.isChanged());

    ui.queueSaveFile(acme);
    files.SaveReturn();
    EXPECT_EQ(readFile(acme), clientFileBytes(distinctReturn()));
    EXPECT_EQ(clientReturn.filePath(), acme);
    EXPECT_EQ(clientReturn.title(), QStringLiteral("VARNO - 2016 using ") + acme + QStringLiteral(" (Unchanged)"));
    EXPECT_FALSE(clientReturn.isChanged());
    EXPECT_EQ(files.recentFiles().entries().front(), acme);

    clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("Renamed"));
    clientReturn.MarkChanged();
    files.SaveReturn();
    EXPECT_TRUE(readFile(acme).contains("\"Renamed\""));
}

// Three write failures are checked, at opening, at writing and at committing, then an open whose
// first read fails. Each one leaves the old file as it was and reports its own Error number.
TEST_F(ClientFileOperations, FileSystemFailuresAreToldAndKeepTheOldFile)
{
    clientReturn.fields() = distinctReturn();
    clientReturn.MarkChanged();
    const QString title = clientReturn.title();

    const QString folder = path(QStringLiteral("FOLDER.D16"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(files.WriteClientFile(folder));
    EXPECT_EQ(lastMessage(), QStringLiteral("The file could not be opened for output.\nError = 21\nIs a directory\n\n"
                                            "Because of this error, no data was saved."));
    EXPECT_EQ(lastTitle(), QStringLiteral("File NOT Opened"));

    const QString acme = fileOf(QStringLiteral("ACME.D16"), ReturnFields());
    const QByteArray old = readFile(acme);
    {
        // The size limit applies only inside this block. Its destructor lifts it again, so the
        // 4096-byte cap fails this one write with Error = 27.
        const FileSizeLimit fullDisk(4096);
        EXPECT_FALSE(files.WriteClientFile(acme));
    }
    EXPECT_EQ(lastMessage(), QStringLiteral("An error occurred while writing to the output file.\nError = 27\n"
                                            "File too large\n\nBecause of this error, no data was saved."));
    EXPECT_EQ(lastTitle(), QStringLiteral("File Output Error"));
    EXPECT_EQ(readFile(acme), old);
    // Only ACME.D16 remains in the folder, so a failed write leaves no extra file behind.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ACME.D16")});
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_EQ(clientReturn.title(), title);

    // The disk fails as the new file replaces the old one.
    const SaveCommit commit = saveCommit();
    // cancelWriting before commit discards the new bytes. errno is set afterwards, so the message
    // reports Error = 5 while the old file survives.
    saveCommit() = [](WholeSaveFile& out) {
        out.cancelWriting();
        out.commit();
        errno = EIO;
        return false;
    };
    EXPECT_FALSE(files.WriteClientFile(acme));
    saveCommit() = commit;
    EXPECT_EQ(lastMessage(), QStringLiteral("An error occurred while closing the output file.\nError = 5\n"
                                            "Input/output error\n\nYour data was NOT saved."));
    EXPECT_EQ(readFile(acme), old);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ACME.D16")});
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_EQ(clientReturn.title(), title);

    // The kernel's memory file opens but fails its first read.
    clientReturn.opened(acme);
    EXPECT_FALSE(files.OpenClientFile(QStringLiteral("/proc/self/mem")));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("The file is either corrupted, outdated, or not a supported file type.\nError = 5\n"
                             "Input/output error\n\nBecause of this error, no data was loaded."));
    EXPECT_EQ(clientReturn.fields(), distinctReturn());
}

// Answering Yes to MakeNew's question saves the changed return to its own file through
// ClientFiles.
TEST_F(ClientFileOperations, MakeNewSavesThroughTheFileOperations)
{
    const QString acme = fileOf(QStringLiteral("ACME.D16"), ReturnFields());
    ASSERT_TRUE(files.OpenClientFile(acme));
    clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("Typed"));
    clientReturn.MarkChanged();

    ui.queueAnswer(Answer::Yes);
    ASSERT_TRUE(clientReturn.MakeNew(ui));

    EXPECT_TRUE(readFile(acme).contains("\"Typed\""));
}

// Even with Save As cancelled, the second Yes saves the typed text to ACME, the file the return
// was showing. OTHER is left untouched and then opened.
TEST_F(ClientFileOperations, ASaveBeforeOpeningGoesToTheShownReturnsFile)
{
    const QString acme = fileOf(QStringLiteral("ACME.D16"), ReturnFields());
    const QString other = fileOf(QStringLiteral("OTHER.D16"), distinctReturn());
    const QByteArray otherBytes = readFile(other);
    ASSERT_TRUE(files.OpenClientFile(acme));
    clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("Typed"));
    clientReturn.MarkChanged();

    ui.queueAnswer(Answer::Yes);    // save before opening another file?
    ui.queueSaveFile(std::nullopt); // ... but the Save As dialog is cancelled
    ui.queueAnswer(Answer::Yes);    // the reset asks again: save

    EXPECT_TRUE(files.OpenClientFile(other));

    EXPECT_TRUE(readFile(acme).contains("\"Typed\""));
    EXPECT_EQ(readFile(other), otherBytes);
    EXPECT_EQ(clientReturn.fields(), distinctReturn());
    EXPECT_EQ(clientReturn.filePath(), other);
}

// The Yes answer and the queued name save the changed return as SAVED.D16. The open that follows
// fails, but the saved path stays the return's path.
TEST_F(ClientFileOperations, AFailedOpenAfterSaveAsKeepsTheSavedName)
{
    clientReturn.MarkChanged();
    const QString saved = path(QStringLiteral("SAVED.D16"));
    ui.queueAnswer(Answer::Yes);
    ui.queueSaveFile(saved);

    EXPECT_FALSE(files.OpenClientFile(path(QStringLiteral("gone.D16"))));

    EXPECT_TRUE(QFile::exists(saved));
    EXPECT_EQ(clientReturn.filePath(), saved);
}
