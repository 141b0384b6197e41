#include "io/CommitGroup.h"

#include "io/SaveTemporaries.h"

#include "model/FileNames.h"
#include "model/Paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

bool writeAll(int descriptor, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

bool syncFileSystem(int descriptor)
{
#ifdef __linux__
    // One flush of the whole file system, one journal commit and one flush
    // of the disk's cache for every file of the group on it.
    return ::syncfs(descriptor) == 0;
#else
    return ::fsync(descriptor) == 0;
#endif
}

bool syncFolder(const QString& folder)
{
    const QString name = folder.isEmpty() ? QStringLiteral(".") : folder;
    const int descriptor = ::open(FileNames::encode(name).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

CommitGroup::DiskSync CommitGroup::systemSync()
{
    return {syncFileSystem, syncFolder};
}

CommitGroup::CommitGroup(CommitGroup&& other) noexcept
    : m_sync(other.m_sync), m_staged(std::exchange(other.m_staged, {}))
{
}

CommitGroup::~CommitGroup()
{
    for (Staged& staged : m_staged)
        discard(staged);
}

std::optional<CommitGroup::Failure> CommitGroup::stage(const QString& target, const QByteArray& bytes,
                                                       SaveTemporaries::Placing placing)
{
    // An existing file keeps its mode; a link at the target is replaced, its
    // target's mode not taken.
    mode_t mode = 0666;
    struct stat existing {};
    const bool replacing = ::lstat(FileNames::encode(target).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (replacing)
        mode = existing.st_mode & 07777;

    errno = 0;
    const std::optional<SaveTemporaries::Created> created = SaveTemporaries::create(target, mode);
    if (!created)
        return Failure{Step::Open, SystemError::last(EIO)};
    Staged staged{target, created->path, created->descriptor, 0, placing};
    // The creation mode is narrowed by the umask; a replaced file keeps its own.
    errno = 0;
    struct stat written {};
    if ((replacing && ::fchmod(staged.descriptor, mode) != 0) || ::fstat(staged.descriptor, &written) != 0 ||
        !writeAll(staged.descriptor, bytes)) {
        const Failure failure{Step::Write, SystemError::last(EIO)};
        discard(staged);
        return failure;
    }
#ifdef __linux__
    // The disk starts writing now, while the batch goes on with its next
    // file, so that the commit's flush finds little left to do.
    ::sync_file_range(staged.descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    staged.device = written.st_dev;
    m_staged.push_back(std::move(staged));
    return std::nullopt;
}

bool CommitGroup::holds(const QString& target) const
{
    return std::any_of(m_staged.begin(), m_staged.end(), [&](const Staged& s) { return s.target == target; });
}

bool CommitGroup::flushToDisk() const
{
    // A group may span several file systems (destinations on two disks):
    // each is flushed once. The flush reports an error met writing any file
    // of its file system.
    std::vector<dev_t> flushed;
    for (const Staged& staged : m_staged) {
        if (std::find(flushed.begin(), flushed.end(), staged.device) != flushed.end())
            continue;
        if (!m_sync.fileSystem(staged.descriptor))
            return false;
        flushed.push_back(staged.device);
    }
    return true;
}

std::vector<CommitGroup::Unplaced> CommitGroup::commit()
{
    std::vector<Unplaced> unplaced;
    if (m_staged.empty())
        return unplaced;
    errno = 0;
    const bool flushed = flushToDisk();
    const SystemError flushError = SystemError::last(EIO);
    std::vector<QString> folders;
    for (Staged& staged : m_staged) {
        errno = 0;
        const bool closed = ::close(staged.descriptor) == 0;
        staged.descriptor = -1;
        std::optional<SystemError> error;
        if (!flushed)
            error = flushError;
        else if (!closed)
            error = SystemError::last(EIO);
        errno = 0;
        if (!error && !SaveTemporaries::place(staged.temporary, staged.target, staged.placing))
            error = SystemError::last(EIO);
        if (error) {
            unplaced.push_back({staged.target, *error});
            discard(staged);
            continue;
        }
        const QString folder = Paths::folderOf(staged.target);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    // The moves are lasting only once their folders are on the disk. A
    // folder that cannot be synced leaves its files in place all the same.
    for (const QString& folder : folders) {
        errno = 0;
        if (m_sync.folder(folder))
            continue;
        const SystemError error = SystemError::last(EIO);
        for (const Staged& staged : m_staged) {
            if (Paths::folderOf(staged.target) == folder && !staged.temporary.isEmpty())
                unplaced.push_back({staged.target, error, true});
        }
    }
    m_staged.clear();
    return unplaced;
}

void CommitGroup::discard(Staged& staged)
{
    if (staged.descriptor >= 0)
        ::close(staged.descriptor);
    staged.descriptor = -1;
    if (!staged.temporary.isEmpty())
        SaveTemporaries::remove(staged.temporary);
    staged.temporary.clear();
}
