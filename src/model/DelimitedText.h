#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Rows of cells as spreadsheets copy and save them: tab-separated lines on
// the clipboard, CSV or tab-separated files. A cell holding the separator, a
// line break or a double quote is quoted, its quotes doubled.
namespace DelimitedText {

// The file's text: UTF-8 after a byte-order mark or when the bytes are valid
// UTF-8, otherwise Windows-1252.
QString decode(const QByteArray& bytes);

// The separator of a file: a tab when the first line holds one, else a
// semicolon when it holds more of them than commas, else a comma.
QChar guessSeparator(const QString& text);

// The rows of the text; lines end with CR LF, LF or CR, and a last empty line
// is no row.
QList<QStringList> parse(const QString& text, QChar separator);

// One cell of a CSV line: quoted when it holds a comma, a quote or a line
// break, or starts or ends with a blank.
QString csvField(const QString& cell);
// A text cell as a spreadsheet must not take it for a formula: one that
// starts with "=", "+", "-" or "@" gets an apostrophe before it, which
// spreadsheets show as the mark of a text. withoutFormulaGuard() takes it
// off again when such a file is read back.
QString formulaGuarded(const QString& text);
QString withoutFormulaGuard(const QString& text);

// A CSV line of cells, without its line end.
QString csvLine(const QStringList& cells);

} // namespace DelimitedText
