/*
 * Runs the command-line program against names where a pipe, a link, a folder or an unreadable file
 * has been planted, then checks its exit code and messages and that nothing outside its own files
 * changed. Each case is a Planted entry: the plant function puts something at the name, sometimes
 * pointing at an aside file, and the type field says what must still stand at the name afterwards.
 * The index path is rebuilt from XDG_CACHE_HOME on every call, and the lock path comes from
 * ClientFileLock::lockPathOf. Every run uses QuickMs, so a program that blocks on a planted pipe
 * fails the test instead of hanging it.
 */
#include "io/ClientFileLock.h"

#include "../support/CliRunner.h"
#include "../support/ClientFolder.h"
#include "../support/FileContents.h"
#include "../support/PriorYearFiles.h"
#include "../support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// Files another user or program puts at the names the program reads and
// writes beside its own: the client index, a client file's lock, a PDF
// output. Each verb ends at once (a run that waits is killed and fails),
// writes through nothing and removes nothing it did not make.

namespace {

// Long enough for a verb that refuses at once, far too short for one that
// waits for a pipe's writer.
constexpr int QuickMs = 15000;

// qEnvironmentVariable returns an empty string when the variable is unset, and the path would then
// begin at /varno.
QString indexPath()
{
    return qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/varno/clients.index");
}

// What stands at `path` itself, a link not followed.
mode_t typeAt(const QString& path)
{
    // lstat reports a link itself as S_IFLNK rather than what it points at. When nothing is there
    // the result is 0, which matches none of the S_IF types the tests compare against.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & S_IFMT;
}

// A failed ASSERT in this void helper leaves only the helper; the calling test carries on. The
// 0644 mode is still reduced by the process umask.
void makePipe(const QString& path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
}

void makeFile(const QString& path, const QByteArray& bytes)
{
    PriorYearFiles::write(path, bytes);
}

// QFile::link makes `path` a symbolic link to `target`.
void makeLink(const QString& target, const QString& path)
{
    ASSERT_TRUE(QFile::link(target, path));
}

bool runAsRoot()
{
    return ::geteuid() == 0;
}

// `plant` receives the name to plant at and an aside file that a planted link may point to.
struct Planted {
    const char* name;
    std::function<void(const QString& at, const QString& aside)> plant;
    mode_t type; // what stays at the name while the program does not replace it
};

} // namespace

TEST(PlantedFiles, AnythingButAnIndexOfTheUsersOwnIsNeitherReadNorWrittenThroughAndIsReplaced)
{
    QTemporaryDir dir;
    ClientFolder::put(dir.filePath(QStringLiteral("ACME.D16")), clientFileBytes(ClientFolder::acmeReturn()));
    // The aside file is rewritten on each pass, so a write through the planted link shows up as
    // changed bytes.
    const QString precious = dir.filePath(QStringLiteral("precious"));
    const Planted cases[] = {
        {"a pipe", [](const QString& at, const QString&) { makePipe(at); }, S_IFIFO},
        {"a link to a file", [](const QString& at, const QString& aside) { makeLink(aside, at); }, S_IFLNK},
        {"a link to an endless device",
         [](const QString& at, const QString&) { makeLink(QStringLiteral("/dev/zero"), at); }, S_IFLNK},
    };
    for (const Planted& planted : cases) {
        SCOPED_TRACE(planted.name);
        // Each pass removes the previous index and remakes its folder before planting, so the
        // cases do not see each other's leftovers.
        makeFile(precious, "keep me");
        QFile::remove(indexPath());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(indexPath()).path()));
        planted.plant(indexPath(), precious);

        const CliRun run = runCli({QStringLiteral("list"), dir.path()}, QuickMs);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        // Only ACME.D16 was put in the folder, which gives the count of 1.
        EXPECT_TRUE(run.out.endsWith("1 clients, 0 unreadable\n")) << run.out.toStdString();
        // Replaced by an index of the user's own, which the next listing takes.
        EXPECT_EQ(typeAt(indexPath()), mode_t(S_IFREG));
        // 0x0077 masks the group and other permission flags, so a result of 0 means only the owner
        // has any access.
        EXPECT_EQ(QFileInfo(indexPath()).permissions() & 0x0077, 0);
        EXPECT_EQ(fileBytes(precious), QByteArray("keep me"));
        EXPECT_EQ(typeAt(QStringLiteral("/dev/zero")), mode_t(S_IFCHR));
        // The second listing reads the replaced index and must print exactly what the first one
        // printed.
        EXPECT_EQ(runCli({QStringLiteral("list"), dir.path()}, QuickMs).out, run.out);
    }

    // An index that cannot be replaced is said once, and the listing stands.
    QFile::remove(indexPath());
    // mkpath makes a folder at the index's own name.
    ASSERT_TRUE(QDir().mkpath(indexPath()));
    const CliRun run = runCli({QStringLiteral("list"), dir.path()}, QuickMs);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.endsWith("1 clients, 0 unreadable\n")) << run.out.toStdString();
    // The problem is reported once, even though the program both reads and writes the index.
    EXPECT_EQ(run.err.count(QStringLiteral("client index")), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("varno-cli list: The client index ") + indexPath() +
                                   QStringLiteral(" could not be replaced")))
        << run.err.toStdString();
}

// Whatever stands at the lock name and cannot be read must block both import and convert. It must
// also stay in place after the command-line runs and after an in-process tryLock.
TEST(PlantedFiles, WhatStandsAtALocksNameAndCannotBeReadIsALiveLockOfAnUnknownHolder)
{
    const QString unknown = QStringLiteral("an unknown user (the lock file cannot be read)");
    const Planted cases[] = {
        {"a pipe", [](const QString& at, const QString&) { makePipe(at); }, S_IFIFO},
        {"a folder", [](const QString& at, const QString&) { ASSERT_TRUE(QDir().mkpath(at)); }, S_IFDIR},
        {"a link to a lock", [](const QString& at, const QString& aside) { makeLink(aside, at); }, S_IFLNK},
        {"a lock nobody may read",
         [](const QString& at, const QString&) {
             makeFile(at, "pid=1\nhost=FRONT-DESK\nuser=Jane\nsince=2016-03-01T12:00:00Z\ntoken=t\n");
             // With no permission bits left, the file cannot be opened by anyone except the
             // superuser.
             ASSERT_TRUE(QFile::setPermissions(at, {}));
         },
         S_IFREG},
    };
    for (const Planted& planted : cases) {
        SCOPED_TRACE(planted.name);
        // Permissions do not keep the superuser from reading.
        if (runAsRoot() && planted.type == S_IFREG)
            continue;
        QTemporaryDir dir;
        const QString acme = dir.filePath(QStringLiteral("to/ACME.D16"));
        PriorYearFiles::write(acme, PriorYearFiles::bytes(QStringLiteral("ACME"), false));
        const QString from = dir.filePath(QStringLiteral("from/ACME.D15"));
        PriorYearFiles::writeClient(from);
        const QString lock = ClientFileLock::lockPathOf(acme);
        const QString aside = dir.filePath(QStringLiteral("a-lock"));
        // Even the link to this readable lock counts as an unknown holder, so the lock is not read
        // through a link.
        makeFile(aside, "pid=1\nhost=FRONT-DESK\nuser=Jane\nsince=2016-03-01T12:00:00Z\ntoken=t\n");
        planted.plant(lock, aside);
        const QByteArray before = fileBytes(acme);

        const CliRun list = runCli({QStringLiteral("list"), QFileInfo(acme).path()}, QuickMs);
        EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
        // The first output line, split at tabs, must have 19 cells; the one at index 16 names the
        // lock's holder.
        const QStringList cells = QString::fromUtf8(list.out).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 19) << list.out.toStdString();
        EXPECT_EQ(cells[16], unknown);

        // Even with --overwrite the import is refused, and it reports the refusal on standard
        // output. convert, run next, reports on standard error.
        const CliRun import = runCli({QStringLiteral("import"), from, QStringLiteral("--to"), QFileInfo(acme).path(),
                                      QStringLiteral("--overwrite")},
                                     QuickMs);
        EXPECT_EQ(import.exitCode, 1);
        EXPECT_TRUE(import.out.contains((acme + QStringLiteral(": open by ") + unknown).toUtf8()))
            << import.out.toStdString();
        const CliRun convert = runCli({QStringLiteral("convert"), from, acme}, QuickMs);
        EXPECT_EQ(convert.exitCode, 1);
        EXPECT_TRUE(convert.err.contains(acme + QStringLiteral(": open by ") + unknown)) << convert.err.toStdString();

        EXPECT_EQ(fileBytes(acme), before);
        EXPECT_EQ(typeAt(lock), planted.type);
        const std::optional<LockHolder> holder = ClientFileLock::holderOf(acme);
        ASSERT_TRUE(holder);
        EXPECT_TRUE(holder->unknown);
        ClientFileLock mine(acme);
        EXPECT_EQ(mine.tryLock(QStringLiteral("Jane Preparer")), ClientFileLock::Outcome::HeldByOther);
        EXPECT_EQ(mine.holder()->text(), unknown);
        EXPECT_EQ(typeAt(lock), planted.type);
    }
}

// umask 077 would normally strip the group and other read bits from a new file. The lock must
// still end up 0644.
TEST(PlantedFiles, ALockIsReadableByOthersWhateverTheUmask)
{
    QTemporaryDir dir;
    const QString acme = dir.filePath(QStringLiteral("ACME.D16"));
    // umask returns the previous mask, which is put back right after tryLock so the following
    // tests are unaffected.
    const mode_t umask = ::umask(077);
    ClientFileLock lock(acme);
    const ClientFileLock::Outcome outcome = lock.tryLock(QStringLiteral("Jane Preparer"));
    ::umask(umask);
    ASSERT_EQ(outcome, ClientFileLock::Outcome::Taken);
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(ClientFileLock::lockPathOf(acme)).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, mode_t(0644));
}

TEST(PlantedFiles, APdfReplacesALinkAtItsNameAndStandardErrorHoldsOnlyTheProgramsOwnMessages)
{
    QTemporaryDir dir;
    const QString precious = dir.filePath(QStringLiteral("precious"));
    makeFile(precious, "keep me");
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    makeLink(precious, pdf);
    // Without a runtime folder Qt would say that it made one.
    const auto withoutRuntimeFolder = [](QProcess& process) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process.setProcessEnvironment(environment);
    };

    // Printing gets 60 s rather than QuickMs.
    const CliRun run =
        runCli({QStringLiteral("print"), testData(QStringLiteral("printed-return.D16")), QStringLiteral("--pdf"), pdf},
               60000, withoutRuntimeFolder);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    // The link at the PDF's name has become a regular file, and the file it pointed at is
    // untouched.
    EXPECT_EQ(typeAt(pdf), mode_t(S_IFREG));
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF")) << fileBytes(pdf).left(20).toStdString();
    EXPECT_EQ(fileBytes(precious), QByteArray("keep me"));
}
