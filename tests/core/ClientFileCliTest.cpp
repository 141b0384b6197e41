/*
 * Runs the command-line tool as a separate process through runCli and checks its three verbs,
 * show, convert and check, along with its help output and its handling of malformed calls. Each
 * test reads the exit code, standard output and standard error of a CliRun. Exit status 0 means
 * success, 1 means a file could not be read, and 2 means a wrong call. Sample files come either
 * from testData or from clientFileBytes over distinctReturn. Damaged files are made by keeping
 * only the first lines of a valid file.
 */
#include "io/ClientFileWriter.h"

#include "../support/CliRunner.h"
#include "../support/TestPaths.h"
#include "ClientFileSamples.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace ClientFileSamples;

// show reads the reference empty return and prints one JSON object keyed by form name. The checks
// cover each kind of value: check values as integers, option values as booleans, masked text with
// its underscore placeholders, grids as arrays of row arrays, and per-location data under
// "locations".
TEST(ClientFileCli, ShowPrintsTheWholeReturnAsJson)
{
    const CliRun run = runCli({QStringLiteral("show"), testData(QStringLiteral("new-return.D16"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // fromJson gives an empty document when parsing fails, so output that is not JSON makes the
    // lookups below fail their expectations instead of crashing.
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();

    const QJsonObject page1 = json[QStringLiteral("frmPage1")].toObject();
    EXPECT_EQ(page1[QStringLiteral("chkQHTC")], QJsonValue(0));
    EXPECT_EQ(page1[QStringLiteral("chkFEIN")], QJsonValue(false));
    EXPECT_EQ(page1[QStringLiteral("TaxpayerIDNo")], QJsonValue(QStringLiteral("_________")));
    const QJsonArray computation = json[QStringLiteral("frmPage2")][QStringLiteral("grdComputationOfPPT")].toArray();
    // Grid rows are arrays of column strings, so index 6 is the seventh row: an empty first column
    // and "225,000" in the second.
    ASSERT_EQ(computation.size(), 18);
    EXPECT_EQ(computation[6], (QJsonArray{QString(), QStringLiteral("225,000")}));
    EXPECT_EQ(json[QStringLiteral("frmExtension")][QStringLiteral("grdEstimatedCost")].toArray().size(), 2);
    EXPECT_EQ(json[QStringLiteral("frmNoteGeneral")][QStringLiteral("mskDateReturnFiled")],
              QJsonValue(QStringLiteral("__/__/____")));
    EXPECT_EQ(json[QStringLiteral("clock")][QStringLiteral("lblClockTime")], QJsonValue(QStringLiteral("00:00")));
    // The floating-point margin comes out as a JSON number, so it compares equal to 0.0 and not to
    // a string.
    EXPECT_EQ(json[QStringLiteral("letters")][QStringLiteral("BillingBottomMargin")], QJsonValue(0.0));

    const QJsonArray locations = json[QStringLiteral("locations")].toArray();
    // The reference file holds ten locations. The first one's address is not blank, even in an
    // empty return.
    ASSERT_EQ(locations.size(), 10);
    const QJsonObject first = locations[0].toObject();
    EXPECT_EQ(first[QStringLiteral("txtLocationAddress1")], QJsonValue(QStringLiteral("                  1/1")));
    const QJsonArray scheduleA = first[QStringLiteral("grdScheduleA")].toArray();
    // Schedule A has 200 rows of 7 columns and D2 has 30 rows. scheduleBTotal must be present as a
    // key, whatever its value.
    ASSERT_EQ(scheduleA.size(), 200);
    EXPECT_EQ(scheduleA[199].toArray().size(), 7);
    EXPECT_EQ(first[QStringLiteral("grdScheduleD2")].toArray().size(), 30);
    EXPECT_TRUE(first.contains(QStringLiteral("scheduleBTotal")));
}

// convert reads one file and writes another. For a file produced by clientFileBytes, the output
// must be byte-identical to the input.
TEST(ClientFileCli, ConvertWritesWhatItReadAndRefusesADamagedFile)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("IN.D16"));
    const QString out = dir.filePath(QStringLiteral("OUT.D16"));
    const QByteArray bytes = clientFileBytes(distinctReturn());
    ASSERT_TRUE(writeFile(in, bytes));

    CliRun run = runCli({QStringLiteral("convert"), in, out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(readFile(out), bytes);

    const QString damaged = dir.filePath(QStringLiteral("CUT.D16"));
    const QString notWritten = dir.filePath(QStringLiteral("NONE.D16"));
    // Keeping only 40 lines cuts the file short. convert must then fail with status 1 and print
    // the damage text on stderr.
    ASSERT_TRUE(writeFile(damaged, firstLines(bytes, 40)));
    run = runCli({QStringLiteral("convert"), damaged, notWritten});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("The file is either corrupted, outdated, or not a supported file type.")))
        << run.err.toStdString();
    // A failed read must create no output file at all, not even an empty or partial one.
    EXPECT_FALSE(QFile::exists(notWritten));
}

// check accepts any number of paths and prints one "path: result" line per argument, in argument
// order, on stdout. The exit status is 1 if any file fails, and stderr stays empty even then.
TEST(ClientFileCli, CheckNamesEachDamagedFileInOneLine)
{
    QTemporaryDir dir;
    const QString good = testData(QStringLiteral("new-return.D16"));
    const QString priorYear = testData(QStringLiteral("prior-year-roll-forward.D15"));
    const QString earliest = testData(QStringLiteral("earliest-layout.D15"));
    const QString cut = dir.filePath(QStringLiteral("CUT.D16"));
    // 40 lines hold the tag plus items 2 to 40, so item 41 is the first one missing. The message
    // locates it as row 10, column 2 of the computation grid.
    ASSERT_TRUE(writeFile(cut, firstLines(clientFileBytes(distinctReturn()), 40)));
    const QString unknown = testData(QStringLiteral("unrecognized-tag.D16"));
    const QString missing = dir.filePath(QStringLiteral("MISSING.D16"));

    // The arguments mix a good file, a cut file, two prior-year D15 files that must pass, an
    // unrecognised tag, a path that does not exist, and a directory.
    CliRun run = runCli({QStringLiteral("check"), good, cut, priorYear, unknown, earliest, missing, dir.path()});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    // Seven result lines end in a newline, so splitting yields an eighth, empty piece.
    ASSERT_EQ(lines.size(), 8) << run.out.toStdString();
    EXPECT_EQ(lines[0], good + QStringLiteral(": ok"));
    EXPECT_EQ(lines[1], cut + QStringLiteral(": The file is either corrupted, outdated, or not a supported file type. "
                                             "Item 41 of 20177 (frmPage2.grdComputationOfPPT row 10, column 2): the "
                                             "file ends before this item; expected a text. (No data available)"));
    EXPECT_EQ(lines[2], priorYear + QStringLiteral(": ok"));
    EXPECT_EQ(lines[3], unknown + QStringLiteral(": Sorry, Unrecognizable File Format"));
    EXPECT_EQ(lines[4], earliest + QStringLiteral(": ok"));
    // The parenthesised part is the operating system's description of the error that stopped the
    // open.
    EXPECT_EQ(lines[5], missing + QStringLiteral(": The file could not be opened. (No such file or directory)"));
    EXPECT_EQ(lines[6], dir.path() + QStringLiteral(": The file could not be opened. (Is a directory)"));
    EXPECT_EQ(lines[7], QString());
    EXPECT_EQ(run.err, QString());

    // With only readable files, the exit status is 0 and the output is exactly two
    // newline-terminated lines.
    run = runCli({QStringLiteral("check"), good, priorYear});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, (good + QStringLiteral(": ok\n") + priorYear + QStringLiteral(": ok\n")).toUtf8());
}

// The calls cover no arguments, an unknown verb, show with zero or two files, an unknown option,
// convert with a single path, and check with no path.
TEST(ClientFileCli, AWrongCallIsOneLineOnStderrWithStatus2)
{
    const QList<QStringList> calls = {
        {},
        {QStringLiteral("frobnicate")},
        {QStringLiteral("show")},
        {QStringLiteral("show"), QStringLiteral("A.D16"), QStringLiteral("B.D16")},
        {QStringLiteral("show"), QStringLiteral("--pretty"), QStringLiteral("A.D16")},
        {QStringLiteral("convert"), QStringLiteral("A.D16")},
        {QStringLiteral("check")},
    };
    for (const QStringList& call : calls) {
        SCOPED_TRACE(call.join(QLatin1Char(' ')).toStdString());
        const CliRun run = runCli(call);
        // Every wrong call must exit with 2, leave stdout empty, and write exactly one stderr line
        // that starts with the program name and ends by pointing to --help.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, QByteArray());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("varno-cli")));
        // Counting newlines, rather than testing only the start and end, guarantees the message is
        // a single line.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1);
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("--help')\n"))) << run.err.toStdString();
    }
}

// The general --help lists each verb, and each verb's own --help prints a usage line naming that
// verb plus the -h, --help option. Both exit with 0.
TEST(ClientFileCli, EachCommandHasItsOwnHelp)
{
    const CliRun overview = runCli({QStringLiteral("--help")});
    EXPECT_EQ(overview.exitCode, 0);
    for (const QString& verb : {QStringLiteral("show"), QStringLiteral("convert"), QStringLiteral("check")}) {
        SCOPED_TRACE(verb.toStdString());
        // The newline, two spaces, verb and trailing space together match the verb as an indented
        // list entry, not a word inside other text.
        EXPECT_TRUE(overview.out.contains(QByteArray("\n  " + verb.toUtf8() + ' ')));
        const CliRun help = runCli({verb, QStringLiteral("--help")});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(QByteArray("Usage: varno-cli " + verb.toUtf8() + " [options] ")))
            << help.out.toStdString();
        EXPECT_TRUE(help.out.contains("-h, --help"));
    }
}
