/*
 * Tests how two running copies of the program, sharing one settings file and one folder,
 * coordinate on a client file through lock files, changed-on-disk checks and the temporaries an
 * interrupted save leaves. It also covers how the command-line import and convert behave against
 * such files. Each test gets a fresh temporary folder holding ACME.D16 for client ACME and a
 * settings file naming the preparer "Jane Preparer". Each test also gets two ProgramCopy objects;
 * the first sits in a unique_ptr so a test can destroy it mid-way to stand for that copy exiting.
 * Answers and file choices are queued on a copy's ScriptedInteraction before the command that
 * needs them, and the questions it showed are checked afterwards.
 */
#include "document/BatchImport.h"
#include "document/ClientFiles.h"
#include "document/FileCommands.h"
#include "io/ClientFileLock.h"
#include "io/ClientFileReader.h"
#include "io/DefaultFolders.h"
#include "io/LocalFiles.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/FileNames.h"

#include "../support/CliRunner.h"
#include "../support/FileContents.h"
#include "../support/PriorYearFiles.h"
#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Answer = Interaction::Answer;

namespace {

// One running copy of the program: its own return, questions and answers,
// and the File menu's commands. Both copies of a test share the settings
// file, as two copies of one user do.
struct ProgramCopy {
    explicit ProgramCopy(const QString& settingsPath) : settings(settingsPath) {}

    // The path is queued first so that Open's request for a file name is met with it; a test that
    // expects a question must also queue that answer before calling this.
    void open(const QString& path)
    {
        ui.queueOpenFile(path);
        commands.Open();
    }
    // Sets the client name and marks the return changed, so a later Save has something to write;
    // tests read the name back with clientNameIn to see whose save reached the disk.
    void edit(const QString& name)
    {
        clientReturn.fields().setText(Field::Page1_txtName, name);
        clientReturn.MarkChanged();
    }
    // Gives the text of the most recent question, or an empty string when none was shown, so
    // callers never call back() on an empty list.
    QString lastText() const { return ui.shown().empty() ? QString() : ui.shown().back().question.text; }

    ScriptedInteraction ui;
    SettingsFile settings;
    DefaultFolders folders;
    ClientReturn clientReturn;
    // Declared last because members are built in declaration order: clientReturn, ui, settings and
    // folders must exist before FileCommands is handed references to them.
    FileCommands commands{clientReturn, ui, settings, folders};
};

// The process id of a process that has ended.
qint64 deadProcessId()
{
    // The child exits at once and is reaped before returning, so the id returned belonged to a
    // process that has already ended, which lets a lock naming it count as left by a dead copy.
    const pid_t child = ::fork();
    // _exit rather than exit or return, so the forked child runs none of the parent's exit
    // handlers or test-framework teardown.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void writeLock(const QString& clientFile, qint64 pid, const QString& host)
{
    // Writes the lock text another copy would have left, one key=value line each for pid, host,
    // user, since and token; user and since are fixed so the holder message can be matched
    // exactly.
    PriorYearFiles::write(ClientFileLock::lockPathOf(clientFile),
                          QStringLiteral("pid=%1\nhost=%2\nuser=Someone Gone\nsince=2016-03-01T12:00:00Z\ntoken=t\n")
                              .arg(pid)
                              .arg(host)
                              .toUtf8());
}

void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    // A file must be open for setFileTime; an ASSERT here returns only from this helper, so a
    // failure is recorded but the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

class SharedClientFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The preparer name saved into the shared settings is the one lock messages name as
        // holder, and the one a taken-over lock records.
        PreparerProfile profile;
        profile.setValue(PreparerProfile::Name, QStringLiteral("Jane Preparer"));
        SettingsFile settings(settingsPath);
        profile.save(settings);
        // ACME.D16 starts each test as a current-year file for client ACME.
        PriorYearFiles::write(acme, PriorYearFiles::bytes(QStringLiteral("ACME"), false));
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    // Members are initialised in this order, so folder exists before any path is built from it.
    QString settingsPath = folder.filePath(QStringLiteral("VARNO.INI"));
    QString acme = path(QStringLiteral("ACME.D16"));
    QString host = QSysInfo::machineHostName();
    // Held by unique_ptr so reset() can destroy this copy mid-test, as when the program exits.
    std::unique_ptr<ProgramCopy> first = std::make_unique<ProgramCopy>(settingsPath);
    ProgramCopy second{settingsPath};
};

} // namespace

TEST_F(SharedClientFile, TheSecondCopyIsToldWhoHasTheFileAndReadOnlyRefusesSaveButNotSaveAs)
{
    // The first copy meets no lock, so it opens without a question and leaves a lock file beside
    // ACME.D16.
    first->open(acme);
    ASSERT_EQ(first->clientReturn.filePath(), acme);
    EXPECT_TRUE(first->ui.shown().empty());
    EXPECT_TRUE(QFile::exists(ClientFileLock::lockPathOf(acme)));

    // Yes answers the holder question by opening read-only, as the checks below show.
    second.ui.queueAnswer(Answer::Yes);
    second.open(acme);
    ASSERT_EQ(second.ui.shown().size(), 1u);
    const Interaction::Question& asked = second.ui.shown()[0].question;
    // The host is escaped because host names may hold regex characters such as dots; the time is
    // matched only as two digits, a colon and two digits.
    const QRegularExpression told(QStringLiteral("^ACME\\.D16 is open by Jane Preparer on ") +
                                  QRegularExpression::escape(host) + QStringLiteral(" since \\d\\d:\\d\\d\\.\n"));
    EXPECT_TRUE(told.match(asked.text).hasMatch()) << asked.text.toStdString();
    EXPECT_EQ(asked.buttons, Interaction::Buttons::YesNoCancel);
    EXPECT_EQ(second.clientReturn.filePath(), acme);
    EXPECT_TRUE(second.clientReturn.isReadOnly());
    EXPECT_TRUE(second.clientReturn.title().endsWith(QStringLiteral("(Unchanged) (Read-Only)")))
        << second.clientReturn.title().toStdString();

    second.edit(QStringLiteral("SECOND"));
    // Save is refused for a read-only return: the disk keeps ACME and the return stays changed, so
    // no edit is lost.
    second.commands.Save();
    EXPECT_TRUE(second.lastText().startsWith(QStringLiteral("ACME.D16 was opened read-only")));
    EXPECT_EQ(clientNameIn(acme), QStringLiteral("ACME"));
    EXPECT_TRUE(second.clientReturn.isChanged());

    // Save As onto the file the other copy has is refused as well; a file
    // of one's own is written and locked.
    second.ui.queueSaveFile(acme);
    second.commands.SaveAs();
    EXPECT_TRUE(second.lastText().startsWith(acme + QStringLiteral(": open by Jane Preparer on ")));
    EXPECT_EQ(clientNameIn(acme), QStringLiteral("ACME"));
    const QString mine = path(QStringLiteral("MINE.D16"));
    second.ui.queueSaveFile(mine);
    // Save As to a name nobody holds writes the edits, clears read-only and takes a lock on the
    // new file.
    second.commands.SaveAs();
    EXPECT_EQ(clientNameIn(mine), QStringLiteral("SECOND"));
    EXPECT_FALSE(second.clientReturn.isReadOnly());
    EXPECT_FALSE(second.clientReturn.title().contains(QStringLiteral("Read-Only")));
    EXPECT_TRUE(QFile::exists(ClientFileLock::lockPathOf(mine)));

    // Cancel leaves the return as it was.
    ProgramCopy third{settingsPath};
    // Cancel on the holder question leaves the third copy with no file open.
    third.ui.queueAnswer(Answer::Cancel);
    third.open(acme);
    EXPECT_TRUE(third.clientReturn.filePath().isEmpty());
}

TEST_F(SharedClientFile, OpenTellsOfALockThatCannotBeReadAndOffersReadOnly)
{
    // A pipe at the lock's name: nothing waits on it, and nothing removes it.
    const QByteArray lock = QFile::encodeName(ClientFileLock::lockPathOf(acme));
    // A FIFO where the lock should be means the holder cannot be read.
    ASSERT_EQ(::mkfifo(lock.constData(), 0644), 0);
    second.ui.queueAnswer(Answer::Yes);
    // The unreadable lock is still treated as held: the user is told the holder is unknown and Yes
    // gives read-only.
    second.open(acme);
    ASSERT_EQ(second.ui.shown().size(), 1u);
    EXPECT_TRUE(second.ui.shown()[0].question.text.startsWith(
        QStringLiteral("ACME.D16 is open by an unknown user (the lock file cannot be read).\n")))
        << second.ui.shown()[0].question.text.toStdString();
    EXPECT_TRUE(second.clientReturn.isReadOnly());
    struct stat status {};
    // lstat, not stat, so the check sees the pipe itself: open neither removed nor replaced it.
    ASSERT_EQ(::lstat(lock.constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(SharedClientFile, AFileChangedOnDiskIsReplacedOnlyWhenTheUserSaysSo)
{
    first->open(acme);
    // No opens the held file anyway, with full write access.
    second.ui.queueAnswer(Answer::No); // open anyway
    second.open(acme);
    ASSERT_FALSE(second.clientReturn.isReadOnly());

    // The lock holder saves first: the file was as it opened it.
    first->edit(QStringLiteral("FIRST"));
    first->commands.Save();
    // The first copy's save shows nothing, as the file on disk is still as it opened it.
    EXPECT_EQ(first->ui.shown().size(), 0u);
    ASSERT_EQ(clientNameIn(acme), QStringLiteral("FIRST"));

    second.edit(QStringLiteral("SECOND"));
    second.ui.queueAnswer(Answer::Cancel);
    // The second copy's save now finds the file changed since it read it; Cancel writes nothing
    // and keeps the edits.
    second.commands.Save();
    EXPECT_TRUE(second.lastText().startsWith(QStringLiteral("ACME.D16 was changed on the disk")))
        << second.lastText().toStdString();
    EXPECT_EQ(clientNameIn(acme), QStringLiteral("FIRST"));
    EXPECT_TRUE(second.clientReturn.isChanged());

    // No: Save As, here cancelled in its dialog, leaves the file alone too.
    second.ui.queueAnswer(Answer::No);
    // No leads to Save As; nullopt cancels that dialog. The two file requests are the open and
    // this Save As.
    second.ui.queueSaveFile(std::nullopt);
    second.commands.Save();
    EXPECT_EQ(second.ui.fileRequests().size(), 2u);
    EXPECT_EQ(clientNameIn(acme), QStringLiteral("FIRST"));

    // Yes overwrites the changed file with this copy's return and clears its changed mark.
    second.ui.queueAnswer(Answer::Yes);
    second.commands.Save();
    EXPECT_EQ(clientNameIn(acme), QStringLiteral("SECOND"));
    EXPECT_FALSE(second.clientReturn.isChanged());

    // The lock holder is asked in turn: the file is no longer what it saved.
    first->edit(QStringLiteral("FIRST AGAIN"));
    first->ui.queueAnswer(Answer::Cancel);
    // The holder gets no pass for holding the lock: its save also sees the file changed and,
    // cancelled, writes nothing.
    first->commands.Save();
    EXPECT_TRUE(first->lastText().startsWith(QStringLiteral("ACME.D16 was changed on the disk")));
    EXPECT_EQ(clientNameIn(acme), QStringLiteral("SECOND"));
}

TEST_F(SharedClientFile, TheLockGoesOnCloseOnOpeningAnotherAndOnExit)
{
    const QString beta = path(QStringLiteral("BETA.D16"));
    PriorYearFiles::write(beta, PriorYearFiles::bytes(QStringLiteral("BETA"), false));
    first->open(acme);
    // Close drops the lock.
    first->commands.Close();
    EXPECT_FALSE(QFile::exists(ClientFileLock::lockPathOf(acme)));

    first->open(acme);
    // Opening another file releases the lock on the one left.
    first->open(beta);
    EXPECT_FALSE(QFile::exists(ClientFileLock::lockPathOf(acme)));
    EXPECT_TRUE(QFile::exists(ClientFileLock::lockPathOf(beta)));
    // Opened again, its own file keeps its lock without a question.
    first->open(beta);
    EXPECT_TRUE(first->ui.shown().empty());
    EXPECT_TRUE(QFile::exists(ClientFileLock::lockPathOf(beta)));

    // Destroying the copy, as on exit, removes its lock, so the second copy then opens BETA.D16
    // with no question.
    first.reset();
    EXPECT_FALSE(QFile::exists(ClientFileLock::lockPathOf(beta)));
    second.open(beta);
    EXPECT_TRUE(second.ui.shown().empty());
}

TEST_F(SharedClientFile, ADeadCopysLockOnThisMachineIsTakenOverWithoutAQuestion)
{
    // The lock names this host and a process that has ended, so open takes it over without asking
    // and rewrites it with this process's id and preparer name.
    writeLock(acme, deadProcessId(), host);
    first->open(acme);
    EXPECT_TRUE(first->ui.shown().empty());
    ASSERT_EQ(first->clientReturn.filePath(), acme);
    const std::optional<LockHolder> holder = ClientFileLock::holderOf(acme);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->pid, ::getpid());
    EXPECT_EQ(holder->user, QStringLiteral("Jane Preparer"));
    first.reset();

    // Another machine's process cannot be looked at: its lock stands.
    writeLock(acme, deadProcessId(), QStringLiteral("FRONT-DESK"));
    second.ui.queueAnswer(Answer::Yes);
    second.open(acme);
    ASSERT_EQ(second.ui.shown().size(), 1u);
    EXPECT_TRUE(second.lastText().startsWith(
        QStringLiteral("ACME.D16 is open by Someone Gone on FRONT-DESK since 2016-03-01 ")))
        << second.lastText().toStdString();
}

TEST_F(SharedClientFile, APriorYearFilePutAtTheOpenPathIsNotReplacedAndSaveSaysWhy)
{
    first->open(acme);
    first->edit(QStringLiteral("FIRST"));
    const QByteArray lastYear = PriorYearFiles::bytes(QStringLiteral("OLD"));
    // A prior-year file is put at the open path behind the copy's back; Save refuses to replace it
    // and says why, and its bytes stay as written.
    PriorYearFiles::write(acme, lastYear);
    first->commands.Save();
    EXPECT_TRUE(first->lastText().startsWith(acme + QStringLiteral(" is a client file of the year before")))
        << first->lastText().toStdString();
    EXPECT_EQ(fileBytes(acme), lastYear);
}

TEST_F(SharedClientFile, ImportAndConvertDoNotReplaceAFileOpenInTheProgram)
{
    const QString from = path(QStringLiteral("2015/ACME.D15"));
    PriorYearFiles::writeClient(from);
    first->open(acme);
    const QByteArray before = fileBytes(acme);

    const CliRun import =
        runCli({QStringLiteral("import"), from, QStringLiteral("--to"), folder.path(), QStringLiteral("--overwrite")});
    EXPECT_EQ(import.exitCode, 1);
    const QStringList lines = QString::fromUtf8(import.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << import.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(from + QStringLiteral(" -> ") + acme +
                                    QStringLiteral(": open by Jane Preparer on ") + host + QStringLiteral(" since ")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("0 imported, 1 failed, 0 skipped"));

    // Convert onto the held file fails the same way and reports the holder on standard error.
    const CliRun convert = runCli({QStringLiteral("convert"), from, acme});
    EXPECT_EQ(convert.exitCode, 1);
    EXPECT_TRUE(convert.err.contains(acme + QStringLiteral(": open by Jane Preparer"))) << convert.err.toStdString();

    // The window's batch import, in the second copy.
    second.clientReturn.setBatchRunning(true);
    BatchImport batch(second.commands.files(), second.ui);
    // The window's batch import, even with Overwrite::Always, counts the held file as failed and
    // leaves its bytes alone.
    const BatchImport::Totals totals = batch.run({from}, folder.path(), BatchImport::Overwrite::Always);
    EXPECT_EQ(totals.failed, 1);
    EXPECT_EQ(totals.imported, 0);
    EXPECT_EQ(fileBytes(acme), before);

    // Once the program lets go, the import replaces it.
    first.reset();
    EXPECT_EQ(
        runCli({QStringLiteral("import"), from, QStringLiteral("--to"), folder.path(), QStringLiteral("--overwrite")})
            .exitCode,
        0);
}

TEST_F(SharedClientFile, TemporaryFilesOfAnInterruptedSaveAreRemovedOrOfferedOnOpen)
{
    const QDateTime now = QDateTime::currentDateTime();
    // ACME.D16 is an hour old. Of the temporaries, older (two hours) and damaged (cut to 200
    // bytes, half an hour) are removed on open. Young keeps the current time and is left alone.
    // Newer (twenty minutes) is offered.
    setModified(acme, now.addSecs(-3600));
    const auto temporary = [this](const char* tail) {
        return path(QStringLiteral(".ACME.D16.varno-save-") + QString::fromLatin1(tail));
    };
    const QString older = temporary("Ab12Cd");
    const QString damaged = temporary("Zz99Yy");
    const QString young = temporary("Yo0nG1");
    const QString newer = temporary("LGD8WP");
    PriorYearFiles::write(older, PriorYearFiles::bytes(QStringLiteral("OLDER"), false));
    setModified(older, now.addSecs(-7200));
    PriorYearFiles::write(damaged, PriorYearFiles::bytes(QStringLiteral("CUT"), false).left(200));
    setModified(damaged, now.addSecs(-1800));
    PriorYearFiles::write(young, PriorYearFiles::bytes(QStringLiteral("YOUNG"), false));
    PriorYearFiles::write(newer, PriorYearFiles::bytes(QStringLiteral("NEWER"), false));
    setModified(newer, now.addSecs(-1200));
    // Copies a person made, named as temporaries once were: never touched.
    const QStringList notOurs{acme + QStringLiteral(".backup"), acme + QStringLiteral(".FinalA"),
                              acme + QStringLiteral(".Ab12Cd")};
    for (const QString& copy : notOurs) {
        PriorYearFiles::write(copy, PriorYearFiles::bytes(QStringLiteral("COPY"), false));
        setModified(copy, now.addSecs(-7200));
    }

    // Yes takes the newer copy's content into the return; it is not saved, so the return is
    // changed.
    first->ui.queueAnswer(Answer::Yes);
    first->open(acme);
    ASSERT_EQ(first->ui.shown().size(), 1u);
    EXPECT_TRUE(first->lastText().startsWith(QStringLiteral("A newer copy of ACME.D16 was found: ") +
                                             QFileInfo(newer).fileName()))
        << first->lastText().toStdString();
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_FALSE(QFile::exists(damaged));
    EXPECT_TRUE(QFile::exists(young)); // may still be written
    for (const QString& copy : notOurs)
        EXPECT_EQ(clientNameIn(copy), QStringLiteral("COPY")) << copy.toStdString();
    // The newer work is the return's, unsaved, for the file.
    EXPECT_EQ(first->clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("NEWER"));
    EXPECT_EQ(first->clientReturn.filePath(), acme);
    EXPECT_TRUE(first->clientReturn.isChanged());
    // The copies, now older than the file, are asked about once, and kept.
    first->ui.queueAnswer(Answer::No);
    first->commands.Save();
    EXPECT_EQ(clientNameIn(acme), QStringLiteral("NEWER"));
    EXPECT_EQ(first->ui.shown().size(), 2u);
    EXPECT_TRUE(first->lastText().contains(QStringLiteral("ACME.D16.Ab12Cd"))) << first->lastText().toStdString();
    first->commands.Close();

    // Saved, the copy is older than its file: the next open removes it.
    first->open(acme);
    EXPECT_EQ(first->ui.shown().size(), 2u);
    EXPECT_FALSE(QFile::exists(newer));

    // A copy declined is removed.
    first->commands.Close();
    PriorYearFiles::write(newer, PriorYearFiles::bytes(QStringLiteral("DECLINED"), false));
    setModified(acme, now.addSecs(-3600));
    setModified(newer, now.addSecs(-1200));
    // The temporary is recreated newer than the file; No keeps the file's content (NEWER, from the
    // save), leaves the return unchanged and removes the declined copy.
    first->ui.queueAnswer(Answer::No);
    first->open(acme);
    EXPECT_EQ(first->clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("NEWER"));
    EXPECT_FALSE(first->clientReturn.isChanged());
    EXPECT_FALSE(QFile::exists(newer));
    for (const QString& copy : notOurs)
        EXPECT_TRUE(QFile::exists(copy)) << copy.toStdString();
}

TEST_F(SharedClientFile, AWriteRemovesOnlyItsOwnStaleTemporariesAndReportsWhatOnlyTheUserMayDecide)
{
    const QDateTime now = QDateTime::currentDateTime();
    setModified(acme, now.addSecs(-3600));
    // bytes below zero writes the whole file, otherwise that many bytes; age is in seconds before
    // now.
    const auto write = [&](const QString& name, const QString& client, int bytes, qint64 age) {
        const QByteArray whole = PriorYearFiles::bytes(client, false);
        PriorYearFiles::write(path(name), bytes < 0 ? whole : whole.left(bytes));
        setModified(path(name), now.addSecs(-age));
        return path(name);
    };
    // A killed batch's cut temporary, and an older one of ACME.D16: ours, removed.
    const QString killed = write(QStringLiteral(".K0201.D16.varno-save-LGD8WP"), QStringLiteral("K0201"), 100, 3600);
    const QString stale = write(QStringLiteral(".ACME.D16.varno-save-Ab12Cd"), QStringLiteral("STALE"), -1, 7200);
    // Whole, its client file missing: listed, never put in place unasked.
    const QString whole = write(QStringLiteral(".WHOLE.D16.varno-save-Qw12Er"), QStringLiteral("WHOLE"), -1, 3600);
    // Newer than ACME.D16: offered when it is opened.
    const QString newer = write(QStringLiteral(".ACME.D16.varno-save-Nw12Er"), QStringLiteral("NEWER"), -1, 1200);
    // Files a person made, some named as an earlier version named its
    // temporaries: never removed or renamed; the one that reads whole and is
    // older than its client file is reported.
    const QString earlier = write(QStringLiteral("ACME.D16.Jan15B"), QStringLiteral("EARLIER"), -1, 7200);
    const QStringList userFiles{write(QStringLiteral("ACME.D16.FinalA"), QStringLiteral("FINAL"), -1, 60),
                                write(QStringLiteral("ACME.D16.2015Q3"), QStringLiteral("Q3"), -1, 60),
                                write(QStringLiteral("ACME.D16.v2Copy"), QStringLiteral("V2"), 100, 7200),
                                write(QStringLiteral("BETA.D16.OldV2a"), QStringLiteral("BETA"), -1, 7200), earlier};

    // Converting ACME.D16 removes the cut temporary of another file and the one older than
    // ACME.D16, keeps the whole orphan and the newer one, renames nothing into place, and lists on
    // standard error only the orphan and the whole user file older than ACME.D16.
    const CliRun convert = runCli({QStringLiteral("convert"), acme, path(QStringLiteral("COPY.D16"))});
    EXPECT_EQ(convert.exitCode, 0) << convert.err.toStdString();
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_FALSE(QFile::exists(stale));
    EXPECT_TRUE(QFile::exists(whole));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("WHOLE.D16"))));
    EXPECT_TRUE(QFile::exists(newer));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("BETA.D16"))));
    for (const QString& file : userFiles)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(convert.err.contains(QStringLiteral("\n.WHOLE.D16.varno-save-Qw12Er\n"))) << convert.err.toStdString();
    EXPECT_TRUE(convert.err.contains(QStringLiteral("\nACME.D16.Jan15B\n"))) << convert.err.toStdString();
    EXPECT_FALSE(convert.err.contains(QStringLiteral("FinalA"))) << convert.err.toStdString();

    // In the window the user is asked, and Yes puts the whole one in place.
    first->ui.queueAnswer(Answer::No); // the newer copy of ACME.D16 is declined
    first->open(acme);
    first->edit(QStringLiteral("EDITED"));
    first->ui.queueAnswer(Answer::Yes);
    first->ui.queueAnswer(Answer::No);
    first->commands.Save();
    ASSERT_EQ(first->ui.shown().size(), 3u);
    EXPECT_TRUE(first->ui.shown()[2].question.text.contains(QStringLiteral("ACME.D16.Jan15B")));
    EXPECT_EQ(clientNameIn(path(QStringLiteral("WHOLE.D16"))), QStringLiteral("WHOLE"));
    EXPECT_FALSE(QFile::exists(whole));
    for (const QString& file : userFiles)
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
}

TEST_F(SharedClientFile, ALeftoverThatCannotBePutInPlaceIsToldAndKept)
{
    const QString leftover = path(QStringLiteral(".GAMMA.D16.varno-save-Gm12Er"));
    PriorYearFiles::write(leftover, PriorYearFiles::bytes(QStringLiteral("LEFTOVER"), false));
    setModified(leftover, QDateTime::currentDateTime().addSecs(-3600));
    const QString gamma = path(QStringLiteral("GAMMA.D16"));
    // Another preparer saves GAMMA.D16 while the question is on screen.
    first->ui.setWhileShown([&] {
        if (!QFile::exists(gamma))
            PriorYearFiles::write(gamma, PriorYearFiles::bytes(QStringLiteral("THEIRS"), false));
    });
    first->open(acme);
    first->edit(QStringLiteral("EDITED"));
    first->ui.queueAnswer(Answer::Yes);
    // Yes asks to put the leftover in place, but GAMMA.D16 appeared meanwhile: theirs is kept, the
    // leftover is kept, and the message names the leftover.
    first->commands.Save();
    EXPECT_EQ(clientNameIn(gamma), QStringLiteral("THEIRS"));
    EXPECT_EQ(clientNameIn(leftover), QStringLiteral("LEFTOVER"));
    EXPECT_TRUE(first->lastText().contains(QStringLiteral("could not be put in place")))
        << first->lastText().toStdString();
    EXPECT_TRUE(first->lastText().contains(QStringLiteral(".GAMMA.D16.varno-save-Gm12Er")))
        << first->lastText().toStdString();
}

TEST_F(SharedClientFile, AFileWhoseNameIsNotUtf8IsSavedOnlyUnderANameOfTheUsersChoosing)
{
    // "CAFÉ.D16" as a share with Latin-1 names holds it: É is the one byte C9.
    const QByteArray latin1 = QFile::encodeName(folder.path()) + "/CAF\xC9.D16";
    // The rename is done on raw bytes, so the name holds 0xC9, which is not valid UTF-8.
    ASSERT_EQ(::rename(QFile::encodeName(acme).constData(), latin1.constData()), 0);
    const QString named = FileNames::decode(latin1);
    const auto bytesOfNamed = [&named] {
        QFile file;
        return LocalFiles::openForReading(file, named) ? QByteArray() : file.readAll();
    };
    const QByteArray before = bytesOfNamed();
    first->open(named);
    ASSERT_EQ(first->clientReturn.filePath(), named);
    first->edit(QStringLiteral("CAFE"));

    // Qt would write the name with U+FFFD in place of the byte: Save asks
    // for a name instead, and the file opened stays as it was.
    const QString chosen = path(QStringLiteral("CAFE.D16"));
    first->ui.queueSaveFile(chosen);
    // Save does not write under the opened name; it asks for a name, writes the return there and
    // leaves the opened file's bytes as they were.
    first->commands.Save();
    EXPECT_EQ(clientNameIn(chosen), QStringLiteral("CAFE"));
    EXPECT_EQ(bytesOfNamed(), before);
    // Listing the folder shows both files, the Latin-1 name decoded the same way FileNames::decode
    // gave it above.
    EXPECT_EQ(LocalFiles::list(folder.path(), LocalFiles::Entries::RegularFiles, QStringLiteral("*.D16")),
              (QStringList{QStringLiteral("CAFE.D16"), FileNames::decode("CAF\xC9.D16")}));
    ::unlink(latin1.constData()); // beyond the reach of QTemporaryDir's clean-up
}
