/*
 * Takes a file's size, modification and status-change times and inode with stat on the path's
 * encoded bytes; a failed stat gives no key.
 */
#include "document/ClientFileKey.h"

#include "model/FileNames.h"

#include <sys/stat.h>

namespace {

qint64 nsecs(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<ClientFileKey> ClientFileKey::of(const QString& path)
{
    struct stat info {};
    if (::stat(FileNames::encode(path).constData(), &info) != 0)
        return std::nullopt;
    return ClientFileKey{qint64(info.st_size), nsecs(info.st_mtim), nsecs(info.st_ctim), quint64(info.st_ino)};
}
