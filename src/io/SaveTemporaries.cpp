#include "io/SaveTemporaries.h"

#include "io/ClientFileInput.h"
#include "io/ClientFileReader.h"
#include "model/Edition.h"
#include "model/FileNames.h"
#include "model/Paths.h"
#include "model/ReturnFields.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int NameAttempts = 100;
constexpr int RandomLength = 6;

// The temporaries made and not yet placed or removed, by their names' bytes,
// so that an interrupt can remove them. Creating, placing and removing one
// hold the lock, so that an interrupt finds each either on the list or gone.
struct LiveTemporaries {
    std::mutex mutex;
    std::vector<QByteArray> paths;

    void forget(const QByteArray& path)
    {
        const auto found = std::find(paths.begin(), paths.end(), path);
        if (found != paths.end())
            paths.erase(found);
    }
};

// Never destroyed: the interrupt's thread may use it while the program ends.
LiveTemporaries& live()
{
    static LiveTemporaries* const temporaries = new LiveTemporaries;
    return *temporaries;
}

QString randomTail()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString tail(RandomLength, QLatin1Char('x'));
    for (QChar& c : tail)
        c = QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return tail;
}

bool refusedByFileSystem(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
}

// Moves `from` to `to` unless a file is at `to`, which fails with EEXIST.
bool renameKeepingExisting(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (!refusedByFileSystem(errno))
        return false;
    // A file system without that rename: a second name made for the file
    // fails just the same where one exists.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (!refusedByFileSystem(errno))
        return false;
    // Without links either, a look just before the rename is all there is.
    struct stat existing {};
    if (::lstat(to.constData(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

// The signals the interrupt's thread takes: those the program was not started
// ignoring (a background job ignores SIGINT and keeps doing so).
sigset_t interruptSignals()
{
    sigset_t caught;
    sigemptyset(&caught);
    for (const int number : {SIGINT, SIGTERM}) {
        struct sigaction current {};
        if (::sigaction(number, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset(&caught, number);
    }
    return caught;
}

[[noreturn]] void removeLiveAndEnd(const sigset_t& caught, int number)
{
    // The lock is never given back: no temporary is made or placed any more.
    live().mutex.lock();
    for (const QByteArray& path : live().paths)
        ::unlink(path.constData());
    ::signal(number, SIG_DFL);
    ::pthread_sigmask(SIG_UNBLOCK, &caught, nullptr);
    ::raise(number);
    std::_Exit(128 + number);
}

bool isThisYearsClientName(const QString& name)
{
    return name.endsWith(QLatin1Char('.') + Edition::clientFileSuffix(), Qt::CaseInsensitive);
}

bool readsWhole(const QString& path)
{
    const ClientFileInput input = ClientFileInput::read(path);
    if (!input.opened || input.readError)
        return false;
    ClientFileReader reader(input.bytes);
    const std::optional<QString> tag = reader.readTag();
    if (!tag || layoutOfTag(*tag) != FileLayout::ProgramYear)
        return false;
    ReturnFields fields;
    return reader.readItems(fields) && reader.missed().empty();
}

QDateTime settledBefore()
{
    return QDateTime::currentDateTimeUtc().addSecs(
        -std::chrono::duration_cast<std::chrono::seconds>(SaveTemporaries::QuietPeriod).count());
}

// The temporaries of every target in `dir`.
QFileInfoList temporariesIn(const QDir& dir)
{
    return dir.entryInfoList({QStringLiteral(".*") + SaveTemporaries::marker() + QLatin1Char('*')},
                             QDir::Files | QDir::Hidden | QDir::System);
}

enum class Settled { Removed, Kept, Unplaced, Left };

// Keeps the temporary `candidate` of `clientFile` when it may hold newer
// work, else removes it; one still within the quiet period is left alone,
// and so is a whole one whose client file is missing: only the user may put
// it in place.
Settled settle(const QFileInfo& candidate, const QFileInfo& clientFile, const QDateTime& settled)
{
    if (!candidate.isFile() || candidate.isSymLink())
        return Settled::Left;
    const QDateTime modified = candidate.lastModified().toUTC();
    if (modified > settled)
        return Settled::Left;
    const bool missing = !clientFile.exists() && !clientFile.isSymLink();
    if (missing && readsWhole(candidate.filePath()))
        return Settled::Unplaced;
    if (!missing && modified > clientFile.lastModified().toUTC() && readsWhole(candidate.filePath()))
        return Settled::Kept;
    QFile::remove(candidate.filePath());
    return Settled::Removed;
}

// Names an earlier version gave its temporaries: the client file's name, a
// dot and six letters or digits with a capital after the first place and a
// small letter or digit somewhere.
const QString EarlierTail = QStringLiteral("\\.(?=[A-Za-z0-9]+[A-Z])(?=[A-Za-z0-9]*[a-z0-9])[A-Za-z0-9]{6}$");

std::vector<QString> earlierStyleIn(const QDir& dir)
{
    const QRegularExpression pattern(QStringLiteral("^(.+)") + EarlierTail);
    std::vector<QString> found;
    const QFileInfoList candidates = dir.entryInfoList(
        {QStringLiteral("*.") + Edition::clientFileSuffix() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& candidate : candidates) {
        const QRegularExpressionMatch match = pattern.match(candidate.fileName());
        if (!match.hasMatch() || !isThisYearsClientName(match.captured(1)) || candidate.isSymLink())
            continue;
        const QFileInfo client(dir.filePath(match.captured(1)));
        if (client.isFile() && candidate.lastModified() < client.lastModified() && readsWhole(candidate.filePath()))
            found.push_back(candidate.filePath());
    }
    return found;
}

} // namespace

namespace SaveTemporaries {

QString marker()
{
    return QStringLiteral(".varno-save-");
}

std::optional<Created> create(const QString& target, mode_t mode)
{
    const QString folder = Paths::folderOf(target);
    const QString stem = folder + QLatin1Char('.') + target.mid(folder.size()) + marker();
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString path = stem + randomTail();
        const QByteArray encoded = FileNames::encode(path);
        int descriptor = -1;
        {
            const std::lock_guard lock(live().mutex);
            descriptor = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
            if (descriptor >= 0)
                live().paths.push_back(encoded);
        }
        if (descriptor >= 0)
            return Created{path, descriptor};
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

bool place(const QString& temporary, const QString& target, Placing placing)
{
    const QByteArray from = FileNames::encode(temporary);
    const QByteArray to = FileNames::encode(target);
    const std::lock_guard lock(live().mutex);
    const bool placed =
        placing == Placing::Replace ? ::rename(from.constData(), to.constData()) == 0 : renameKeepingExisting(from, to);
    const int error = errno;
    if (placed)
        live().forget(from);
    errno = error;
    return placed;
}

void remove(const QString& temporary)
{
    const QByteArray path = FileNames::encode(temporary);
    const std::lock_guard lock(live().mutex);
    ::unlink(path.constData());
    live().forget(path);
}

void removeOnInterrupt()
{
    const sigset_t caught = interruptSignals();
    ::pthread_sigmask(SIG_BLOCK, &caught, nullptr);
    std::thread([caught] {
        int number = 0;
        while (::sigwait(&caught, &number) != 0) {
        }
        removeLiveAndEnd(caught, number);
    }).detach();
}

std::optional<QString> targetOf(const QString& temporaryPath)
{
    const QString folder = Paths::folderOf(temporaryPath);
    const QString name = temporaryPath.mid(folder.size());
    const qsizetype at = name.lastIndexOf(marker());
    if (!name.startsWith(QLatin1Char('.')) || at < 2 || name.size() != at + marker().size() + RandomLength)
        return std::nullopt;
    return folder + name.mid(1, at - 1);
}

std::vector<Found> sweep(const QString& clientFile)
{
    const QFileInfo client(clientFile);
    std::vector<Found> kept;
    // A name that is not UTF-8 is never saved to, so no save left a copy of it.
    if (!isThisYearsClientName(client.fileName()) || !FileNames::isPlainText(clientFile))
        return kept;
    const QDateTime settled = settledBefore();
    for (const QFileInfo& candidate : temporariesIn(client.dir())) {
        const std::optional<QString> target = targetOf(candidate.fileName());
        if (target != client.fileName())
            continue;
        if (settle(candidate, client, settled) == Settled::Kept)
            kept.push_back({candidate.filePath(), candidate.lastModified().toUTC()});
    }
    std::sort(kept.begin(), kept.end(), [](const Found& a, const Found& b) { return a.modified > b.modified; });
    return kept;
}

Leftovers sweepFolder(const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QDateTime settled = settledBefore();
    Leftovers leftovers;
    for (const QFileInfo& candidate : temporariesIn(dir)) {
        const std::optional<QString> target = targetOf(candidate.fileName());
        if (!target || !isThisYearsClientName(*target))
            continue;
        if (settle(candidate, QFileInfo(dir.filePath(*target)), settled) == Settled::Unplaced)
            leftovers.unplaced.push_back({candidate.filePath(), candidate.lastModified().toUTC()});
    }
    leftovers.earlierStyle = earlierStyleIn(dir);
    return leftovers;
}

bool placeUnplaced(const Found& found)
{
    const std::optional<QString> target = targetOf(found.path);
    return target && place(found.path, *target, Placing::KeepExisting);
}

} // namespace SaveTemporaries
