#include "io/FileStamp.h"

#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>

namespace {

// A fixed seed, so that stamps compare within the run. The hash finds
// changes, not forgeries: a fast one keeps the check within the save.
constexpr size_t HashSeed = 0x5a17;

} // namespace

FileStamp FileStamp::of(const QByteArray& bytes)
{
    return {bytes.size(), qHash(QByteArrayView(bytes), HashSeed)};
}

bool FileStamp::matches(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != size)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(size + 1);
    return bytes.size() == size && qHash(QByteArrayView(bytes), HashSeed) == hash;
}
