#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <sys/resource.h>

// One run of varno-cli as a process: its output, whether it exited with
// status 0, and the time it took, on the clock and in processor time (user
// and system, from the children's usage the kernel adds up once the child
// is reaped). Wall time on a busy machine moves a lot from run to run; the
// processor time much less.
struct CliRun {
    QByteArray out;
    bool succeeded = false;
    double wallMs = 0.0;
    double cpuMs = 0.0;
};

inline double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

inline CliRun runCli(const QStringList& arguments)
{
    CliRun run;
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer clock;
    clock.start();
    QProcess cli;
    cli.start(QStringLiteral(VARNO_CLI_PATH), arguments);
    const bool finished = cli.waitForFinished(600000);
    run.wallMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    run.cpuMs = childrenCpuMs() - cpuBefore;
    run.out = cli.readAllStandardOutput();
    run.succeeded = finished && cli.exitStatus() == QProcess::NormalExit && cli.exitCode() == 0;
    return run;
}
