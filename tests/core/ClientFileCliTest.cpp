#include "files/ClientFileWriter.h"

#include "../support/TestPaths.h"
#include "ClientFileSamples.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace ClientFileSamples;

namespace {

struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

CliRun runCli(const QStringList& arguments)
{
    QProcess cli;
    cli.start(QStringLiteral(VARNO_CLI_PATH), arguments);
    EXPECT_TRUE(cli.waitForFinished(30000));
    return {cli.exitCode(), cli.readAllStandardOutput(), QString::fromUtf8(cli.readAllStandardError())};
}

} // namespace

TEST(ClientFileCli, ShowPrintsTheWholeReturnAsJson)
{
    const CliRun run = runCli({QStringLiteral("show"), testData(QStringLiteral("new-return.D16"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out).object();

    const QJsonObject page1 = json[QStringLiteral("frmPage1")].toObject();
    EXPECT_EQ(page1[QStringLiteral("chkQHTC")], QJsonValue(0));
    EXPECT_EQ(page1[QStringLiteral("chkFEIN")], QJsonValue(false));
    EXPECT_EQ(page1[QStringLiteral("TaxpayerIDNo")], QJsonValue(QStringLiteral("_________")));
    const QJsonArray computation = json[QStringLiteral("frmPage2")][QStringLiteral("grdComputationOfPPT")].toArray();
    ASSERT_EQ(computation.size(), 18);
    EXPECT_EQ(computation[6], (QJsonArray{QString(), QStringLiteral("225,000")}));
    EXPECT_EQ(json[QStringLiteral("frmExtension")][QStringLiteral("grdEstimatedCost")].toArray().size(), 2);
    EXPECT_EQ(json[QStringLiteral("frmNoteGeneral")][QStringLiteral("mskDateReturnFiled")],
              QJsonValue(QStringLiteral("__/__/____")));
    EXPECT_EQ(json[QStringLiteral("clock")][QStringLiteral("lblClockTime")], QJsonValue(QStringLiteral("00:00")));
    EXPECT_EQ(json[QStringLiteral("letters")][QStringLiteral("BillingBottomMargin")], QJsonValue(0.0));

    const QJsonArray locations = json[QStringLiteral("locations")].toArray();
    ASSERT_EQ(locations.size(), 10);
    const QJsonObject first = locations[0].toObject();
    EXPECT_EQ(first[QStringLiteral("txtLocationAddress1")], QJsonValue(QStringLiteral("                  1/1")));
    const QJsonArray scheduleA = first[QStringLiteral("grdScheduleA")].toArray();
    ASSERT_EQ(scheduleA.size(), 200);
    EXPECT_EQ(scheduleA[199].toArray().size(), 7);
    EXPECT_EQ(first[QStringLiteral("grdScheduleD2")].toArray().size(), 30);
    EXPECT_TRUE(first.contains(QStringLiteral("scheduleBTotal")));
}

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
    ASSERT_TRUE(writeFile(damaged, firstLines(bytes, 40)));
    run = runCli({QStringLiteral("convert"), damaged, notWritten});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral("The file is either corrupted, outdated, or not a supported file type.")))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(notWritten));

    EXPECT_EQ(runCli({QStringLiteral("convert"), in}).exitCode, 2);
}
