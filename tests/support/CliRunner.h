#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

// One run of the built varno-cli.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

inline CliRun runCli(const QStringList& arguments)
{
    QProcess cli;
    cli.start(QStringLiteral(VARNO_CLI_PATH), arguments);
    EXPECT_TRUE(cli.waitForFinished(60000));
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardOutput(),
            QString::fromUtf8(cli.readAllStandardError())};
}
