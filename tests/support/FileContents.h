#pragma once

#include "io/ClientFileReader.h"
#include "model/ReturnFields.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The bytes of a file; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The client name a client file holds, "(damaged)" when it cannot be read.
inline QString clientNameIn(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    ClientFileReader reader(bytes);
    ReturnFields read;
    if (!reader.readTag() || !reader.readItems(read))
        return QStringLiteral("(damaged)");
    return read.text(Field::Page1_txtName);
}
