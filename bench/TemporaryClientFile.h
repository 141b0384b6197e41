#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

// A client file written once into a temporary folder for a benchmark to read.
struct TemporaryClientFile {
    TemporaryClientFile(const QString& name, QByteArray fileBytes)
        : path(dir.filePath(name)), bytes(std::move(fileBytes))
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }

    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
};
