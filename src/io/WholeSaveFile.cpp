#include "io/WholeSaveFile.h"

#include <cerrno>
#include <cstring>

bool WholeSaveFile::open(OpenMode mode)
{
    return QSaveFile::open(mode | Unbuffered);
}

qint64 WholeSaveFile::writeData(const char* data, qint64 length)
{
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, length);
    if (written != length) {
        // The system's reason (no space, file too large) rather than the
        // cancel's.
        const int cause = errno;
        cancelWriting();
        if (cause != 0)
            setErrorString(QString::fromLocal8Bit(std::strerror(cause)));
        errno = cause;
    }
    return written;
}
