/*
 * Tests ClientListRun, which lists client files in the background and reports through signals.
 * rowsRead brings groups of rows, progressed brings done and total counts, and finished says
 * whether the run was cancelled. listen() runs a local event loop that gathers all three until
 * finished arrives.
 */
#include "document/ClientList.h"

#include "../support/ClientFolder.h"
#include "../support/TooDeepFolder.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

struct Received {
    QStringList paths;
    QList<std::pair<int, int>> progress;
    // Stays empty if finished never arrives before the timeout.
    std::optional<bool> cancelled;
};

// Runs the event loop until the listing has finished, as the interface
// thread does while it shows the rows.
Received listen(ClientListRun& run, const std::function<void()>& start)
{
    Received got;
    QEventLoop loop;
    QObject::connect(&run, &ClientListRun::rowsRead, &loop, [&](const QList<ClientRow>& rows) {
        for (const ClientRow& row : rows)
            got.paths << row.path;
    });
    QObject::connect(&run, &ClientListRun::progressed, &loop, [&](int done, int total) {
        got.progress.append({done, total});
    });
    QObject::connect(&run, &ClientListRun::finished, &loop, [&](bool cancelled) {
        got.cancelled = cancelled;
        loop.quit();
    });
    // Quits after 60 seconds so a run that never finishes cannot hang the test.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    // start runs only after every connection is made, so no early signal is missed.
    start();
    loop.exec();
    return got;
}

} // namespace

TEST(ClientListRun, RowsAndProgressArriveThenFinishedAndCancelStops)
{
    ClientFolder::Folder folder;
    // 150 extra files make the listing long enough to send rows in more than one group and to be
    // cancelled partway through.
    for (int i = 0; i < 150; ++i)
        ClientFolder::put(folder.dir.filePath(QStringLiteral("more/C%1.D16").arg(i, 3, 10, QLatin1Char('0'))),
                          clientFileBytes(ClientFolder::acmeReturn()));
    const int total = int(ClientList::clientFiles({folder.path()}).files.size());
    QTemporaryDir cache;

    ClientListRun run;
    const Received whole = listen(run, [&] { run.start({folder.path()}, cache.path()); });
    EXPECT_EQ(whole.cancelled, false);
    EXPECT_FALSE(run.running());
    QStringList sorted = whole.paths;
    sorted.sort();
    EXPECT_EQ(sorted, ClientList::clientFiles({folder.path()}).files);
    ASSERT_FALSE(whole.progress.isEmpty());
    // Progress starts at (0, total) and ends at (total, total).
    EXPECT_EQ(whole.progress.front(), std::make_pair(0, total));
    EXPECT_EQ(whole.progress.back(), std::make_pair(total, total));
    // More than one group reached the interface.
    EXPECT_GT(whole.progress.size(), 2);

    const Received cancelled = listen(run, [&] {
        run.start({folder.path()}, cache.path());
        EXPECT_TRUE(run.running());
        // Cancelled right after start, while it still runs, so fewer than all rows arrive.
        run.cancel();
    });
    EXPECT_EQ(cancelled.cancelled, true);
    EXPECT_LT(cancelled.paths.size(), total);

    // A listing started again while one runs replaces it: only the new one
    // reports.
    const Received restarted = listen(run, [&] {
        run.start({folder.path()}, cache.path());
        // The second start replaces the first; the sub folder holds only gamma's file.
        run.start({folder.dir.filePath(QStringLiteral("sub"))}, cache.path());
    });
    EXPECT_EQ(restarted.cancelled, false);
    EXPECT_EQ(restarted.paths, QStringList{folder.gamma});
}

TEST(ClientListRun, AFolderThatCannotBeReadIsARowOfItsOwn)
{
    ClientFolder::Folder folder;
    const QString tooDeep = makeTooDeepFolder(folder.path());
    QTemporaryDir cache;

    ClientListRun run;
    QList<ClientRow> rows;
    // A second connection keeps the full rows, since listen() keeps only their paths.
    QObject::connect(&run, &ClientListRun::rowsRead, [&](const QList<ClientRow>& read) { rows += read; });
    const Received got = listen(run, [&] { run.start({folder.path()}, cache.path()); });
    EXPECT_EQ(got.cancelled, false);
    // One row per client file, plus one for the folder that cannot be read.
    ASSERT_EQ(rows.size(), folder.clientFiles().size() + 1);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ClientRow& r) { return r.path == tooDeep; });
    ASSERT_NE(row, rows.end());
    EXPECT_EQ(row->state, ClientRow::State::Unreadable);
    EXPECT_EQ(ClientList::exportText(*row, ClientList::Column::State),
              QStringLiteral("unreadable: The folder cannot be read; the client files in it are not listed."));
    // The whole tree, the too-deep folder included, is removed with rm -rf.
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), folder.path()});
}
