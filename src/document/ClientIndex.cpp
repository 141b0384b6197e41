/*
 * Keeps a cache file of the client list's rows, so that a listing reads again only the client
 * files whose stamps or review day changed. load fills the entries from the index file only when
 * its header, length and checksum all match. rowsOf answers from the entries, reads the other
 * files across threads and stores what was read. clientFiles drops entries under the listed
 * folders whose files are gone. save writes every entry back under a fresh header. Stamps seen by
 * find are kept in m_looked, so store records the stamps a file had before it was read.
 */
#include "document/ClientList.h"

#include "document/LastYearFile.h"
#include "io/ClientFileLock.h"
#include "io/LocalFiles.h"
#include "io/WholeSaveFile.h"
#include "model/Edition.h"
#include "model/FileNames.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <dirent.h>
#include <iterator>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The file starts with the magic, the format's version, the edition's file
// tag, the length of the entries and their checksum. A file that differs in
// any of them is another program's or a damaged one.
const QByteArray Magic("VARNO client index\n");
// Part of the header: an index written under another number is not read, and a listing then reads
// every client file again.
constexpr quint32 FormatVersion = 2;
constexpr auto Checksum = QCryptographicHash::Sha1;
// An index larger than this is not ours: it is not read.
constexpr qint64 MaxIndexBytes = qint64(1) << 30;

QString defaultCacheFolder()
{
    // Where the index lives when the constructor is given no cache folder: a "varno" folder in the
    // user's generic cache location.
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/varno");
}

QDataStream& operator<<(QDataStream& out, const ClientFileKey& key)
{
    return out << key.size << key.modifiedNsecs << key.changedNsecs << key.inode;
}

QDataStream& operator>>(QDataStream& in, ClientFileKey& key)
{
    return in >> key.size >> key.modifiedNsecs >> key.changedNsecs >> key.inode;
}

// A value that may be missing: whether it is there, then the value.
template <typename T> QDataStream& operator<<(QDataStream& out, const std::optional<T>& value)
{
    // A flag first, so the reader knows whether a value follows; the reader below clears the value
    // before it reads, so a missing value never keeps an old one.
    out << value.has_value();
    return value ? out << *value : out;
}

template <typename T> QDataStream& operator>>(QDataStream& in, std::optional<T>& value)
{
    bool present = false;
    in >> present;
    value.reset();
    if (present)
        in >> value.emplace();
    return in;
}

void writeStoredRow(QDataStream& out, const ClientRow& row)
{
    // The field order here is the file format: readStoredRow must read the same fields in the same
    // order, and a change to either needs a new FormatVersion.
    out << row.clientName << row.taxpayerId << row.problem << quint8(row.state) << row.extensionFiled
        << row.locationsWithRows << row.errors << row.warnings << row.remainingCost << row.tax << row.totalDue
        << row.paid << row.balanceDue << row.overpayment << row.completed.toJulianDay() << row.filed.toJulianDay()
        << row.savedMsecs << row.lastYearTax;
}

bool readStoredRow(QDataStream& in, ClientRow& row)
{
    quint8 state = 0;
    qint64 completed = 0;
    qint64 filed = 0;
    in >> row.clientName >> row.taxpayerId >> row.problem >> state >> row.extensionFiled >> row.locationsWithRows >>
        row.errors >> row.warnings >> row.remainingCost >> row.tax >> row.totalDue >> row.paid >> row.balanceDue >>
        row.overpayment >> completed >> filed >> row.savedMsecs >> row.lastYearTax;
    // A state number beyond the last known state means a damaged or foreign entry, and the caller
    // then drops the whole load.
    if (state > quint8(ClientRow::State::Unreadable))
        return false;
    row.state = ClientRow::State(state);
    row.completed = QDate::fromJulianDay(completed);
    row.filed = QDate::fromJulianDay(filed);
    return in.status() == QDataStream::Ok;
}

// The names of the lock files in `folder`, read in one listing of it rather
// than by looking for each client file's lock; nothing when it cannot be read.
std::optional<QSet<QString>> lockFilesIn(const QString& folder)
{
    // An empty folder means the current one. Names are decoded only for dot-files ending in
    // ".lock", which are the only entries kept.
    DIR* dir = ::opendir(FileNames::encode(folder.isEmpty() ? QStringLiteral(".") : folder).constData());
    if (!dir)
        return std::nullopt;
    QSet<QString> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith('.') && name.endsWith(".lock"))
            names.insert(FileNames::decode(name.toByteArray()));
    }
    ::closedir(dir);
    return names;
}

QByteArray header(const QByteArray& entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The magic is written as raw bytes, without a length prefix, so loadFrom can compare it byte
    // for byte. The length and SHA-1 cover only the entries that follow this header.
    out.writeRawData(Magic.constData(), int(Magic.size()));
    out << FormatVersion << Edition::clientFileTag() << quint64(entries.size())
        << QCryptographicHash::hash(entries, Checksum);
    return bytes;
}

} // namespace

// The review day is kept as a Julian day, the form in which each entry stores it, so a find
// compares the two directly.
ClientIndex::ClientIndex(QString cacheFolder, QDate reviewDay)
    : m_file((cacheFolder.isEmpty() ? defaultCacheFolder() : cacheFolder) + QStringLiteral("/clients.index")),
      m_reviewDay(reviewDay.toJulianDay())
{
}

void ClientIndex::load()
{
    // The cache is emptied first, so an index that is missing or rejected leaves no rows at all
    // rather than stale ones.
    m_entries.clear();
    m_changed = false;
    const std::optional<QByteArray> bytes = ownIndexBytes();
    if (bytes)
        loadFrom(*bytes);
}

std::optional<QByteArray> ClientIndex::ownIndexBytes() const
{
    // Only a regular file of the user's own is the index: a link, a pipe or
    // a device planted at its name is neither followed nor waited on, and
    // no more is read than the file holds.
    QFile file;
    if (LocalFiles::openForReading(file, m_file, LocalFiles::Links::Refused))
        return std::nullopt;
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0 || status.st_uid != ::geteuid() || status.st_size > MaxIndexBytes)
        return std::nullopt;
    // At most the size fstat reported is read, which is at most MaxIndexBytes (1 GiB).
    QByteArray bytes = file.read(status.st_size);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void ClientIndex::loadFrom(const QByteArray& bytes)
{
    QDataStream in(bytes);
    QByteArray magic(Magic.size(), Qt::Uninitialized);
    if (in.readRawData(magic.data(), int(magic.size())) != magic.size() || magic != Magic)
        return;
    quint32 version = 0;
    QString tag;
    quint64 length = 0;
    QByteArray checksum;
    in >> version >> tag >> length >> checksum;
    const qint64 start = in.device()->pos();
    // The stated length must equal the bytes left after the header. For example, with a 60-byte
    // header and a 1,060-byte file, the length must be 1,000.
    if (in.status() != QDataStream::Ok || version != FormatVersion || tag != Edition::clientFileTag() ||
        length != quint64(bytes.size() - start))
        return;
    const QByteArray entries = bytes.sliced(start);
    if (QCryptographicHash::hash(entries, Checksum) != checksum)
        return;
    QDataStream rows(entries);
    QHash<QString, Entry> loaded;
    quint32 count = 0;
    rows >> count;
    // Each entry takes at least one byte, so a count above the byte count can only come from
    // damage; the check also bounds the reserve below.
    if (rows.status() != QDataStream::Ok || count > quint32(entries.size()))
        return;
    loaded.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QString path;
        Entry entry;
        rows >> path >> entry.stamps.file >> entry.stamps.lastYear >> entry.reviewDay;
        if (!readStoredRow(rows, entry.row))
            return;
        entry.row.path = path;
        loaded.insert(path, std::move(entry));
    }
    // The entries are replaced only when every entry was read and no bytes remain, so a damaged
    // index never loads half its rows.
    if (rows.status() == QDataStream::Ok && rows.atEnd())
        m_entries = std::move(loaded);
}

std::optional<ClientIndex::Stamps> ClientIndex::stampsOf(const QString& path)
{
    const std::optional<ClientFileKey> file = ClientFileKey::of(path);
    if (!file)
        return std::nullopt;
    // One look at one name: a listing of thousands of files lists no folder
    // for last year's files.
    const QString lastYear = LastYearFile::nameBeside(path);
    // A file with no last-year file beside it gets an empty lastYear stamp, so a last-year file
    // that appears later changes the stamps and forces a new read.
    return Stamps{*file, lastYear.isEmpty() ? std::nullopt : ClientFileKey::of(lastYear)};
}

std::optional<ClientRow> ClientIndex::find(const QString& path) const
{
    const std::optional<Stamps> stamps = stampsOf(path);
    if (!stamps)
        return std::nullopt;
    // The stamps are recorded before the row is read, and store uses them afterwards. A file
    // changed during its read is therefore stored under its old stamps and read again at the next
    // listing.
    m_looked.insert(path, *stamps);
    const auto found = m_entries.constFind(path);
    // A cached row counts only when the file, its last-year file and the review day are all
    // unchanged; any difference means the row is read afresh.
    if (found == m_entries.cend() || found->stamps != *stamps || found->reviewDay != m_reviewDay)
        return std::nullopt;
    return found->row;
}

void ClientIndex::store(const ClientRow& row)
{
    std::optional<Stamps> stamps;
    if (const auto looked = m_looked.constFind(row.path); looked != m_looked.cend())
        stamps = *looked;
    else
        stamps = stampsOf(row.path);
    // A file whose stamps cannot be taken, such as one that has gone, loses its entry instead of
    // keeping a stale row.
    if (!stamps) {
        m_entries.remove(row.path);
        return;
    }
    Entry entry{*stamps, m_reviewDay, row};
    // Who holds a lock changes without the file changing: it is looked up
    // at every listing.
    entry.row.lockedBy.clear();
    m_entries.insert(row.path, std::move(entry));
    m_changed = true;
}

ClientRow ClientIndex::rowOf(const QString& path)
{
    // One path in, one row out, so front() always has an element.
    return rowsOf({path}).front();
}

QList<ClientRow> ClientIndex::rowsOf(const QStringList& paths)
{
    std::vector<ClientRow> rows(std::size_t(paths.size()));
    std::vector<qsizetype> missing;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (std::optional<ClientRow> found = find(paths[i]))
            rows[std::size_t(i)] = withLockHolder(std::move(*found));
        else
            missing.push_back(i);
    }
    // Reading and reviewing a file is most of a first listing's time, and
    // each file is read on its own: the processors share them.
    const QDate day = QDate::fromJulianDay(m_reviewDay);
    // Each thread takes the next unread index from this shared counter, so every missing file is
    // read exactly once, whichever thread gets to it.
    std::atomic<std::size_t> next{0};
    const auto readMissing = [&] {
        for (std::size_t k = next++; k < missing.size(); k = next++)
            rows[std::size_t(missing[k])] = ClientList::readRow(paths[missing[k]], day);
    };
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread reads too, so helpers are one fewer than the workers. For example, 5
    // missing files on 8 processors give min(5,8)-1 = 4 helpers plus the caller. A single missing
    // file gets no helper.
    const std::size_t helpers = missing.size() > 1 ? std::min(missing.size(), processors) - 1 : 0;
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(readMissing);
    readMissing();
    for (std::thread& thread : threads)
        thread.join();
    // Storing waits until every thread has joined: store changes m_entries and m_looked, which the
    // threads do not guard.
    for (const qsizetype i : missing)
        store(rows[std::size_t(i)]);
    return QList<ClientRow>(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
}

ClientRow ClientIndex::withLockHolder(ClientRow row)
{
    // The holder is looked up only when a lock file of that name exists. A folder that could not
    // be listed counts as possibly locked, so its files are still asked.
    if (mayBeLocked(row.path)) {
        if (const std::optional<LockHolder> holder = ClientFileLock::holderOf(row.path))
            row.lockedBy = holder->text();
    }
    return row;
}

bool ClientIndex::mayBeLocked(const QString& path)
{
    const QString lock = ClientFileLock::lockPathOf(path);
    const qsizetype slash = lock.lastIndexOf(QLatin1Char('/'));
    // The folder keeps its trailing slash and serves as the cache key, so each folder is listed
    // once per index however many files it holds.
    const QString folder = lock.left(slash + 1);
    auto names = m_lockFiles.find(folder);
    if (names == m_lockFiles.end())
        names = m_lockFiles.insert(folder, lockFilesIn(folder));
    return !names->has_value() || (*names)->contains(lock.mid(slash + 1));
}

ClientList::Found ClientIndex::clientFiles(const QStringList& folders, const std::function<bool()>& keepGoing)
{
    ClientList::Found listed = ClientList::clientFiles(folders, keepGoing);
    // A stopped listing may be incomplete, so no entries are dropped on its strength.
    if (keepGoing && !keepGoing())
        return listed;
    QStringList roots;
    for (const QString& folder : folders) {
        const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        // The trailing slash keeps a root from matching its neighbours: "/a/b/" matches "/a/b/x"
        // but not "/a/bc/x".
        roots << (root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
    }
    const QSet<QString> found(listed.files.cbegin(), listed.files.cend());
    const auto listedHere = [&roots](const QString& path) {
        return std::any_of(roots.cbegin(), roots.cend(),
                           [&path](const QString& root) { return path.startsWith(root); });
    };
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Only entries under the listed folders that the listing no longer found are dropped;
        // entries for other folders stay for later listings.
        if (!found.contains(it.key()) && listedHere(it.key())) {
            it = m_entries.erase(it);
            m_changed = true;
        } else {
            ++it;
        }
    }
    return listed;
}

bool ClientIndex::save()
{
    m_saveProblem.clear();
    if (const std::optional<QString> reason = write()) {
        m_saveProblem = QStringLiteral("The client index %1 could not be replaced (%2): each listing reads every "
                                       "client file again until it can be.")
                            .arg(QDir::toNativeSeparators(m_file), *reason);
        return false;
    }
    // The changed flag is cleared only after a successful write, so a failed save is still
    // pending.
    m_changed = false;
    return true;
}

std::optional<QString> ClientIndex::write() const
{
    QByteArray entries;
    {
        QDataStream out(&entries, QIODevice::WriteOnly);
        out << quint32(m_entries.size());
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            out << it.key() << it->stamps.file << it->stamps.lastYear << it->reviewDay;
            writeStoredRow(out, it->row);
        }
    }
    const QString folder = QFileInfo(m_file).path();
    // The index names clients and their figures: it is the user's alone.
    if (!QFileInfo::exists(folder) &&
        (!QDir().mkpath(folder) ||
         !QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)))
        return QStringLiteral("its folder could not be made");
    WholeSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return file.errorString();
    const QByteArray start = header(entries);
    // The header is built from the finished entries, so its length and checksum match what
    // follows. Any short write or a failed commit returns the file's error text to save.
    if (file.write(start) != start.size() || file.write(entries) != entries.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}
