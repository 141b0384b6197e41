#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page in which client files, the settings file and
// letter templates are stored. Every byte decodes to one character; the five
// bytes the code page leaves undefined decode to the control characters of
// the same number, as Windows does, so every file reads and writes back
// unchanged.
namespace Cp1252 {

QString decode(const QByteArray& bytes);

// True when every character of the text has a byte in the code page.
bool canEncode(QChar c);
bool canEncode(const QString& text);

// Encodes the text; a character without a byte is written as '?'. Callers that
// must never lose a character check canEncode() first.
QByteArray encode(const QString& text);

// The text without the characters the code page cannot hold.
QString withoutUnencodable(const QString& text);

} // namespace Cp1252
