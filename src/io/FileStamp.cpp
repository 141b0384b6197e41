#include "io/FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr auto HashAlgorithm = QCryptographicHash::Sha1;

} // namespace

FileStamp FileStamp::of(const QByteArray& bytes)
{
    return {bytes.size(), QCryptographicHash::hash(bytes, HashAlgorithm)};
}

bool FileStamp::matches(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != size)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hashed(HashAlgorithm);
    return hashed.addData(&file) && hashed.result() == hash;
}
