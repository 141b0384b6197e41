#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Makes a chain of folders below `parent` whose path grows longer than a
// path may be (4,096 bytes), the one above it still shorter: the deepest
// cannot be named, not even by root, who reads a folder whatever its mode.
// QDir cannot remove it: `rm -rf` can.
inline QString makeTooDeepFolder(const QString& parent)
{
    int fd = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY);
    QString path = parent;
    while (fd >= 0 && path.size() < 4100) {
        const QByteArray step(path.size() + 101 < 4000 ? 100 : 4099 - path.size(), 'd');
        EXPECT_EQ(::mkdirat(fd, step.constData(), 0755), 0);
        const int below = ::openat(fd, step.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = below;
        path += QLatin1Char('/') + QString::fromLatin1(step);
    }
    ::close(fd);
    return path;
}
