#pragma once

#include <QByteArray>
#include <QString>

// File names as the file system holds them: bytes, usually UTF-8. A name
// that is not valid UTF-8 (a share mounted with Latin-1 names) still has to
// be listed and opened, so each byte that is not part of a valid UTF-8
// sequence is kept in the text as the lone surrogate U+DC80 + (byte - 0x80),
// and turned back into that byte when the name is used.
namespace FileNames {

// The name's text; every byte of it comes back from encode().
QString decode(const QByteArray& bytes);
// The bytes of a name (or path) that decode() gave or that is plain text.
QByteArray encode(const QString& name);
// The name holds no kept byte: Qt's own file functions, which take names as
// UTF-8, reach the file it names.
bool isPlainText(const QString& name);
// The name with each kept byte read as Windows-1252, for a new file named
// after it and for messages: "Café.D15" for the Latin-1 bytes of that name.
QString readable(const QString& name);

} // namespace FileNames
