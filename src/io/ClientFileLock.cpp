#include "io/ClientFileLock.h"

#include "io/LocalFiles.h"
#include "model/FileNames.h"
#include "model/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger than any lock file this program writes.
constexpr qint64 LockBytesLimit = 4096;
// How long a lock that cannot be read may still be in the making.
constexpr qint64 UnreadableLockSeconds = 10;

struct LockContent {
    LockHolder holder;
    QString token;
};

QByteArray encode(const LockContent& content)
{
    const QString text = QStringLiteral("pid=%1\nhost=%2\nuser=%3\nsince=%4\ntoken=%5\n")
                             .arg(content.holder.pid)
                             .arg(content.holder.host, content.holder.user,
                                  content.holder.since.toUTC().toString(Qt::ISODate), content.token);
    return text.toUtf8();
}

std::optional<LockContent> decode(const QByteArray& bytes)
{
    LockContent content;
    bool pidRead = false;
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("pid"))
            content.holder.pid = value.toLongLong(&pidRead);
        else if (key == QLatin1String("host"))
            content.holder.host = value;
        else if (key == QLatin1String("user"))
            content.holder.user = value;
        else if (key == QLatin1String("since"))
            content.holder.since = QDateTime::fromString(value, Qt::ISODate);
        else if (key == QLatin1String("token"))
            content.token = value;
    }
    if (!pidRead || content.token.isEmpty())
        return std::nullopt;
    return content;
}

// What stands at a lock's name.
struct LockFile {
    enum class State { Absent, Unreadable, Read };
    State state = State::Absent;
    QByteArray bytes;

    bool operator==(const LockFile&) const = default;
};

LockFile readLock(const QString& lockPath)
{
    QFile file;
    if (const std::optional<SystemError> refused =
            LocalFiles::openForReading(file, lockPath, LocalFiles::Links::Refused))
        return {refused->number == ENOENT ? LockFile::State::Absent : LockFile::State::Unreadable, {}};
    const QByteArray bytes = file.read(LockBytesLimit);
    if (file.error() != QFileDevice::NoError)
        return {LockFile::State::Unreadable, {}};
    return {LockFile::State::Read, bytes};
}

LockHolder unknownHolder()
{
    LockHolder holder;
    holder.unknown = true;
    return holder;
}

bool processRuns(qint64 pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// A lock whose process no longer runs on this machine, or one that cannot be
// read as a lock at all a while after it was made (cut by a crash while it
// was written).
bool isStale(const std::optional<LockContent>& content, const QString& lockPath)
{
    if (!content)
        return QFileInfo(lockPath).lastModified().secsTo(QDateTime::currentDateTime()) > UnreadableLockSeconds;
    return content->holder.host == QSysInfo::machineHostName() && !processRuns(content->holder.pid);
}

QString randomToken()
{
    return QString::number(QRandomGenerator::global()->generate64(), 36);
}

// Creates `path` holding `bytes`, failing with EEXIST when it is there.
bool createWith(const QByteArray& path, const QByteArray& bytes)
{
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    // Readable by the others whatever the umask: a lock they cannot read
    // would still keep them out, without saying whose it is. A share that
    // keeps its own permissions refuses the change, which costs only that.
    (void)::fchmod(descriptor, 0644);
    const bool written = ::write(descriptor, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    const int cause = errno;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed) {
        ::unlink(path.constData());
        errno = written ? errno : cause;
        return false;
    }
    return true;
}

// Writes `bytes` to a new file of its own name and links it as `lockPath`:
// EEXIST when a lock is there. A share that cannot link gets the lock made
// in place instead, which a reader may find empty for a moment.
bool linkNewLock(const QString& lockPath, const QByteArray& bytes)
{
    const QByteArray target = FileNames::encode(lockPath);
    const QByteArray staging = FileNames::encode(lockPath + QLatin1Char('.') + randomToken());
    if (!createWith(staging, bytes))
        return false;
    const bool linked = ::link(staging.constData(), target.constData()) == 0;
    const int cause = errno;
    ::unlink(staging.constData());
    if (!linked && (cause == EPERM || cause == ENOTSUP || cause == ENOSYS))
        return createWith(target, bytes);
    errno = cause;
    return linked;
}

} // namespace

QString LockHolder::text() const
{
    if (unknown)
        return QStringLiteral("an unknown user (the lock file cannot be read)");
    const QDateTime local = since.toLocalTime();
    const QString when = local.date() == QDate::currentDate() ? local.toString(QStringLiteral("HH:mm"))
                                                              : local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return user + QStringLiteral(" on ") + host + QStringLiteral(" since ") + when;
}

ClientFileLock::ClientFileLock(QString clientFile)
    : m_clientFile(std::move(clientFile)), m_lockPath(lockPathOf(m_clientFile))
{
}

ClientFileLock::~ClientFileLock()
{
    unlock();
}

QString ClientFileLock::lockPathOf(const QString& clientFile)
{
    const QString folder = Paths::folderOf(clientFile);
    const QString name = QLatin1Char('.') + QFileInfo(clientFile).fileName() + QStringLiteral(".lock");
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

std::optional<LockHolder> ClientFileLock::holderOf(const QString& clientFile)
{
    const LockFile lock = readLock(lockPathOf(clientFile));
    if (lock.state == LockFile::State::Absent)
        return std::nullopt;
    if (lock.state == LockFile::State::Unreadable)
        return unknownHolder();
    const std::optional<LockContent> content = decode(lock.bytes);
    if (!content || isStale(content, lockPathOf(clientFile)))
        return std::nullopt;
    return content->holder;
}

ClientFileLock::Outcome ClientFileLock::tryLock(const QString& user)
{
    if (isLocked())
        return Outcome::Taken;
    m_holder.reset();
    const LockContent mine{{user, QSysInfo::machineHostName(), QDateTime::currentDateTimeUtc(), ::getpid()},
                           randomToken()};
    const QByteArray bytes = encode(mine);
    // A second attempt after a stale lock was removed; a lock made meanwhile
    // by another copy stands.
    for (int attempt = 0; attempt < 2; ++attempt) {
        errno = 0;
        if (linkNewLock(m_lockPath, bytes)) {
            m_token = mine.token;
            return Outcome::Taken;
        }
        if (errno != EEXIST)
            return Outcome::Failed;
        const LockFile found = readLock(m_lockPath);
        if (found.state == LockFile::State::Absent)
            continue; // removed meanwhile
        if (found.state == LockFile::State::Unreadable) {
            m_holder = unknownHolder();
            return Outcome::HeldByOther;
        }
        const std::optional<LockContent> content = decode(found.bytes);
        if (!isStale(content, m_lockPath)) {
            // One still being made names nobody yet.
            m_holder = content ? content->holder
                               : LockHolder{QStringLiteral("another user"), QStringLiteral("another machine"),
                                            QDateTime::currentDateTimeUtc(), 0};
            return Outcome::HeldByOther;
        }
        // Removed only while it is still the stale one that was read.
        if (readLock(m_lockPath) == found)
            QFile::remove(m_lockPath);
    }
    return Outcome::Failed;
}

void ClientFileLock::unlock()
{
    if (!isLocked())
        return;
    // A lock another copy took over after this one was removed by hand is
    // theirs: only this holder's own is removed.
    const LockFile lock = readLock(m_lockPath);
    if (lock.state == LockFile::State::Read) {
        const std::optional<LockContent> content = decode(lock.bytes);
        if (content && content->token == m_token)
            QFile::remove(m_lockPath);
    }
    m_token.clear();
}

QString ClientFileLock::systemUser()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}
