/*
 * Tests of CommitGroup, which writes each staged content to a hidden temporary file beside its
 * target and puts them all in place at commit, and of GroupWriter, which turns ReturnFields into
 * such groups and reports each file back. Targets stay untouched until commit. Commit returns the
 * targets it could not place, each with an errno. A group dropped without a commit removes what it
 * wrote, and a staging failure names its step. An injected DiskSync lets the tests record file
 * flushes per file system and make folder syncs fail.
 */
#include "io/CommitGroup.h"
#include "../support/FileContents.h"
#include "io/GroupWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

void write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

class CommitGroupTest : public testing::Test {
protected:
    // Path of a name inside the test's temporary folder.
    QString at(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Hidden files are listed too, so leftover temporaries, whose names start with a dot, show up
    // in the checks.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    CommitGroup group;
};

} // namespace

TEST_F(CommitGroupTest, TargetsChangeOnlyAtTheCommitAndKeepTheirPermissions)
{
    write(at("OLD.D16"), "old");
    QFile::setPermissions(at("OLD.D16"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // stage returns an optional failure, so false means the content was staged.
    ASSERT_FALSE(group.stage(at("OLD.D16"), "new"));
    ASSERT_FALSE(group.stage(at("NEW.D16"), "fresh"));
    // The group holds a target that does not exist on disk yet.
    EXPECT_TRUE(group.holds(at("NEW.D16")));
    EXPECT_EQ(fileBytes(at("OLD.D16")), "old");
    EXPECT_FALSE(QFile::exists(at("NEW.D16")));
    // Nothing written yet is a client file to the open dialog.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.D16")}, QDir::Files), QStringList{"OLD.D16"});

    // An empty result means every target was put in place.
    EXPECT_TRUE(group.commit().empty());
    EXPECT_EQ(fileBytes(at("OLD.D16")), "new");
    EXPECT_EQ(fileBytes(at("NEW.D16")), "fresh");
    // The replaced file still has the group-read bit set on the old one, so the new content takes
    // over the old file's permissions.
    EXPECT_EQ(QFile::permissions(at("OLD.D16")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(files(), (QStringList{"NEW.D16", "OLD.D16"}));
    EXPECT_EQ(group.size(), 0);
}

TEST_F(CommitGroupTest, AFileThatCannotBePutInPlaceIsReportedAndLeavesItsTargetAlone)
{
    write(at("A.D16"), "old a");
    write(at("B.D16"), "old b");
    ASSERT_FALSE(group.stage(at("A.D16"), "new a"));
    ASSERT_FALSE(group.stage(at("B.D16"), "new b"));
    // B's written file vanishes before the commit, as on a failing disk.
    for (const QString& name : files()) {
        // B's temporary file is named after its target with a leading dot, which is how it is
        // found here.
        if (name.startsWith(QStringLiteral(".B.D16.")))
            QFile::remove(dir.filePath(name));
    }
    const std::vector<CommitGroup::Unplaced> unplaced = group.commit();
    ASSERT_EQ(unplaced.size(), 1u);
    EXPECT_EQ(unplaced[0].target, at("B.D16"));
    // The failed target carries a nonzero errno, while A is still placed and B keeps its old
    // bytes.
    EXPECT_NE(unplaced[0].error.number, 0);
    EXPECT_EQ(fileBytes(at("A.D16")), "new a");
    EXPECT_EQ(fileBytes(at("B.D16")), "old b");
    EXPECT_EQ(files(), (QStringList{"A.D16", "B.D16"}));
}

TEST_F(CommitGroupTest, AFileThatAppearsBeforeTheCommitIsKeptWhenNotToBeReplaced)
{
    write(at("OLD.D16"), "old");
    ASSERT_FALSE(group.stage(at("OLD.D16"), "replaced")); // the user chose to replace it
    // KeepExisting staging must not overwrite a file that exists by commit time. The default
    // placing used for OLD.D16 replaces.
    ASSERT_FALSE(group.stage(at("NEW.D16"), "ours", SaveTemporaries::Placing::KeepExisting));
    ASSERT_FALSE(group.stage(at("FREE.D16"), "free", SaveTemporaries::Placing::KeepExisting));
    write(at("NEW.D16"), "another program's"); // meanwhile
    const std::vector<CommitGroup::Unplaced> unplaced = group.commit();
    ASSERT_EQ(unplaced.size(), 1u);
    EXPECT_EQ(unplaced[0].target, at("NEW.D16"));
    // The file that appeared meanwhile is kept and reported with EEXIST and inPlace false.
    // FREE.D16 had no rival, so it was placed.
    EXPECT_EQ(unplaced[0].error.number, EEXIST);
    EXPECT_FALSE(unplaced[0].inPlace);
    EXPECT_EQ(fileBytes(at("NEW.D16")), "another program's");
    EXPECT_EQ(fileBytes(at("OLD.D16")), "replaced");
    EXPECT_EQ(fileBytes(at("FREE.D16")), "free");
    EXPECT_EQ(files(), (QStringList{"FREE.D16", "NEW.D16", "OLD.D16"}));
}

TEST_F(CommitGroupTest, WhatIsNotCommittedIsRemovedAndFailuresNameTheirStep)
{
    {
        CommitGroup abandoned;
        // Leaving this scope destroys the group uncommitted, which must delete its temporary file.
        ASSERT_FALSE(abandoned.stage(at("A.D16"), "never"));
    }
    EXPECT_TRUE(files().isEmpty());

    // Staging into a folder that does not exist fails at the Open step with ENOENT.
    const std::optional<CommitGroup::Failure> failure = group.stage(at("missing/A.D16"), "x");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, CommitGroup::Step::Open);
    EXPECT_EQ(failure->error.number, ENOENT);
}

namespace {

ReturnFields clientNamed(const QString& name)
{
    // Only the name is set, so the written file can be recognised by the quoted name in it.
    ReturnFields fields;
    fields.setText(Field::Page1_txtName, name);
    return fields;
}

} // namespace

TEST_F(CommitGroupTest, AGroupWriterGivesEveryFileBackInOrderWithWhatStoppedIt)
{
    write(at("B.D16"), "old b");
    GroupWriter writer;
    writer.write(at("A.D16"), clientNamed(QStringLiteral("Alpha")));
    // The name holds a character the refusal names as U+4E2D, so this file is refused and B keeps
    // its old content.
    writer.write(at("B.D16"), clientNamed(QStringLiteral("Beta \u4E2D")));
    writer.write(at("missing/C.D16"), clientNamed(QStringLiteral("Gamma")));
    // Files written after this commit start a new group, which finish places.
    writer.commit();
    writer.write(at("D.D16"), clientNamed(QStringLiteral("Delta")));
    // takeWritten gives the results so far and finish gives the rest, four in all, in the order
    // they were written.
    std::vector<GroupWriter::Written> written = writer.takeWritten();
    for (GroupWriter::Written& w : writer.finish())
        written.push_back(std::move(w));

    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].target, at("A.D16"));
    EXPECT_TRUE(written[0].placed());
    ASSERT_TRUE(written[1].refused);
    EXPECT_TRUE(written[1].refused->text().contains(QStringLiteral("U+4E2D")));
    ASSERT_TRUE(written[2].failure);
    EXPECT_EQ(written[2].failure->step, CommitGroup::Step::Open);
    EXPECT_EQ(written[2].failure->error.number, ENOENT);
    EXPECT_EQ(written[3].target, at("D.D16"));
    EXPECT_TRUE(written[3].placed());

    EXPECT_TRUE(fileBytes(at("A.D16")).contains("\"Alpha\""));
    EXPECT_EQ(fileBytes(at("B.D16")), "old b");
    EXPECT_TRUE(fileBytes(at("D.D16")).contains("\"Delta\""));
    EXPECT_EQ(files(), (QStringList{"A.D16", "B.D16", "D.D16"}));
    // A second finish has nothing left to give back.
    EXPECT_TRUE(writer.finish().empty());
}

TEST_F(CommitGroupTest, AGroupWriterStoppedBeforeItsCommitLeavesNothingBehind)
{
    write(at("A.D16"), "old a");
    {
        GroupWriter writer;
        writer.write(at("A.D16"), clientNamed(QStringLiteral("Alpha")));
        // The writer is dropped with neither a commit nor a finish, so A keeps its old bytes and B
        // is never created.
        writer.write(at("B.D16"), clientNamed(QStringLiteral("Beta")));
    }
    EXPECT_EQ(fileBytes(at("A.D16")), "old a");
    EXPECT_EQ(files(), QStringList{"A.D16"});
}

namespace {

// Counts the flushes of a group and can make a folder's sync fail.
struct RecordedSync {
    std::vector<dev_t> fileSystems; // the file system of each flush
    bool foldersFail = false;

    // The first callable takes a file descriptor, records its device and succeeds. The second
    // takes a folder path and fails only when foldersFail is set. Both capture this, so the
    // RecordedSync must outlive the group using it.
    CommitGroup::DiskSync sync()
    {
        return {[this](int descriptor) {
                    struct stat file {};
                    ::fstat(descriptor, &file);
                    fileSystems.push_back(file.st_dev);
                    return true;
                },
                [this](const QString&) {
                    errno = EIO;
                    return !foldersFail;
                }};
    }
};

} // namespace

TEST_F(CommitGroupTest, EveryFileSystemOfTheGroupIsFlushedOnce)
{
    // A second file system: the shared-memory one, where there is one.
    QTemporaryDir other(QStringLiteral("/dev/shm/varno-XXXXXX"));
    struct stat here {
    }, there{};
    // The test is skipped unless the second folder can be made and lies on a different device.
    if (!other.isValid() || ::stat(QFile::encodeName(dir.path()).constData(), &here) != 0 ||
        ::stat(QFile::encodeName(other.path()).constData(), &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system to write to";

    RecordedSync recorded;
    CommitGroup spanning(recorded.sync());
    ASSERT_FALSE(spanning.stage(at("A.D16"), "a"));
    ASSERT_FALSE(spanning.stage(other.filePath(QStringLiteral("B.D16")), "b"));
    ASSERT_FALSE(spanning.stage(at("C.D16"), "c"));
    EXPECT_TRUE(spanning.commit().empty());
    // Flush order is not fixed, so the devices are compared sorted: one flush for each of the two
    // file systems, even though three files were written.
    std::vector<dev_t> flushed = recorded.fileSystems;
    std::sort(flushed.begin(), flushed.end());
    std::vector<dev_t> expected{here.st_dev, there.st_dev};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(flushed, expected);
    EXPECT_EQ(fileBytes(other.filePath(QStringLiteral("B.D16"))), "b");
}

TEST_F(CommitGroupTest, AFolderThatCannotBeSyncedLeavesItsFilesInPlaceAndSaysSo)
{
    RecordedSync recorded;
    recorded.foldersFail = true;
    CommitGroup unconfirmed(recorded.sync());
    ASSERT_FALSE(unconfirmed.stage(at("A.D16"), "new a"));
    const std::vector<CommitGroup::Unplaced> unplaced = unconfirmed.commit();
    ASSERT_EQ(unplaced.size(), 1u);
    // The content did reach its target, which inPlace says, but the folder sync's EIO is still
    // reported.
    EXPECT_TRUE(unplaced[0].inPlace);
    EXPECT_EQ(unplaced[0].error.number, EIO);
    EXPECT_EQ(fileBytes(at("A.D16")), "new a");

    // The writer gives such a file back as in place, its sync's error with it.
    GroupWriter writer(GroupWriter::GroupWait, recorded.sync());
    writer.write(at("B.D16"), clientNamed(QStringLiteral("Beta")));
    const std::vector<GroupWriter::Written> written = writer.finish();
    ASSERT_EQ(written.size(), 1u);
    // The file counts as placed, and unconfirmed carries the folder sync's error.
    EXPECT_TRUE(written[0].placed());
    ASSERT_TRUE(written[0].unconfirmed);
    EXPECT_EQ(written[0].unconfirmed->number, EIO);
    EXPECT_TRUE(fileBytes(at("B.D16")).contains("\"Beta\""));
}

TEST_F(CommitGroupTest, AGroupGoesInPlaceByTheWritersClockWithoutAnotherFile)
{
    // With a 50 ms clock, the writer puts its group in place on its own, with no later write,
    // commit or finish.
    GroupWriter writer(std::chrono::milliseconds(50));
    writer.write(at("A.D16"), clientNamed(QStringLiteral("Alpha")));
    QElapsedTimer waited;
    waited.start();
    std::vector<GroupWriter::Written> written;
    // takeWritten is polled every 5 ms for up to 5 s, and the result must arrive well within 2 s.
    while (written.empty() && waited.elapsed() < 5000) {
        written = writer.takeWritten();
        QThread::msleep(5);
    }
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0].placed());
    EXPECT_LT(waited.elapsed(), 2000);
    EXPECT_TRUE(fileBytes(at("A.D16")).contains("\"Alpha\""));
}
