#pragma once

#include <QString>

class QTextDocument;

// Writes a QTextDocument as compact RTF that readRtf() reads back to the same
// document: one font table and colour table, a paragraph's alignment, indents
// and bullet, and each run's font, size, bold, italic, underline, strike, capitals
// and colour. The text is ASCII: Windows-1252 characters as \'xx, any other as
// \uN with a "?" for readers that do not know \u.
QString writeRtf(const QTextDocument& document);

// `text` as RTF text: "\", "{" and "}" escaped, characters outside ASCII as
// \'xx or \uN, line separators as \line and tabs as \tab.
QString rtfEscaped(const QString& text);
