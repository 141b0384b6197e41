#include "io/WholeSaveFile.h"

#include "io/CommitGroup.h"
#include "io/SaveTemporaries.h"
#include "model/FileNames.h"
#include "model/Paths.h"
#include "model/SystemError.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t NewFileMode = 0666;

// The mode the file has in place: an existing regular file's own, else a new
// file's (narrowed by the umask). A link's target lends nothing: the link is
// replaced.
std::optional<mode_t> keptMode(const QString& path)
{
    struct stat existing {};
    if (::lstat(FileNames::encode(path).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    return std::nullopt;
}

} // namespace

WholeSaveFile::WholeSaveFile(const QString& path) : m_path(path) {}

WholeSaveFile::~WholeSaveFile()
{
    discard();
}

bool WholeSaveFile::open(OpenMode mode)
{
    if (isOpen() || (mode & ReadOnly) || !(mode & WriteOnly)) {
        setErrorString(QStringLiteral("A save file is opened for writing only, once."));
        errno = EINVAL;
        return false;
    }
    m_cancelled = false;
    const std::optional<mode_t> kept = keptMode(m_path);
    // A file its owner made read-only is not replaced behind their back.
    if (kept && ::access(FileNames::encode(m_path).constData(), W_OK) != 0) {
        fail(errno);
        return false;
    }
    errno = 0;
    const std::optional<SaveTemporaries::Created> created = SaveTemporaries::create(m_path, kept.value_or(NewFileMode));
    if (!created) {
        fail(errno);
        return false;
    }
    m_temporary = created->path;
    m_descriptor = created->descriptor;
    // The creation mode is narrowed by the umask; a replaced file keeps its own.
    if (kept && ::fchmod(m_descriptor, *kept) != 0) {
        const int error = errno;
        discard();
        fail(error);
        return false;
    }
    return QIODevice::open(mode | Unbuffered);
}

bool WholeSaveFile::setPermissions(QFileDevice::Permissions permissions)
{
    mode_t mode = 0;
    const std::pair<QFileDevice::Permission, mode_t> bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    for (const auto& [permission, bit] : bits) {
        if (permissions.testFlag(permission))
            mode |= bit;
    }
    return m_descriptor >= 0 && ::fchmod(m_descriptor, mode) == 0;
}

bool WholeSaveFile::commit()
{
    if (m_descriptor < 0 || m_cancelled) {
        if (!m_cancelled)
            setErrorString(QStringLiteral("The file was not open."));
        discard();
        QIODevice::close();
        return false;
    }
    errno = 0;
    const bool synced = ::fsync(m_descriptor) == 0;
    int error = errno;
    const bool closed = ::close(m_descriptor) == 0;
    if (synced)
        error = errno;
    m_descriptor = -1;
    QIODevice::close();
    errno = 0;
    if (!synced || !closed || !SaveTemporaries::place(m_temporary, m_path, SaveTemporaries::Placing::Replace)) {
        if (synced && closed)
            error = errno;
        discard();
        fail(error);
        return false;
    }
    m_temporary.clear();
    // The rename lasts a crash once the folder is on the disk; the file is in
    // place whether or not that sync succeeds.
    CommitGroup::systemSync().folder(Paths::folderOf(m_path));
    return true;
}

void WholeSaveFile::cancelWriting()
{
    m_cancelled = true;
    setErrorString(QStringLiteral("Writing canceled"));
}

bool WholeSaveFile::seek(qint64 pos)
{
    return m_descriptor >= 0 && QIODevice::seek(pos) && ::lseek(m_descriptor, pos, SEEK_SET) == pos;
}

qint64 WholeSaveFile::size() const
{
    struct stat written {};
    return m_descriptor >= 0 && ::fstat(m_descriptor, &written) == 0 ? written.st_size : 0;
}

void WholeSaveFile::close()
{
    // As for QSaveFile, only commit() puts the file in place.
    cancelWriting();
    discard();
    QIODevice::close();
}

qint64 WholeSaveFile::readData(char*, qint64)
{
    return -1;
}

qint64 WholeSaveFile::writeData(const char* data, qint64 length)
{
    if (m_cancelled || m_descriptor < 0)
        return -1;
    qint64 done = 0;
    while (done < length) {
        errno = 0;
        const ssize_t written = ::write(m_descriptor, data + done, static_cast<size_t>(length - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // The system's reason (no space, file too large) rather than the
            // cancel's.
            const int cause = written < 0 ? errno : ENOSPC;
            cancelWriting();
            fail(cause);
            return done > 0 ? done : -1;
        }
        done += written;
    }
    return done;
}

void WholeSaveFile::fail(int error)
{
    if (error != 0)
        setErrorString(SystemError::of(error).description);
    errno = error;
}

void WholeSaveFile::discard()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.isEmpty())
        SaveTemporaries::remove(m_temporary);
    m_temporary.clear();
}

std::optional<QString> writeExportFile(const QString& path, const QByteArray& bytes)
{
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return std::nullopt;
}
