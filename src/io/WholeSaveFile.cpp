#include "io/WholeSaveFile.h"

#include <QDir>
#include <QFileInfo>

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

std::optional<QString> writeExportFile(const QString& path, const QByteArray& bytes)
{
    // The name is ours to write: a link planted there is replaced by the new
    // file, never written through (a save file writes to a link's target).
    if (QFileInfo(path).isSymLink())
        QFile::remove(path);
    WholeSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
    return std::nullopt;
}
