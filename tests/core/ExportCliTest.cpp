/*
 * Runs the command-line export command and checks what it leaves behind. A good call writes one
 * CSV per schedule that holds rows, prints each written path on its own line of standard output,
 * and ends each table with a total row. Wrong calls fail with status two and a one-line message,
 * and an input that cannot be opened fails with status one.
 */
#include "io/ScheduleImport.h"

#include "../support/CliRunner.h"
#include "../support/TestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

TEST(ExportCliTest, WritesEachScheduleThatHoldsRowsIntoTheFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("csv"));
    const CliRun run = runCli(
        {QStringLiteral("export"), testData(QStringLiteral("printed-return.D16")), QStringLiteral("--csv"), folder});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Each output line is the path of one written file; empty lines are dropped so the trailing
    // newline adds no entry.
    const QStringList written = QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{QStringLiteral("printed-return-location-1-schedule-A.csv"),
                           QStringLiteral("printed-return-location-1-schedule-B.csv")}));
    ASSERT_EQ(written.size(), 2);
    // The printed path is read back through the importer, so the file must parse as a table and
    // not merely exist; its last row carries the totals in columns 5 and 7.
    const ScheduleImport::Table a = ScheduleImport::readFile(written[0]);
    EXPECT_EQ(a.rows.back().value(0), QStringLiteral("Total"));
    EXPECT_EQ(a.rows.back().value(5), QStringLiteral("60000.00"));
    EXPECT_EQ(a.rows.back().value(7), QStringLiteral("42000.00"));
}

TEST(ExportCliTest, WrongCallsAreToldInOneLineWithStatusTwo)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{QStringLiteral("export"), QStringLiteral("a.D16")}, "--csv DIR is required"},
        {{QStringLiteral("export"), QStringLiteral("--csv"), QStringLiteral("out")}, "missing FILE"},
        {{QStringLiteral("export"), QStringLiteral("a.D16"), QStringLiteral("b.D16"), QStringLiteral("--csv"),
          QStringLiteral("out")},
         "expected FILE, got 2 arguments"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.message))) << run.err.toStdString();
    }
    QTemporaryDir dir;
    const CliRun missing = runCli(
        {QStringLiteral("export"), dir.filePath(QStringLiteral("none.D16")), QStringLiteral("--csv"), dir.path()});
    EXPECT_EQ(missing.exitCode, 1);
}
