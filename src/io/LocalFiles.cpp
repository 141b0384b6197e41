/*
 * Wraps POSIX stat, open and readdir on byte-encoded names so that only regular files are read and
 * folders are listed whatever their names hold. Paths go to bytes through FileNames::encode and
 * names come back through decode; an entry that is not regular becomes a SystemError naming its
 * kind. openForReading checks the type by name, opens without blocking, checks again on the open
 * descriptor and only then hands it to QFile.
 */
#include "io/LocalFiles.h"

#include "model/FileNames.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return u"a named pipe"_s;
    if (S_ISSOCK(mode))
        return u"a socket"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"a device"_s;
    if (S_ISLNK(mode))
        return u"a symbolic link"_s;
    // Reached for any mode not matched above.
    return u"a special file"_s;
}

// A folder is told as the system tells it; anything else by its name and kind.
SystemError notRegular(const QString& path, mode_t mode)
{
    if (S_ISDIR(mode))
        return SystemError::of(EISDIR);
    // Only the last path component is named, made readable.
    const QString name = FileNames::readable(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    return {EINVAL, name + u" is "_s + kindOf(mode) + u", not a regular file"_s};
}

} // namespace

namespace LocalFiles {

std::optional<SystemError> otherThanRegularFile(const QString& path, Links links)
{
    const QByteArray name = FileNames::encode(path);
    struct stat status {};
    const int looked =
        links == Links::Followed ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status);
    // A failed stat gives nothing, as a regular file does; the open that follows reports the error
    // itself.
    if (looked != 0 || S_ISREG(status.st_mode))
        return std::nullopt;
    return notRegular(path, status.st_mode);
}

std::optional<SystemError> openForReading(QFile& file, const QString& path, Links links)
{
    const QByteArray name = FileNames::encode(path);
    // A socket cannot be opened at all: its type is told from the name first.
    if (std::optional<SystemError> refused = otherThanRegularFile(path, links))
        return refused;
    struct stat status {};
    errno = 0;
    // Without a writer a pipe would block the open: it does not wait, and the
    // type is checked again on what was opened, as is a link put in place
    // meanwhile.
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refused ? O_NOFOLLOW : 0));
    // errno is cleared before the open, so the error read here comes from the open itself.
    if (fd < 0)
        return SystemError::last(EIO);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return notRegular(path, status.st_mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle the QFile owns the descriptor once open succeeds; on failure it is
    // closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return SystemError::of(EIO);
    }
    return std::nullopt;
}

bool isReadableFolder(const QString& path)
{
    const QByteArray name = FileNames::encode(path);
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           ::access(name.constData(), R_OK | X_OK) == 0;
}

QStringList list(const QString& folder, Entries entries, const QString& pattern)
{
    const QByteArray folderName = FileNames::encode(folder);
    DIR* dir = ::opendir(folderName.constData());
    if (!dir)
        return {};
    // The wildcard matches the whole name, so "*.D16" takes "a.d16" but not "a.d16x".
    const QRegularExpression matching = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    const int dirFd = ::dirfd(dir);
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        // Skips ".", ".." and every hidden name.
        if (entry->d_name[0] == '.')
            continue;
        const QString name = FileNames::decode(QByteArray(entry->d_name));
        struct stat status {};
        // Flags 0 follow links, so a link to a regular file is listed as one.
        if (entries == Entries::RegularFiles) {
            // The pattern is matched against valid text: a kept byte as its
            // Windows-1252 letter.
            if (matching.match(FileNames::readable(name)).hasMatch() &&
                ::fstatat(dirFd, entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
                names.append(name);
        } else if (::fstatat(dirFd, entry->d_name, &status, entries == Entries::Folders ? AT_SYMLINK_NOFOLLOW : 0) ==
                       0 &&
                   S_ISDIR(status.st_mode)) {
            // Folders uses AT_SYMLINK_NOFOLLOW, so a link to a folder fails S_ISDIR and is left
            // out; FoldersAndLinksToThem follows it.
            names.append(name);
        }
    }
    ::closedir(dir);
    // std::sort is not stable, so names that differ only in letter case come out in no set order.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

std::optional<Facts> factsOf(const QString& path)
{
    struct stat status {};
    if (::stat(FileNames::encode(path).constData(), &status) != 0)
        return std::nullopt;
    // Whole milliseconds, truncated: tv_sec 1000 and tv_nsec 999999999 give 1000999.
    const qint64 modifiedMs =
        static_cast<qint64>(status.st_mtim.tv_sec) * 1000 + static_cast<qint64>(status.st_mtim.tv_nsec / 1000000);
    return Facts{S_ISDIR(status.st_mode), static_cast<qint64>(status.st_size),
                 QDateTime::fromMSecsSinceEpoch(modifiedMs)};
}

} // namespace LocalFiles
