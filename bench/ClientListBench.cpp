// The client list of a practice of 10,000 full client files (every schedule
// row of every location filled): the first `varno-cli list` against
// `varno-cli check` of the same files, the repeat listing from the index in
// the cache folder, and the heap each row of the list holds. The files are
// links to one full file spread over ten folders: each is read as a file of
// its own, while the disk holds one copy.

#include "document/ClientList.h"
#include "io/ClientFileWriter.h"
#include "model/FileNames.h"
#include "model/FreedMemory.h"

#include "CliRun.h"
#include "FullReturn.h"
#include "TemporaryClientFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <unistd.h>

namespace {

constexpr int FileCount = 10000;
constexpr int Folders = 10;
constexpr double MaxRatio = 1.5;
constexpr double MaxCpuRatio = 1.2;
constexpr double MaxRepeatSeconds = 0.3;
constexpr double MaxBytesPerRow = 1024;

struct Practice {
    TemporaryClientFile full{QStringLiteral("FULL.D16"), clientFileBytes(fullReturn())};
    QString folder = full.dir.filePath(QStringLiteral("practice"));
    QStringList paths;

    Practice()
    {
        for (int i = 0; i < FileCount; ++i) {
            const QString sub = folder + QStringLiteral("/folder-%1").arg(i % Folders);
            QDir().mkpath(sub);
            paths << sub + QStringLiteral("/C%1.D16").arg(i, 5, 10, QLatin1Char('0'));
            if (::link(FileNames::encode(full.path).constData(), FileNames::encode(paths.back()).constData()) != 0)
                std::abort();
        }
        paths.sort();
    }
};

double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The heap the rows of the whole practice hold once the index that gave
// them is gone, as the window holds them.
double bytesPerRow(const Practice& practice, const QString& cache)
{
    const double before = heapInUse();
    QList<ClientRow> rows;
    {
        ClientIndex index(cache);
        index.load();
        for (const QString& path : practice.paths)
            rows.append(index.rowOf(path));
    }
    return (heapInUse() - before) / double(rows.size());
}

// The listing as the window's worker makes it, from the index.
double repeatInProcessSeconds(const Practice& practice, const QString& cache)
{
    QElapsedTimer clock;
    clock.start();
    ClientIndex index(cache);
    index.load();
    const qsizetype rows = index.rowsOf(ClientList::clientFiles({practice.folder}).files).size();
    if (rows != FileCount || index.changed())
        std::printf("  the index listing read %lld rows, %s: FAILED\n", static_cast<long long>(rows),
                    index.changed() ? "some read again" : "all from the index");
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    QCoreApplication app(argc, argv);
    const Practice practice;
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    const QString index = cache.filePath(QStringLiteral("varno"));
    std::printf("%d full client files of %lld bytes each in %d folders\n", FileCount,
                static_cast<long long>(practice.full.bytes.size()), Folders);

    const CliRun check = runCli(QStringList{QStringLiteral("check")} + practice.paths);
    const CliRun first = runCli({QStringLiteral("list"), practice.folder});
    const CliRun repeat = runCli({QStringLiteral("list"), practice.folder});
    const double inProcess = repeatInProcessSeconds(practice, index);
    const double perRow = bytesPerRow(practice, index);

    const bool listed = first.succeeded && repeat.succeeded && first.out == repeat.out &&
                        first.out.endsWith(QStringLiteral("%1 clients, 0 unreadable\n").arg(FileCount).toUtf8());
    std::printf("varno-cli check of %d files: %.2f s, %.2f s CPU%s\n", FileCount, check.wallMs / 1000,
                check.cpuMs / 1000, check.succeeded ? "" : " FAILED");
    std::printf("varno-cli list, first listing: %.2f s, %.2f s CPU: %.2f times check (target: at most %.1f), CPU "
                "%.2f times (target: at most %.1f)\n",
                first.wallMs / 1000, first.cpuMs / 1000, first.wallMs / check.wallMs, MaxRatio,
                first.cpuMs / check.cpuMs, MaxCpuRatio);
    std::printf("varno-cli list, repeat from the index: %.3f s, %.3f s CPU (target: at most %.1f s)\n",
                repeat.wallMs / 1000, repeat.cpuMs / 1000, MaxRepeatSeconds);
    std::printf("  the same listing in the program (index, folders, lock holders): %.3f s\n", inProcess);
    std::printf("Heap per row of the list: %.0f bytes (target: at most %.0f)\n", perRow, MaxBytesPerRow);
    std::printf("Both listings gave the same %d lines: %s\n", FileCount, listed ? "yes" : "no: FAILED");
    const bool met = first.wallMs <= MaxRatio * check.wallMs && first.cpuMs <= MaxCpuRatio * check.cpuMs &&
                     repeat.wallMs <= MaxRepeatSeconds * 1000 && perRow <= MaxBytesPerRow;
    return listed && met ? 0 : 1;
}
