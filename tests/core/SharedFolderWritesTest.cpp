// What the program writes into a folder others write too: a link planted at
// an output name is replaced, never written through; two imports at once
// never replace each other's files unasked; an interrupted import leaves no
// temporary file behind.

#include "../support/CliRunner.h"
#include "../support/FileContents.h"
#include "../support/PriorYearFiles.h"
#include "document/ClientList.h"
#include "io/SaveTemporaries.h"
#include "io/SettingsFile.h"
#include "io/TemplateFile.h"
#include "io/WholeSaveFile.h"
#include "model/ReturnFields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>

namespace {

// Lists save temporaries by the marker in their names; QDir::Hidden includes the dot-prefixed
// names that save temporaries get, and QDir::System includes entries that are not regular files.
QStringList temporariesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*") + SaveTemporaries::marker() + QStringLiteral("*")},
                                  QDir::Files | QDir::Hidden | QDir::System);
}

// Only visible regular .D16 files, so temporaries and other entries are left out.
QStringList clientFilesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.D16")}, QDir::Files);
}

// One kind of output the program writes, with how to produce it and whether an existing name may
// be replaced.
struct LinkCase {
    const char* output;
    // The output's name in the folder the test gives.
    const char* name;
    // Writes the output at `path`; `work` holds the sources it needs.
    std::function<bool(const QString& path, const QString& work)> write;
    // The writer may replace an existing file there (else it leaves the link).
    bool replaces = true;
};

// Creates a prior-year client whose base name matches path and imports it into path's folder, so
// the import's result lands at path: out/ACME.D16 comes from work/2015/ACME.D15.
bool importOne(const QString& path, const QString& work, bool overwrite)
{
    const QString source =
        work + QStringLiteral("/2015/") + QFileInfo(path).completeBaseName() + QStringLiteral(".D15");
    PriorYearFiles::writeClient(source);
    QStringList arguments{QStringLiteral("import"), source, QStringLiteral("--to"), QFileInfo(path).path()};
    if (overwrite)
        arguments << QStringLiteral("--overwrite");
    return runCli(arguments).exitCode == 0;
}

// Every writer that puts a file into a shared folder, each given the output name it would choose.
const LinkCase LinkCases[] = {
    {"convert", "OUT.D16",
     [](const QString& path, const QString& work) {
         const QString source = work + QStringLiteral("/IN.D16");
         PriorYearFiles::write(source, PriorYearFiles::bytes(QStringLiteral("IN"), false));
         return runCli({QStringLiteral("convert"), source, path}).exitCode == 0;
     }},
    {"import --overwrite", "ACME.D16",
     [](const QString& path, const QString& work) { return importOne(path, work, true); }},
    {"import", "ACME.D16", [](const QString& path, const QString& work) { return importOne(path, work, false); },
     false},
    {"settings", "VARNO.INI",
     [](const QString& path, const QString&) {
         // Success here is a false return from WriteSetting, as the negation shows, since each
         // case must yield true on success.
         return !SettingsFile(path).WriteSetting(QStringLiteral("Paths"), QStringLiteral("Last"), QStringLiteral("x"));
     }},
    {"template", "FORMLET1.ctp",
     [](const QString& path, const QString&) {
         // A minimal RTF body is enough for the template writer to produce a file.
         return TemplateFile::write(path, LetterValues{}, QStringLiteral("{\\rtf1 }"));
     }},
    {"CSV export", "rows.csv", [](const QString& path, const QString&) { return !writeExportFile(path, "a,b\r\n"); }},
    {"client index", "clients.index",
     [](const QString& path, const QString&) { return ClientIndex(QFileInfo(path).path()).save(); }},
};

} // namespace

// For each writer, a link at its output name, whether its target exists or not, must never cause
// the target to be written or created.
TEST(SharedFolderWrites, ALinkPlantedAtAnyOutputIsReplacedAndItsTargetNeverWritten)
{
    for (const LinkCase& c : LinkCases) {
        // A dangling link matters too: following it would create a file at the target.
        for (const bool targetExists : {true, false}) {
            SCOPED_TRACE(std::string(c.output) + (targetExists ? ", link to a file" : ", dangling link"));
            QTemporaryDir work;
            const QString victim = work.filePath(QStringLiteral("elsewhere/victim"));
            if (targetExists)
                PriorYearFiles::write(victim, "someone else's");
            QDir().mkpath(work.filePath(QStringLiteral("out")));
            const QString output = work.filePath(QStringLiteral("out/")) + QString::fromLatin1(c.name);
            // The link is planted before the write, so the writer finds the name already taken.
            ASSERT_TRUE(QFile::link(victim, output));

            // work doubles as the folder for sources and for the link target, outside out/.
            const bool written = c.write(output, work.path());
            if (targetExists) {
                EXPECT_EQ(fileBytes(victim), QByteArray("someone else's"));
            } else {
                EXPECT_FALSE(QFileInfo::exists(victim));
            }
            // The name was either taken for the new file or left as it was.
            if (c.replaces) {
                // Writers that may replace the name must succeed and leave a regular file there
                // instead of the link.
                EXPECT_TRUE(written);
                EXPECT_FALSE(QFileInfo(output).isSymLink());
                EXPECT_TRUE(QFileInfo(output).isFile());
            } else {
                EXPECT_TRUE(QFileInfo(output).isSymLink());
            }
            // No writer may leave a temporary behind, whether it replaced the name or not.
            EXPECT_TRUE(temporariesIn(QFileInfo(output).path()).isEmpty());
        }
    }
}

// A save first writes a hidden temporary beside the target with the target's mode, and the target
// changes only on commit.
TEST(SharedFolderWrites, ASaveWritesAHiddenTemporaryWithTheModeTheFileKeeps)
{
    QTemporaryDir work;
    const QString path = work.filePath(QStringLiteral("ACME.D16"));
    PriorYearFiles::write(path, "old");
    // Mode 0640 differs from a common default, so copying the mode is visible.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    WholeSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("new"), 3);
    const QStringList temporaries = temporariesIn(work.path());
    // Exactly one temporary exists while the save is open.
    ASSERT_EQ(temporaries.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.ACME\\.D16\\.varno-save-[A-Za-z0-9]{6}$"))
                    .match(temporaries.first())
                    .hasMatch())
        << temporaries.first().toStdString();
    // targetOf reads the target path back from the temporary's name.
    EXPECT_EQ(SaveTemporaries::targetOf(work.filePath(temporaries.first())), path);
    EXPECT_EQ(QFile::permissions(work.filePath(temporaries.first())), QFile::permissions(path));
    // Until commit, readers of the target still see the old contents.
    EXPECT_EQ(fileBytes(path), "old");
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(fileBytes(path), "new");
    // QFile reports ReadUser and WriteUser as well because the test process owns the file, so this
    // is still mode 0640.
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser | QFile::WriteUser);
    // After commit only the target remains; the temporary was renamed into place, not left beside
    // it. The names then checked each break the temporary pattern in one place: no leading dot, a
    // different suffix, no six-character tail, or a tail without the leading dot.
    EXPECT_EQ(QDir(work.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ACME.D16")});

    // A name a person gives is no temporary's.
    for (const char* name :
         {"ACME.D16.FinalA", ".ACME.D16.lock", ".ACME.D16.varno-save-", "ACME.D16.varno-save-Ab12Cd"})
        EXPECT_FALSE(SaveTemporaries::targetOf(work.filePath(QString::fromLatin1(name)))) << name;
}

namespace {

// Files per run, enough for the two imports to overlap in time.
constexpr int Clients = 60;

// The client name in each file, unique to run and index, so a file on disk shows which run wrote
// it.
QString clientName(int run, int i)
{
    return QStringLiteral("RUN%1 %2").arg(run).arg(i);
}

// Starts an import of `Clients` files of the same names as the other run's.
void startImport(QProcess& process, const QString& work, int run, const QString& to, bool overwrite)
{
    // Each run has its own source folder, but both use C000.D15 to C059.D15 (three digits,
    // zero-padded), so both target the same 60 destinations.
    const QString from = work + QStringLiteral("/from%1").arg(run);
    for (int i = 0; i < Clients; ++i)
        PriorYearFiles::write(from + QStringLiteral("/C%1.D15").arg(i, 3, 10, QLatin1Char('0')),
                              PriorYearFiles::bytes(clientName(run, i)));
    QStringList arguments{QStringLiteral("import"), from, QStringLiteral("--to"), to};
    if (overwrite)
        arguments << QStringLiteral("--overwrite");
    process.start(QStringLiteral(VARNO_CLI_PATH), arguments);
}

// What one import printed: destination paths it reported as imported, how many it skipped, and its
// final summary line.
struct ImportReport {
    QSet<QString> imported; // destinations
    int skipped = 0;
    QString summary;
};

// Parses "source -> destination" lines into imported and lines containing ": skipped, " into
// skipped; a line beginning with the arrow is not counted.
ImportReport reportOf(QProcess& process)
{
    // The two-minute limit covers both imports sharing the disk.
    EXPECT_TRUE(process.waitForFinished(120000));
    ImportReport report;
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const qsizetype arrow = line.indexOf(QStringLiteral(" -> "));
        if (arrow > 0)
            report.imported.insert(line.mid(arrow + 4));
        else if (line.contains(QStringLiteral(": skipped, ")))
            ++report.skipped;
    }
    // The summary is taken as the last non-empty line, or empty if the program printed nothing.
    report.summary = lines.isEmpty() ? QString() : lines.last();
    return report;
}

} // namespace

// Two imports into one folder at once must end with exactly one complete file per name, no
// temporaries, and reports that match what is on disk.
TEST(SharedFolderWrites, TwoImportsIntoOneFolderAtOnceNeverReplaceEachOthersFilesUnasked)
{
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "--overwrite" : "without --overwrite");
        QTemporaryDir work;
        const QString to = work.filePath(QStringLiteral("to"));
        QDir().mkpath(to);
        QProcess first;
        QProcess second;
        startImport(first, work.path(), 1, to, overwrite);
        startImport(second, work.path(), 2, to, overwrite);
        // Both processes already run side by side; the waits only collect their results in order.
        const ImportReport reports[] = {reportOf(first), reportOf(second)};

        const QStringList onDisk = clientFilesIn(to);
        // Both runs target the same 60 names, so there are 60 files whatever the interleaving.
        EXPECT_EQ(onDisk.size(), Clients);
        EXPECT_TRUE(temporariesIn(to).isEmpty());
        for (int run = 0; run < 2; ++run) {
            const ImportReport& report = reports[run];
            EXPECT_EQ(
                report.summary,
                QStringLiteral("%1 imported, 0 failed, %2 skipped").arg(report.imported.size()).arg(report.skipped));
            // Each of a run's 60 clients is either imported or skipped, and its summary repeats
            // these counts with no failures.
            EXPECT_EQ(report.imported.size() + report.skipped, Clients);
        }
        // Without --overwrite each file on disk was imported by exactly one
        // run, the one whose client it holds.
        if (!overwrite) {
            // Without --overwrite, a name taken by one run is skipped by the other, so the two
            // runs' imports sum to 60.
            EXPECT_EQ(reports[0].imported.size() + reports[1].imported.size(), Clients);
        }
        for (const QString& name : onDisk) {
            const QString path = to + QLatin1Char('/') + name;
            // Digits 1 to 3 of "C007.D16" give 7, the index both runs used for the name.
            const int i = name.mid(1, 3).toInt();
            const QString client = clientNameIn(path);
            // A file holding neither run's client for that index gives -1 and fails the test.
            const int run = client == clientName(1, i) ? 0 : client == clientName(2, i) ? 1 : -1;
            ASSERT_NE(run, -1) << client.toStdString();
            // With --overwrite both runs may report a path, but the one whose client is on disk
            // must be among them.
            EXPECT_TRUE(reports[run].imported.contains(path)) << path.toStdString();
            if (!overwrite) {
                EXPECT_FALSE(reports[1 - run].imported.contains(path)) << path.toStdString();
            }
        }
    }
}

// A signal during an import must leave no temporary in the destination, and every client file in
// place must be whole.
TEST(SharedFolderWrites, AnImportInterruptedBySigintOrSigtermLeavesNoTemporaryFile)
{
    QTemporaryDir work;
    const QString from = work.filePath(QStringLiteral("from"));
    // 400 sources make the import last long enough to be caught partway.
    for (int i = 0; i < 400; ++i)
        PriorYearFiles::write(from + QStringLiteral("/C%1.D15").arg(i),
                              PriorYearFiles::bytes(QStringLiteral("C%1").arg(i)));
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        // A separate destination per signal keeps the second round from seeing the first's files.
        const QString to = work.filePath(QStringLiteral("to%1").arg(signal));
        QDir().mkpath(to);
        QProcess import;
        import.start(QStringLiteral(VARNO_CLI_PATH), {QStringLiteral("import"), from, QStringLiteral("--to"), to});
        ASSERT_TRUE(import.waitForStarted());
        // Interrupted while files wait to be put in place.
        QElapsedTimer waited;
        waited.start();
        // Polls every half millisecond until a temporary appears, the import stops, or a minute
        // passes.
        while (temporariesIn(to).isEmpty() && import.state() == QProcess::Running && waited.elapsed() < 60000)
            QThread::usleep(500);
        ASSERT_FALSE(temporariesIn(to).isEmpty()) << "the import ended before it wrote a file";
        // The signal is sent while a temporary exists, so cleanup after the signal is what the
        // test checks.
        ASSERT_EQ(::kill(static_cast<pid_t>(import.processId()), signal), 0);
        ASSERT_TRUE(import.waitForFinished(30000));
        // QProcess reports an exit caused by a signal as CrashExit, so this checks the program
        // ended from the signal rather than exiting normally.
        EXPECT_EQ(import.exitStatus(), QProcess::CrashExit); // ended by the signal, as it would have
        // Comparing with an empty list prints any leftover names when the check fails. Each file
        // in place must then read as a client; a result of "(damaged)" means a file was only
        // partly written.
        EXPECT_EQ(temporariesIn(to), QStringList());
        // What is in place is whole.
        for (const QString& name : clientFilesIn(to))
            EXPECT_NE(clientNameIn(to + QLatin1Char('/') + name), QStringLiteral("(damaged)")) << name.toStdString();
    }
}
