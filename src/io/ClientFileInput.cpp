/*
 * Reads a client file in one pass into a ClientFileInput, recording failures of opening, reading
 * and closing separately instead of stopping at the first one. Open failures come from
 * LocalFiles::openForReading, and read and close failures from SystemError::last(EIO).
 */
#include "io/ClientFileInput.h"

#include "io/LocalFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

namespace {

// More than any client file holds; a larger file is read only this far.
constexpr qint64 MaxClientFileBytes = 64 * 1024 * 1024;

} // namespace

ClientFileInput ClientFileInput::read(const QString& path)
{
    ClientFileInput input;
    QFile file;
    if (const std::optional<SystemError> refused = LocalFiles::openForReading(file, path)) {
        input.openError = *refused;
        return input;
    }
    input.opened = true;
    errno = 0;
    const qint64 size = file.size();
    // A size of zero or less, which QFile reports when it cannot tell the size, reads up to the
    // cap.
    input.bytes = file.read(size > 0 ? std::min(size, MaxClientFileBytes) : MaxClientFileBytes);
    if (file.error() != QFileDevice::NoError)
        input.readError = SystemError::last(EIO);
    errno = 0;
    file.close();
    if (!input.readError && file.error() != QFileDevice::NoError)
        input.closeError = SystemError::last(EIO);
    return input;
}
