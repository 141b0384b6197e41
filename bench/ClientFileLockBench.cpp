// What taking care of a shared client file adds to its open and its save,
// for a full client file in a folder with other clients: on open, taking the
// lock, looking for temporary files an interrupted save left, stamping the
// bytes read and letting the lock go again; on save, looking for another
// copy's lock, checking the file on disk against its stamp and stamping the
// bytes written. Prints each in milliseconds against the bound of 1 ms.

#include "document/ClientFileAccess.h"
#include "io/ClientFileWriter.h"
#include "io/SettingsFile.h"
#include "model/SilentInteraction.h"

#include "FullReturn.h"
#include "TemporaryClientFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

TemporaryClientFile& fixture()
{
    static TemporaryClientFile f(QStringLiteral("FULL.D16"), clientFileBytes(fullReturn()));
    return f;
}

// Other clients' files beside the fixture, as a practice's shared folder has.
void fillFolder(int clients)
{
    for (int i = 0; i < clients; ++i) {
        QFile other(fixture().dir.filePath(QStringLiteral("C%1.D16").arg(i, 4, 10, QLatin1Char('0'))));
        if (!other.exists() && (!other.open(QIODevice::WriteOnly) || other.write("x") != 1))
            std::abort();
    }
}

struct Access {
    SilentInteraction ui;
    SettingsFile settings{fixture().dir.filePath(QStringLiteral("VARNO.INI"))};
    ClientFileAccess access{ui, settings};
};

void LockOnOpen(benchmark::State& state)
{
    fillFolder(static_cast<int>(state.range(0)));
    Access a;
    for (auto _ : state) {
        if (!a.access.prepareOpen(fixture().path) || a.access.offerRecovery(fixture().path))
            state.SkipWithError("not opened alone");
        a.access.opened(fixture().path, fixture().bytes);
        a.access.release();
    }
}
BENCHMARK(LockOnOpen)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

void LockOnSave(benchmark::State& state)
{
    fillFolder(static_cast<int>(state.range(0)));
    Access a;
    a.access.prepareOpen(fixture().path);
    a.access.opened(fixture().path, fixture().bytes);
    for (auto _ : state) {
        if (a.access.lockedByOther(fixture().path) ||
            a.access.checkDisk(fixture().path) != ClientFileAccess::DiskCheck::Unchanged)
            state.SkipWithError("not saved alone");
        a.access.saved(fixture().path, fixture().bytes);
    }
}
BENCHMARK(LockOnSave)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond);

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            // Real time in milliseconds, the unit set above.
            realMs.insert(QString::fromStdString(run.run_name.str()), run.GetAdjustedRealTime());
        }
    }

    QMap<QString, double> realMs;
};

std::vector<char*> withRepetitions(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    std::vector<char*> arguments(argv, argv + argc);
    const bool told = std::any_of(arguments.begin(), arguments.end(), [](const char* a) {
        return std::string_view(a).starts_with("--benchmark_repetitions");
    });
    if (!told)
        arguments.insert(arguments.end(), {repetitions, aggregatesOnly});
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<char*> arguments = withRepetitions(argc, argv);
    int count = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    std::printf("full client file: %lld bytes\n", static_cast<long long>(fixture().bytes.size()));
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nWhat the lock costs                       real time   target\n");
    for (auto it = reporter.realMs.cbegin(); it != reporter.realMs.cend(); ++it)
        std::printf("  %-38s %8.3f ms   at most 1 ms\n", qPrintable(it.key()), it.value());
    benchmark::Shutdown();
    return 0;
}
