#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Rows of cells as spreadsheets copy and save them: tab-separated lines on
// the clipboard, CSV or tab-separated files. A cell holding the separator, a
// line break or a double quote is quoted, its quotes doubled.
namespace DelimitedText {

struct Decoded {
    QString text;
    // The lines (from 1) of a UTF-8 file that are not UTF-8 and were read as
    // Windows-1252.
    QList<int> windows1252Lines{};
    // The bytes hold zeros, as UTF-16 text does, but neither byte order
    // fits them: the text is empty rather than garbage.
    bool encodingUnknown = false;
};

// The file's text: UTF-16 (little- or big-endian) after its byte-order mark,
// or without one when the bytes hold zeros: the byte order the zeros beside
// its line breaks and separators show, or for Latin text the one in which
// most high bytes are zero; UTF-8 after a byte-order mark or when
// the bytes are valid UTF-8; Windows-1252 when no line is UTF-8 with letters
// outside ASCII. A file that mixes the two is read line by line, each line
// as UTF-8 where it is valid UTF-8 and as Windows-1252 where it is not.
Decoded decode(const QByteArray& bytes);

// The separator of a file, from its first line and the lines after it: a
// tab when the first line holds one; else a semicolon or a comma, the one
// that splits the first line into as many cells as the following lines
// have, the one that splits it into more cells when both or neither do, the
// semicolon on a tie. Separators inside quotes do not count.
QChar guessSeparator(const QString& text);

// The rows of the text; lines end with CR LF, LF or CR, and a last empty line
// is no row.
QList<QStringList> parse(const QString& text, QChar separator);

// One cell of a CSV line: quoted when it holds a comma, a quote or a line
// break, or starts or ends with a blank.
QString csvField(const QString& cell);
// A text cell as a spreadsheet must not take it for a formula: one that
// starts with "=", "+", "-", "@", a tab or a carriage return gets an
// apostrophe before it, which
// spreadsheets show as the mark of a text. withoutFormulaGuard() takes it
// off again when such a file is read back.
QString formulaGuarded(const QString& text);
QString withoutFormulaGuard(const QString& text);

// A CSV line of cells, without its line end.
QString csvLine(const QStringList& cells);

// The bytes of a file written for spreadsheets: UTF-8 with a byte-order mark,
// which spreadsheets need to take the text as UTF-8.
QByteArray utf8WithByteOrderMark(const QString& text);

} // namespace DelimitedText
