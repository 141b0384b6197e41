// `varno-cli check` of 1,000 full client files in one process, against
// merely reading their bytes and counting their lines. The program's start,
// measured on one empty return's file, is taken off before the comparison.

#include "io/ClientFileWriter.h"
#include "model/FreedMemory.h"

#include "CliRun.h"
#include "FullReturn.h"
#include "TemporaryClientFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int FileCount = 1000;
// The bound for the check's time, less the start, over the time of the byte read.
constexpr double MaxRatio = 5.0;

// The empty return's file and, beside it, the full files C0001.D16 to C1000.D16.
struct Files {
    // The empty file is made first, and the full files are written into its folder beside it; full
    // holds the bytes each of them gets.
    TemporaryClientFile empty{QStringLiteral("EMPTY.D16"), clientFileBytes(ReturnFields())};
    QByteArray full = clientFileBytes(fullReturn());
    QStringList paths;

    Files()
    {
        for (int i = 1; i <= FileCount; ++i) {
            paths << empty.dir.filePath(QStringLiteral("C%1.D16").arg(i, 4, 10, QLatin1Char('0')));
            QFile file(paths.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(full) != full.size())
                std::abort();
        }
    }
};

// Built on first call; main's first printf makes it, so the files are written before any benchmark
// runs.
Files& files()
{
    static Files f;
    return f;
}

void ReadBytesAndCountLines(benchmark::State& state)
{
    for (auto _ : state) {
        for (const QString& path : files().paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("cannot open");
            const QByteArray bytes = file.readAll();
            benchmark::DoNotOptimize(std::count(bytes.begin(), bytes.end(), '\n'));
        }
    }
    // Each iteration reads all 1,000 files, so the bytes are iterations times 1,000 times the
    // file's size.
    state.SetBytesProcessed(state.iterations() * FileCount * files().full.size());
}
BENCHMARK(ReadBytesAndCountLines)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // An exact match, which holds because the benchmark is registered with no arguments.
            if (run.benchmark_name() == "ReadBytesAndCountLines") {
                realMs = run.GetAdjustedRealTime();
                cpuMs = run.GetAdjustedCPUTime();
            }
        }
    }

    double realMs = 0.0;
    double cpuMs = 0.0;
};

// The median of five checks of the empty file: the start and the exit.
CliRun start()
{
    // nth_element with index 2 puts the third smallest of the five in place: the median, so 40,
    // 38, 55, 41 and 39 ms give 40. The result counts as succeeded only if all five checks did.
    std::vector<CliRun> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(runCli({QStringLiteral("check"), files().empty.path}));
    CliRun median;
    const auto middle = [&](auto member) {
        std::vector<double> values;
        for (const CliRun& run : runs)
            values.push_back(run.*member);
        std::nth_element(values.begin(), values.begin() + 2, values.end());
        return values[2];
    };
    median.wallMs = middle(&CliRun::wallMs);
    median.cpuMs = middle(&CliRun::cpuMs);
    median.succeeded = std::all_of(runs.begin(), runs.end(), [](const CliRun& run) { return run.succeeded; });
    return median;
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("%d full client files of %lld bytes each\n", FileCount, static_cast<long long>(files().full.size()));
    Reporter read;
    benchmark::RunSpecifiedBenchmarks(&read);

    const CliRun empty = start();
    // Every path goes to one process, so the start is paid once.
    const CliRun check = runCli(QStringList{QStringLiteral("check")} + files().paths);
    // Counts the lines that end in ": ok", one for each file that passed.
    const qsizetype oks = check.out.count(": ok\n");

    std::printf("\nReading the bytes of %d full files and counting their lines: %.1f ms, %.1f ms CPU\n", FileCount,
                read.realMs, read.cpuMs);
    std::printf("varno-cli start (check of one empty return's file, median of 5): %.1f ms, %.1f ms CPU%s\n",
                empty.wallMs, empty.cpuMs, empty.succeeded ? "" : " FAILED");
    // Start taken off, then over the byte read: a check of 3000 ms with a 50 ms start against a
    // 400 ms read gives 7.4.
    std::printf("varno-cli check of %d full files: %.2f s; (%.2f s - start %.3f s) is %.1f times reading their bytes "
                "(target: at most %.0f)\n",
                FileCount, check.wallMs / 1000, check.wallMs / 1000, empty.wallMs / 1000,
                (check.wallMs - empty.wallMs) / read.realMs, MaxRatio);
    std::printf("  in processor time: %.2f s; (%.2f s - start %.3f s) is %.1f times reading their bytes\n",
                check.cpuMs / 1000, check.cpuMs / 1000, empty.cpuMs / 1000, (check.cpuMs - empty.cpuMs) / read.cpuMs);
    std::printf("  it printed %lld \"ok\" lines of %d, exit status %s\n", static_cast<long long>(oks), FileCount,
                check.succeeded ? "0" : "not 0: FAILED");
    benchmark::Shutdown();
    // Exits 0 only when all 1,000 files printed ok and the check exited with status 0.
    return oks == FileCount && check.succeeded ? 0 : 1;
}
