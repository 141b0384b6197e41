#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The lines of a multi-line text box as the box shows them: the text broken
// at its line breaks (CR LF, LF or CR) and wrapped at word boundaries, or
// anywhere in a word longer than the line, to `lineWidth` pixels of `font`,
// as a plain-text box wraps to its width.
QStringList displayLines(const QString& text, const QFont& font, double lineWidth);

// One displayed line, at most 256 characters; empty past the last line.
QString GetDisplayLine(const QStringList& lines, int index);
