#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <functional>

// One run of the built varno-cli.
struct CliRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs varno-cli; a run that does not end within `timeoutMs` fails the test
// and is killed. `prepare` sets the process up before the start (where its
// standard output goes, for one).
inline CliRun runCli(const QStringList& arguments, int timeoutMs = 60000,
                     const std::function<void(QProcess&)>& prepare = {})
{
    QProcess cli;
    if (prepare)
        prepare(cli);
    cli.start(QStringLiteral(VARNO_CLI_PATH), arguments);
    const bool finished = cli.waitForFinished(timeoutMs);
    EXPECT_TRUE(finished) << "varno-cli " << arguments.join(QLatin1Char(' ')).toStdString() << " did not end within "
                          << timeoutMs << " ms";
    if (!finished) {
        cli.kill();
        cli.waitForFinished();
    }
    return {finished && cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardOutput(),
            QString::fromUtf8(cli.readAllStandardError())};
}
