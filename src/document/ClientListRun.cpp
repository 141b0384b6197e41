#include "document/ClientList.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <mutex>
#include <thread>

#include <sys/eventfd.h>
#include <unistd.h>

namespace {

// Rows go to the interface in groups of this many, or sooner once this long
// has passed since the last group.
constexpr qsizetype GroupRows = 100;
constexpr qint64 GroupMsecs = 100;
// The files read side by side between two looks at Cancel.
constexpr qsizetype ChunkFiles = 16;

} // namespace

// One listing: the worker puts what it has read under the mutex and wakes
// the interface through an event counter, which the interface thread
// watches. Nothing else passes between the threads, so the hand-over is
// plain to see for a race detector too.
struct ClientListRun::Listing {
    std::atomic<bool> stop{false};
    std::mutex mutex;
    QList<ClientRow> rows;
    int done = 0;
    int total = 0;
    bool ended = false;
    bool cancelled = false;
    QString indexProblem;

    int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::unique_ptr<QSocketNotifier> woken;
    std::thread worker;

    Listing() = default;
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing()
    {
        stop.store(true);
        if (worker.joinable())
            worker.join();
        // The notifier may be the one whose signal is being handled.
        if (woken) {
            woken->setEnabled(false);
            woken.release()->deleteLater();
        }
        if (wake >= 0)
            ::close(wake);
    }

    // The worker's side: `update` changes what the interface takes next.
    template <typename Update> void send(Update update)
    {
        {
            const std::lock_guard<std::mutex> hold(mutex);
            update();
        }
        const eventfd_t one = 1;
        (void)::write(wake, &one, sizeof one);
    }
};

ClientListRun::ClientListRun(QObject* parent) : QObject(parent) {}

ClientListRun::~ClientListRun()
{
    for (auto& [generation, listing] : m_listings)
        listing->stop.store(true);
    m_listings.clear();
}

void ClientListRun::start(const QStringList& folders, const QString& cacheFolder)
{
    cancel();
    const quint64 generation = ++m_generation;
    auto listing = std::make_unique<Listing>();
    listing->woken = std::make_unique<QSocketNotifier>(listing->wake, QSocketNotifier::Read);
    connect(listing->woken.get(), &QSocketNotifier::activated, this, [this, generation] { deliver(generation); });
    Listing& started = *listing;
    m_listings[generation] = std::move(listing);
    m_running = true;
    started.worker = std::thread([&started, folders, cacheFolder] { list(started, folders, cacheFolder); });
}

void ClientListRun::cancel()
{
    const auto current = m_listings.find(m_generation);
    if (current != m_listings.end())
        current->second->stop.store(true);
}

void ClientListRun::deliver(quint64 generation)
{
    const auto found = m_listings.find(generation);
    if (found == m_listings.end())
        return;
    Listing& listing = *found->second;
    eventfd_t count = 0;
    (void)::eventfd_read(listing.wake, &count);
    QList<ClientRow> rows;
    int done = 0;
    int total = 0;
    bool ended = false;
    bool cancelled = false;
    QString indexProblem;
    {
        const std::lock_guard<std::mutex> hold(listing.mutex);
        rows.swap(listing.rows);
        done = listing.done;
        total = listing.total;
        ended = listing.ended;
        cancelled = listing.cancelled;
        indexProblem = listing.indexProblem;
    }
    // The worker ends right after it says so.
    if (ended)
        m_listings.erase(found);
    if (generation != m_generation)
        return;
    if (!rows.isEmpty())
        Q_EMIT rowsRead(rows);
    Q_EMIT progressed(done, total);
    if (ended) {
        m_running = false;
        m_indexProblem = indexProblem;
        Q_EMIT finished(cancelled);
    }
}

void ClientListRun::list(Listing& listing, const QStringList& folders, const QString& cacheFolder)
{
    const std::atomic<bool>& stop = listing.stop;
    ClientIndex index(cacheFolder);
    index.load();
    const ClientList::Found found = index.clientFiles(folders, [&stop] { return !stop.load(); });
    const QStringList& paths = found.files;
    const int total = int(paths.size());
    listing.send([&] { listing.total = total; });

    // A folder that could not be listed is a row of its own, never passed over.
    QList<ClientRow> group;
    for (const QString& folder : found.unreadableFolders)
        group.append(ClientList::unreadableFolderRow(folder));
    QElapsedTimer sinceSent;
    sinceSent.start();
    int done = 0;
    const auto sendGroup = [&] {
        listing.send([&] {
            listing.rows.append(std::exchange(group, {}));
            listing.done = done;
        });
        sinceSent.restart();
    };
    for (qsizetype from = 0; from < paths.size() && !stop.load(); from += ChunkFiles) {
        const QList<ClientRow> rows = index.rowsOf(paths.mid(from, ChunkFiles));
        group.append(rows);
        done += int(rows.size());
        if (group.size() >= GroupRows || sinceSent.elapsed() >= GroupMsecs)
            sendGroup();
    }
    if (!group.isEmpty())
        sendGroup();
    const QString indexProblem = index.changed() && !index.save() ? index.saveProblem() : QString();
    listing.send([&] {
        listing.indexProblem = indexProblem;
        listing.ended = true;
        listing.cancelled = stop.load();
    });
}
