#include "io/ClientFileInput.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace {

// More than any client file holds; a larger file is read only this far.
constexpr qint64 MaxClientFileBytes = 64 * 1024 * 1024;

} // namespace

ClientFileInput ClientFileInput::read(const QString& path)
{
    ClientFileInput input;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        input.openError = SystemError::last(QFileInfo(path).isDir() ? EISDIR : EIO);
        return input;
    }
    input.opened = true;
    errno = 0;
    const qint64 size = file.size();
    input.bytes = file.read(size > 0 ? std::min(size, MaxClientFileBytes) : MaxClientFileBytes);
    if (file.error() != QFileDevice::NoError)
        input.readError = SystemError::last(EIO);
    errno = 0;
    file.close();
    if (!input.readError && file.error() != QFileDevice::NoError)
        input.closeError = SystemError::last(EIO);
    return input;
}
