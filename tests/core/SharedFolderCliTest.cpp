/*
 * Runs the command-line program against awkward names and outputs in a shared folder and checks it
 * refuses them at once or completes with exactly the counts and messages expected. makeOdd plants
 * a named pipe, a bound Unix socket or a folder at a name that looks like a client file, and each
 * test runs the program through runCli with QuickMs as its time limit. The cases are: special
 * files named as inputs, a pipe named as an output, file names in Latin-1 bytes, standard output
 * that cannot be written, a file cut inside its last item, and a symbolic link planted where
 * export will write.
 */
#include "../support/CliRunner.h"
#include "../support/PriorYearFiles.h"
#include "../support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Long enough for a verb that refuses at once, far too short for one that
// waits for a pipe's writer.
constexpr int QuickMs = 15000;

// The three kinds of filesystem entry that sit at a client file's name but are not regular files.
enum class Odd { Pipe, Socket, Folder };

// Creates an entry of the given kind at path; the ASSERTs end this helper early, so a failed setup
// leaves nothing at path.
void makeOdd(Odd kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Odd::Pipe: ASSERT_EQ(::mkfifo(name.constData(), 0644), 0); break;
    case Odd::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zero-initialised address must keep at least one zero byte after the copied name, so
        // the name has to be shorter than sun_path.
        ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
        std::copy(name.begin(), name.end(), address.sun_path);
        // Binding a Unix socket creates a socket entry on disk, and closing the descriptor does
        // not remove it, so the entry stays for the test to use.
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        break;
    }
    case Odd::Folder: ASSERT_TRUE(QDir().mkpath(path)); break;
    }
}

// Gives the label that SCOPED_TRACE prints, so a failure names the kind of entry being tested.
const char* kindName(Odd kind)
{
    switch (kind) {
    case Odd::Pipe: return "pipe";
    case Odd::Socket: return "socket";
    case Odd::Folder: return "folder";
    }
    return "";
}

} // namespace

// Every verb that reads a client file must exit with 1 and name the problem, for each of the three
// kinds, and a folder search must skip such entries without counting them.
TEST(SharedFolderCli, APipeSocketOrFolderNamedLikeAClientFileIsRefusedAtOnceByEveryVerb)
{
    for (const Odd kind : {Odd::Pipe, Odd::Socket, Odd::Folder}) {
        SCOPED_TRACE(kindName(kind));
        QTemporaryDir dir;
        // The .D16 suffix makes the entry look like an ordinary client file to any check that only
        // looks at the name.
        const QString odd = dir.filePath(QStringLiteral("X.D16"));
        makeOdd(kind, odd);
        const QString out = dir.filePath(QStringLiteral("out"));
        // Each call names the odd entry as its input; the outputs are plain names in the same
        // temporary folder.
        QList<QStringList> calls = {
            {QStringLiteral("show"), odd},
            {QStringLiteral("check"), odd},
            {QStringLiteral("review"), odd},
            {QStringLiteral("convert"), odd, out + QStringLiteral(".D16")},
            {QStringLiteral("export"), odd, QStringLiteral("--csv"), out},
            {QStringLiteral("print"), odd, QStringLiteral("--pdf"), out + QStringLiteral(".pdf")},
        };
        // A folder given to import is a folder to search.
        if (kind != Odd::Folder)
            calls.append({QStringLiteral("import"), odd, QStringLiteral("--to"), out});
        for (const QStringList& call : calls) {
            SCOPED_TRACE(call.front().toStdString());
            // With a pipe as input, a verb that opened it would block waiting for a writer until
            // QuickMs ran out, so a quick exit 1 shows it refused before opening.
            const CliRun run = runCli(call, QuickMs);
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            // The message may go to either stream, so both are joined before the search.
            const QString told = QString::fromUtf8(run.out) + run.err;
            EXPECT_TRUE(
                told.contains(kind == Odd::Folder ? QStringLiteral("Is a directory") : QStringLiteral("X.D16 is a ")))
                << told.toStdString();
        }
        // The search of a folder passes it over; the client beside it is
        // imported.
        makeOdd(kind, dir.filePath(QStringLiteral("Y.D15")));
        // ACME.D15 is the only real client among the folder's entries: X.D16, Y.D15 and, for the
        // folder kind, nothing else.
        PriorYearFiles::writeClient(dir.filePath(QStringLiteral("ACME.D15")));
        const CliRun batch = runCli({QStringLiteral("import"), dir.path(), QStringLiteral("--to"), out}, QuickMs);
        EXPECT_EQ(batch.exitCode, 0) << batch.err.toStdString();
        // The odd Y.D15 counts as neither failed nor skipped, so the summary reads 1 imported.
        EXPECT_TRUE(batch.out.endsWith("1 imported, 0 failed, 0 skipped\n")) << batch.out.toStdString();
    }
}

// convert must reject an output path that is a named pipe, rather than opening it, which could
// block or read data a writer feeds in.
TEST(SharedFolderCli, AnOutputThatIsAPipeIsNeverReadFrom)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("OUT.D16"));
    makeOdd(Odd::Pipe, pipe);
    // The input is a valid fixture, so the only reason for exit 1 is the output.
    const CliRun run = runCli({QStringLiteral("convert"), testData(QStringLiteral("new-return.D16")), pipe}, QuickMs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("OUT.D16 is a named pipe"))) << run.err.toStdString();
}

// A client file whose name holds a byte that is not valid UTF-8 must be found by a folder import,
// converted, and readable by check when named on the command line.
TEST(SharedFolderCli, Latin1FileNamesAreFoundOpenedAndImported)
{
    QTemporaryDir work;
    const QString from = work.filePath(QStringLiteral("2015"));
    const QString to = work.filePath(QStringLiteral("2016"));
    PriorYearFiles::writeClient(from + QStringLiteral("/ACME.D15"));
    PriorYearFiles::writeClient(from + QStringLiteral("/ZETA.D15"));
    // "Café.D15" as a share with Latin-1 names holds it: é is the one byte E9.
    const QByteArray latin1 = QFile::encodeName(from) + "/Caf\xE9.D15";
    // Renaming through raw byte strings puts the lone E9 byte on disk, which a QString path could
    // not express.
    ASSERT_EQ(::rename(QFile::encodeName(from + QStringLiteral("/ZETA.D15")).constData(), latin1.constData()), 0);

    const CliRun run = runCli({QStringLiteral("import"), from, QStringLiteral("--to"), to}, QuickMs);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.endsWith("2 imported, 0 failed, 0 skipped\n")) << run.out.toStdString();
    // The converted file keeps the client's name, so the list holds ACME.D16 and the Latin-1 name
    // with the .D16 suffix.
    EXPECT_EQ(QDir(to).entryList(QDir::Files), (QStringList{QStringLiteral("ACME.D16"), QStringLiteral("Café.D16")}));

    // Named on the command line by its bytes, it is read as any other file.
    // QProcess passes arguments as UTF-8: a shell makes the byte.
    QProcess check;
    // The shell receives the program as $0 and the folder as $1; printf turns the octal escape 351
    // into the single byte E9 given in the comment above, so the argument carries raw Latin-1
    // bytes.
    check.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$0\" check \"$1/Caf$(printf '\\351').D15\""),
                 QStringLiteral(VARNO_CLI_PATH), from});
    ASSERT_TRUE(check.waitForFinished(QuickMs));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
    // Only the end of the line is checked, because the é byte may be shown in different ways in
    // the printed name.
    EXPECT_TRUE(check.readAllStandardOutput().endsWith(".D15: ok\n"));
}

// When standard output is full or closed, every verb, including --help, must exit with 1 and
// report the write failure exactly once on standard error, ending with a newline.
TEST(SharedFolderCli, OutputThatCannotBeWrittenFailsEveryVerb)
{
    QTemporaryDir dir;
    const QString client = testData(QStringLiteral("new-return.D16"));
    const QString priorYear = testData(QStringLiteral("prior-year-roll-forward.D15"));
    const QString clients = dir.filePath(QStringLiteral("clients"));
    ASSERT_TRUE(QDir().mkpath(clients));
    // list needs a folder holding at least one client file, so a copy of the fixture is placed in
    // clients.
    ASSERT_TRUE(QFile::copy(client, clients + QStringLiteral("/new-return.D16")));
    const QList<QStringList> calls = {
        {QStringLiteral("show"), client},
        {QStringLiteral("review"), client},
        {QStringLiteral("check"), client},
        {QStringLiteral("export"), testData(QStringLiteral("printed-return.D16")), QStringLiteral("--csv"),
         dir.filePath(QStringLiteral("csv"))},
        {QStringLiteral("import"), priorYear, QStringLiteral("--to"), dir.filePath(QStringLiteral("to")),
         QStringLiteral("--overwrite")},
        {QStringLiteral("list"), clients},
        {QStringLiteral("--help")},
    };
    // Each output pairs a way to break the child's standard output with the system error text the
    // program is expected to quote.
    const struct {
        const char* name;
        std::function<void(QProcess&)> prepare;
        const char* reason;
    } outputs[] = {
        {"/dev/full", [](QProcess& cli) { cli.setStandardOutputFile(QStringLiteral("/dev/full")); },
         "No space left on device"},
        {"closed", [](QProcess& cli) { cli.setChildProcessModifier([] { ::close(STDOUT_FILENO); }); },
         "Bad file descriptor"},
    };
    // /dev/full accepts opening but fails every write with no space left; closing descriptor 1 in
    // the child before exec leaves the program without standard output, so writes fail with a bad
    // descriptor error.
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name);
        for (const QStringList& call : calls) {
            SCOPED_TRACE(call.front().toStdString());
            const CliRun run = runCli(call, QuickMs, output.prepare);
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.endsWith(QStringLiteral("\n"))) << run.err.toStdString();
            // Counting exactly one match rules out both a missing report and one repeated for each
            // failed write.
            EXPECT_EQ(run.err.count(QStringLiteral("varno-cli: the output could not be written: %1\n")
                                        .arg(QString::fromUtf8(output.reason))),
                      1)
                << run.err.toStdString();
        }
    }
}

// check must call a file damaged when it ends partway through its last item, and name that item.
TEST(SharedFolderCli, AFileCutInsideItsLastItemIsDamaged)
{
    QTemporaryDir dir;
    QFile whole(testData(QStringLiteral("new-return.D16")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // The last item is "" on its own line: the cut leaves its opening quote.
    ASSERT_TRUE(bytes.endsWith("\"\"\r\n"));
    const QString cut = dir.filePath(QStringLiteral("CUT.D16"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Dropping the last three bytes removes the closing quote and CRLF, so the file ends in the
    // opening quote of the last item's "".
    out.write(bytes.left(bytes.size() - 3));
    out.close();

    const CliRun run = runCli({QStringLiteral("check"), cut}, QuickMs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith((cut + QStringLiteral(": The file is either corrupted")).toUtf8()))
        << run.out.toStdString();
    // The item number equals the total, so the check points at the fixture's last item.
    EXPECT_TRUE(run.out.contains("Item 20177 of 20177")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("the file ends inside this item")) << run.out.toStdString();
}

// export must remove a symbolic link found at an output name and write a new file there, leaving
// the link's target untouched.
TEST(SharedFolderCli, ExportReplacesALinkPlantedAtItsChosenNameInsteadOfWritingThroughIt)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("precious.txt"));
    QFile precious(target);
    ASSERT_TRUE(precious.open(QIODevice::WriteOnly));
    precious.write("keep me");
    precious.close();
    const QString csv = dir.filePath(QStringLiteral("csv"));
    ASSERT_TRUE(QDir().mkpath(csv));
    const QString planted = csv + QStringLiteral("/printed-return-location-1-schedule-A.csv");
    // The link gets the name export builds for this fixture's first CSV file, so export meets it
    // at once.
    ASSERT_TRUE(QFile::link(target, planted));

    const CliRun run = runCli(
        {QStringLiteral("export"), testData(QStringLiteral("printed-return.D16")), QStringLiteral("--csv"), csv});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Output still reports the planted path as written, even though a new file replaced the link.
    EXPECT_TRUE(run.out.contains(planted.toUtf8())) << run.out.toStdString();
    // The name now holds a file of its own, and the target still holds only its original bytes.
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    ASSERT_TRUE(precious.open(QIODevice::ReadOnly));
    EXPECT_EQ(precious.readAll(), QByteArray("keep me"));
}
