/*
 * Runs the command-line tool's `list` command, and in one test `import`, on prepared client
 * folders, and checks its standard output, standard error and exit status. The tab-separated
 * lines, CSV, JSON and filters all come from the same sample folder. That folder holds one damaged
 * file, so most listings are expected to exit with status 1. The last tests cover a missing folder
 * and subfolders that cannot be read, either through an over-long path or through mode 000. Those
 * cases must still be counted and reported while the listing goes on.
 */
#include "io/ClientFileLock.h"

#include "../support/CliRunner.h"
#include "../support/ClientFolder.h"
#include "../support/TooDeepFolder.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a QStringList from UTF-8 literals, so expected rows can be written inline and compared
// with QStringList equality.
QStringList texts(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out << QString::fromUtf8(item);
    return out;
}

// Empty parts are skipped, so the trailing newline of the output adds no empty last entry.
QStringList lines(const QByteArray& out)
{
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList listed(const QString& folder, const QStringList& options = {})
{
    const CliRun run = runCli(QStringList{QStringLiteral("list"), folder} + options);
    // Exit status 1 is expected here because the sample folder always holds one damaged file.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString(); // the damaged file
    return lines(run.out);
}

} // namespace

// The third client file is locked first, so its line must name the lock holder; five lines are
// expected, one for each of four files plus the count line.
TEST(ListCli, OneLinePerClientFileInColumnOrderThenTheCount)
{
    ClientFolder::Folder folder;
    ClientFileLock lock(folder.gamma);
    // If the lock were not taken, the fourth line would not show "on" after a holder and the check
    // below would fail for the wrong reason.
    ASSERT_EQ(lock.tryLock(QStringLiteral("Jane Preparer")), ClientFileLock::Outcome::Taken);

    const CliRun run = runCli({QStringLiteral("list"), folder.path()});
    // The unreadable file makes the status 1, yet standard error stays empty: the damaged file is
    // reported in its own line's state field.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QString());
    const QStringList out = lines(run.out);
    ASSERT_EQ(out.size(), 5) << run.out.toStdString();
    const QStringList acme = out[0].split(QLatin1Char('\t'));
    // Nineteen tab-separated fields per line; fields 13 and 14 are checked against the review's
    // counts, field 17 is the state, and field 18 is last year's tax.
    ASSERT_EQ(acme.size(), 19) << out[0].toStdString();
    EXPECT_EQ(acme.mid(0, 13), texts({"Acme Books", "521234567", "ACME.D16", "2", "300000.00", "2550.00", "2550.00",
                                      "1000.00", "1550.00", "0.00", "yes", "2016-07-20", ""}));
    EXPECT_EQ(acme[17], QStringLiteral("current"));
    // The double tab means the second client has an empty taxpayer-id field.
    EXPECT_TRUE(out[1].startsWith(QStringLiteral("Beta\t\tBETA.D15\t"))) << out[1].toStdString();
    // The line ends in a tab because its last field, last year's tax, is empty.
    EXPECT_TRUE(out[1].endsWith(QStringLiteral("\tnot-rolled-forward\t"))) << out[1].toStdString();
    EXPECT_TRUE(out[2].contains(QStringLiteral("\tunreadable: The file is either corrupted"))) << out[2].toStdString();
    EXPECT_TRUE(out[3].contains(QStringLiteral("\tJane Preparer on "))) << out[3].toStdString();
    EXPECT_EQ(out[4], QStringLiteral("4 clients, 1 unreadable"));

    // The review's counts are those of `varno-cli review` on the same day,
    // before its comparison with last year's ACME.D15.
    QString review = QString::fromUtf8(runCli({QStringLiteral("review"), folder.acme}).out);
    // Cutting at the comparison heading keeps messages about last year's file out of the error and
    // warning counts.
    review.truncate(review.indexOf(QStringLiteral(": Compared with last year (")));
    EXPECT_EQ(acme[13].toInt(), review.count(QStringLiteral(": error: ")));
    EXPECT_EQ(acme[14].toInt(), review.count(QStringLiteral(": warning: ")));

    // The second listing, from the index, gives the same lines.
    EXPECT_EQ(lines(runCli({QStringLiteral("list"), folder.path()}).out), out);

    // Every file readable: exit status 0.
    QFile::remove(folder.damaged);
    // With the damaged file gone, only three files remain and nothing is unreadable, so the status
    // drops to 0.
    const CliRun clean = runCli({QStringLiteral("list"), folder.path()});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_TRUE(clean.out.endsWith("\n3 clients, 0 unreadable\n"));
}

TEST(ListCli, CsvJsonAndFilters)
{
    ClientFolder::Folder folder;

    // The CSV form keeps the same columns, with comma separators and CRLF line ends.
    const CliRun csv = runCli({QStringLiteral("list"), QStringLiteral("--csv"), folder.path()});
    EXPECT_EQ(csv.exitCode, 1);
    EXPECT_TRUE(csv.out.startsWith("\xEF\xBB\xBFName,FEIN/SSN,File,")) << csv.out.toStdString();
    // Five CRLF line ends: one header line plus four client rows; the count line is not among
    // them.
    EXPECT_EQ(csv.out.count("\r\n"), 5);
    EXPECT_TRUE(csv.out.contains("\r\nAcme Books,521234567,ACME.D16,2,300000.00,"));
    // The count goes to standard error: the output stays a CSV file.
    EXPECT_EQ(csv.err, QStringLiteral("4 clients, 1 unreadable\n"));

    // The JSON form writes one object per line; only four lines appear, so the count line is not
    // on standard output.
    const QStringList json = listed(folder.path(), {QStringLiteral("--json")});
    ASSERT_EQ(json.size(), 4);
    const QJsonObject acme = QJsonDocument::fromJson(json[0].toUtf8()).object();
    EXPECT_EQ(acme.value(QStringLiteral("name")).toString(), QStringLiteral("Acme Books"));
    EXPECT_EQ(acme.value(QStringLiteral("balance_due")).toDouble(), 1550.0);
    EXPECT_EQ(acme.value(QStringLiteral("extension")).toBool(), true);
    EXPECT_TRUE(acme.value(QStringLiteral("filed")).isNull());
    // The raw text is checked, as well as the parsed value, so the key order with the name first
    // is pinned.
    EXPECT_TRUE(json[0].startsWith(QStringLiteral("{\"name\":\"Acme Books\",\"taxpayer_id\":")));
    // The damaged file, third in order, keeps its line but with null amounts and an "unreadable: "
    // state.
    const QJsonObject damaged = QJsonDocument::fromJson(json[2].toUtf8()).object();
    EXPECT_TRUE(damaged.value(QStringLiteral("tax")).isNull());
    EXPECT_TRUE(damaged.value(QStringLiteral("state")).toString().startsWith(QStringLiteral("unreadable: ")));

    // Each filter with the file names it should keep, in listing order.
    const struct {
        const char* filter;
        std::initializer_list<const char*> files;
    } filters[] = {
        {"not-filed", {"ACME.D16", "BETA.D15", "GAMMA.D16"}},
        {"balance-due", {"ACME.D16"}},
        {"errors", {"ACME.D16", "GAMMA.D16"}},
        {"extended", {"ACME.D16"}},
        {"not-rolled-forward", {"BETA.D15"}},
    };
    for (const auto& f : filters) {
        SCOPED_TRACE(f.filter);
        const QStringList out = listed(folder.path(), {QStringLiteral("--filter"), QString::fromUtf8(f.filter)});
        ASSERT_FALSE(out.isEmpty());
        QStringList files;
        // The last line is the count, so it is dropped; field 2 of each remaining line is the file
        // name.
        for (const QString& line : out.mid(0, out.size() - 1))
            files << line.section(QLatin1Char('\t'), 2, 2);
        EXPECT_EQ(files, texts(f.files));
        // The damaged file is counted though no filter shows it.
        EXPECT_EQ(out.back(), QStringLiteral("%1 clients, 1 unreadable").arg(f.files.size()));
    }
}

TEST(ListCli, LastYearsTaxComesLastFromTheFileOfTheSameNameBeside)
{
    ClientFolder::Folder folder;
    QFile::remove(folder.damaged);
    const QString acmeLastYear = folder.dir.filePath(QStringLiteral("ACME.D15"));
    const auto writeLastYear = [&acmeLastYear](const char16_t* line9) {
        ReturnFields f = PriorYearFiles::client(QStringLiteral("Acme Books"));
        f.grdComputationOfPPT.setCell(ComputationRow::Line9, ComputationColumn::B, line9);
        ClientFolder::put(acmeLastYear, PriorYearFiles::priorYearBytes(f));
    };
    writeLastYear(u"2,100");
    // ACME.D16 has one beside it; BETA.D15 is last year's own and GAMMA.D16
    // has none.
    const auto lastCells = [&folder] {
        QStringList cells;
        for (const QString& line : lines(runCli({QStringLiteral("list"), folder.path()}).out).mid(0, 3))
            cells << line.section(QLatin1Char('\t'), 18);
        return cells;
    };
    // The cell text "2,100" is listed as 2100.00, two decimals with no grouping.
    EXPECT_EQ(lastCells(), texts({"2100.00", "", ""}));

    const CliRun csv = runCli({QStringLiteral("list"), QStringLiteral("--csv"), folder.path()});
    EXPECT_TRUE(csv.out.contains(",Open By,State,Last Year's Tax\r\n")) << csv.out.toStdString();
    EXPECT_TRUE(csv.out.contains(",current,2100.00\r\n")) << csv.out.toStdString();

    const CliRun json = runCli({QStringLiteral("list"), QStringLiteral("--json"), folder.path()});
    const QStringList objects = lines(json.out);
    ASSERT_EQ(objects.size(), 3) << json.out.toStdString();
    // The JSON number is written with its two decimals, so the raw text is checked rather than a
    // parsed double.
    EXPECT_TRUE(objects[0].endsWith(QStringLiteral(",\"state\":\"current\",\"last_year_tax\":2100.00}")))
        << objects[0].toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(objects[2].toUtf8()).object().value(QStringLiteral("last_year_tax")).isNull());

    // A repeat listing, from the index, follows last year's file as it changes.
    writeLastYear(u"1,800");
    EXPECT_EQ(lastCells(), texts({"1800.00", "", ""}));
    QFile::remove(acmeLastYear);
    EXPECT_EQ(lastCells(), texts({"", "", ""}));
}

TEST(ListCli, WrongCallsAndFoldersThatCannotBeRead)
{
    ClientFolder::Folder folder;
    // No folder, two output forms at once, an unknown filter value and an unknown option: each
    // must give status 2 and write nothing to standard output.
    const QList<QStringList> wrong = {
        {QStringLiteral("list")},
        {QStringLiteral("list"), QStringLiteral("--csv"), QStringLiteral("--json"), folder.path()},
        {QStringLiteral("list"), QStringLiteral("--filter"), QStringLiteral("owing"), folder.path()},
        {QStringLiteral("list"), QStringLiteral("--bogus"), folder.path()},
    };
    for (const QStringList& call : wrong) {
        const CliRun run = runCli(call);
        EXPECT_EQ(run.exitCode, 2) << call.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }

    const QString missing = folder.dir.filePath(QStringLiteral("missing"));
    // One folder is missing and one is given after it: the missing one is named on standard error,
    // while the listing still writes two lines.
    const CliRun run = runCli({QStringLiteral("list"), missing, folder.dir.filePath(QStringLiteral("sub"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("varno-cli list: %1 is not a folder that can be read\n").arg(missing));
    EXPECT_EQ(lines(run.out).size(), 2);
}

TEST(ListCli, AFolderThatCannotBeReadIsCountedToldAndFailsListAndImport)
{
    enum class Unreadable { TooDeep, NoPermission };
    // Both ways of making a folder unreadable go through the same checks.
    for (const Unreadable kind : {Unreadable::TooDeep, Unreadable::NoPermission}) {
        // Root reads a folder whatever its mode: only the over-long path
        // stays unreadable for it.
        if (kind == Unreadable::NoPermission && ::geteuid() == 0)
            continue;
        SCOPED_TRACE(kind == Unreadable::TooDeep ? "too deep" : "mode 000");
        QTemporaryDir dir;
        const QString clients = dir.filePath(QStringLiteral("2016"));
        const QString lastYear = dir.filePath(QStringLiteral("2015"));
        ClientFolder::put(clients + QStringLiteral("/ACME.D16"), clientFileBytes(ClientFolder::acmeReturn()));
        PriorYearFiles::writeClient(lastYear + QStringLiteral("/BETA.D15"));
        QStringList unreadable;
        // Each of the two top folders gets one unreadable subfolder; unreadable[0] lies under the
        // current-year folder and unreadable[1] under last year's.
        for (const QString& folder : {clients, lastYear}) {
            if (kind == Unreadable::TooDeep) {
                unreadable << makeTooDeepFolder(folder);
            } else {
                unreadable << folder + QStringLiteral("/locked");
                ASSERT_TRUE(QDir().mkpath(unreadable.back()));
                ASSERT_EQ(::chmod(QFile::encodeName(unreadable.back()).constData(), 0), 0);
            }
        }

        // The unreadable subfolder is named on standard error and counted, next to the one
        // readable client.
        const CliRun list = runCli({QStringLiteral("list"), clients});
        EXPECT_EQ(list.exitCode, 1);
        EXPECT_EQ(list.err, QStringLiteral("varno-cli list: %1 is not a folder that can be read\n").arg(unreadable[0]));
        EXPECT_TRUE(list.out.endsWith("\n1 clients, 1 unreadable\n")) << list.out.toStdString();

        // Importing last year's folder passes over its unreadable subfolder and counts it as a
        // failure, beside the one file imported.
        const CliRun import =
            runCli({QStringLiteral("import"), lastYear, QStringLiteral("--to"), dir.filePath(QStringLiteral("to"))});
        EXPECT_EQ(import.exitCode, 1);
        EXPECT_EQ(import.err, QStringLiteral("varno-cli: %1 cannot be read; it was passed over\n").arg(unreadable[1]));
        EXPECT_TRUE(import.out.endsWith("1 imported, 1 failed, 0 skipped\n")) << import.out.toStdString();

        // Mode 0755 is restored so that QTemporaryDir can descend into the locked folders when it
        // removes them; the over-deep tree is removed with rm -rf instead.
        if (kind == Unreadable::NoPermission) {
            for (const QString& folder : unreadable)
                ::chmod(QFile::encodeName(folder).constData(), 0755);
        } else {
            QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), dir.path()});
        }
    }
}
