/*
 * Runs the import command, which rolls prior-year client files forward into a target folder, and
 * checks what it prints. Each source file gets one line on standard output, giving the new path, a
 * skip or a failure, and a line of totals ends the output. Status is one when a file failed and
 * two for a call without --to. Warnings raised during conversion go to standard error, one per
 * line, each prefixed with its file's path.
 */
#include "../support/CliRunner.h"
#include "../support/PriorYearFiles.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

TEST(ImportCli, ImportsAFolderReportingEachFileAndTheTotals)
{
    QTemporaryDir work;
    const QString from = work.filePath(QStringLiteral("2015"));
    const QString to = work.filePath(QStringLiteral("2016"));
    // The source holds a good file, a damaged one, a good one in a subfolder and a text file that
    // is not a client; the target already holds a different ZETA.D16.
    PriorYearFiles::writeClient(from + QStringLiteral("/ACME.D15"));
    PriorYearFiles::writeDamaged(from + QStringLiteral("/BROKEN.D15"));
    PriorYearFiles::writeClient(from + QStringLiteral("/older/ZETA.D15"));
    PriorYearFiles::write(from + QStringLiteral("/readme.txt"), "not a client");
    const QByteArray old = PriorYearFiles::bytes(QStringLiteral("OLD ZETA"), false);
    PriorYearFiles::write(to + QStringLiteral("/ZETA.D16"), old);

    const CliRun first = runCli({QStringLiteral("import"), from, QStringLiteral("--to"), to});
    EXPECT_EQ(first.exitCode, 1);
    const QStringList lines = QString::fromUtf8(first.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The text file is not reported at all: four lines are three client files plus the totals.
    ASSERT_EQ(lines.size(), 4) << first.out.toStdString();
    // The folder is searched as the batch window searches: folders below first.
    EXPECT_EQ(lines[0], from + QStringLiteral("/older/ZETA.D15: skipped, ") + to +
                            QStringLiteral("/ZETA.D16 exists (--overwrite replaces it)"));
    EXPECT_EQ(lines[1], from + QStringLiteral("/ACME.D15 -> ") + to + QStringLiteral("/ACME.D16"));
    EXPECT_TRUE(lines[2].startsWith(from + QStringLiteral("/BROKEN.D15: failed: The file is either corrupted")))
        << lines[2].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("1 imported, 1 failed, 1 skipped"));
    EXPECT_TRUE(first.err.contains(QStringLiteral("Incorrect or Corrupted File"))) << first.err.toStdString();
    // Without --overwrite, the existing target is left byte for byte as it was.
    QFile kept(to + QStringLiteral("/ZETA.D16"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);

    // Files and folders can be mixed as sources; with --overwrite, ZETA.D16 is replaced, and show
    // confirms the new file came from the source.
    const CliRun again =
        runCli({QStringLiteral("import"), from + QStringLiteral("/ACME.D15"), from + QStringLiteral("/older"),
                QStringLiteral("--to"), to, QStringLiteral("--overwrite")});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.endsWith("2 imported, 0 failed, 0 skipped\n")) << again.out.toStdString();
    const CliRun show = runCli({QStringLiteral("show"), to + QStringLiteral("/ZETA.D16")});
    EXPECT_TRUE(show.out.contains("\"txtName\": \"ZETA\"")) << show.out.left(300).toStdString();
    // No temporary or hidden file may be left in the target.
    EXPECT_EQ(QDir(to).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("ACME.D16"), QStringLiteral("ZETA.D16")}));

    // Leaving out --to is a usage error.
    EXPECT_EQ(runCli({QStringLiteral("import"), from}).exitCode, 2);
}

TEST(ImportCli, WarningsMetWhileRollingForwardArePrintedAsPlainLinesEachAfterItsFile)
{
    QTemporaryDir folder;
    const QString to = folder.filePath(QStringLiteral("out"));
    // Two files, the warnings of the second among the first's result lines.
    const QString clean = folder.filePath(QStringLiteral("ACME.D15"));
    PriorYearFiles::writeClient(clean);
    // This data file raises warnings during roll-forward while the clean file raises none, which
    // the prefix check below relies on.
    const QString warned = QStringLiteral(VARNO_TEST_DATA_DIR "/prior-year-roll-forward.D15");
    const CliRun run = runCli({QStringLiteral("import"), clean, warned, QStringLiteral("--to"), to});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The message boxes' CR LF line ends become plain line breaks, not "\r".
    EXPECT_TRUE(run.err.contains(QStringLiteral("Warning, the accumulated depreciation is negative.\n")))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(QLatin1Char('\r')) || run.err.contains(QStringLiteral("\\r")))
        << run.err.toStdString();

    // Every line names the file it is about, and the warning its place.
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(warned + QStringLiteral(": "))) << line.toStdString();
    EXPECT_TRUE(lines.contains(warned + QStringLiteral(": Warning, the accumulated depreciation is negative.")))
        << run.err.toStdString();
    // Warnings tied to a cell also give the location number, schedule and row after the file's
    // path.
    static const QRegularExpression placed(QStringLiteral(": warning: Location \\d+, Schedule A, row \\d+: "));
    EXPECT_TRUE(run.err.contains(placed)) << run.err.toStdString();
}
