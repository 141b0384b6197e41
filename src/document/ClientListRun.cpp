#include "document/ClientList.h"

#include <QElapsedTimer>

namespace {

// Rows go to the interface in groups of this many, or sooner once this long
// has passed since the last group.
constexpr qsizetype GroupRows = 100;
constexpr qint64 GroupMsecs = 100;

} // namespace

ClientListRun::ClientListRun(QObject* parent) : QObject(parent) {}

ClientListRun::~ClientListRun()
{
    for (auto& [generation, listing] : m_listings)
        listing.stop->store(true);
    for (auto& [generation, listing] : m_listings)
        listing.thread.join();
}

void ClientListRun::start(const QStringList& folders, const QString& cacheFolder)
{
    cancel();
    const quint64 generation = ++m_generation;
    m_running = true;
    Listing& listing = m_listings[generation];
    listing.stop = std::make_shared<std::atomic<bool>>(false);
    listing.thread = std::thread([this, generation, folders, cacheFolder, stop = listing.stop] {
        list(generation, folders, cacheFolder, *stop);
    });
}

void ClientListRun::cancel()
{
    const auto current = m_listings.find(m_generation);
    if (current != m_listings.end())
        current->second.stop->store(true);
}

void ClientListRun::post(quint64 generation, std::function<void()> deliver)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, deliver = std::move(deliver)] {
            if (generation == m_generation)
                deliver();
        },
        Qt::QueuedConnection);
}

void ClientListRun::list(quint64 generation, const QStringList& folders, const QString& cacheFolder,
                         const std::atomic<bool>& stop)
{
    const QDate today = QDate::currentDate();
    ClientIndex index(cacheFolder, today);
    index.load();
    const QStringList paths = ClientList::clientFiles(folders, [&stop] { return !stop.load(); });
    const int total = int(paths.size());
    post(generation, [this, total] { Q_EMIT progressed(0, total); });

    QList<ClientRow> group;
    QElapsedTimer sinceSent;
    sinceSent.start();
    int done = 0;
    const auto send = [&] {
        post(generation, [this, rows = std::exchange(group, {}), done, total] {
            Q_EMIT rowsRead(rows);
            Q_EMIT progressed(done, total);
        });
        sinceSent.restart();
    };
    for (const QString& path : paths) {
        if (stop.load())
            break;
        group.append(index.rowOf(path));
        ++done;
        if (group.size() >= GroupRows || sinceSent.elapsed() >= GroupMsecs)
            send();
    }
    if (!group.isEmpty())
        send();
    if (index.changed())
        index.save();
    const bool cancelled = stop.load();
    QMetaObject::invokeMethod(
        this, [this, generation, cancelled] { ended(generation, cancelled); }, Qt::QueuedConnection);
}

void ClientListRun::ended(quint64 generation, bool cancelled)
{
    // The thread posted this as its last step: it is ending.
    const auto listing = m_listings.find(generation);
    if (listing != m_listings.end()) {
        listing->second.thread.join();
        m_listings.erase(listing);
    }
    if (generation != m_generation)
        return;
    m_running = false;
    Q_EMIT finished(cancelled);
}
