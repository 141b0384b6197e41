/*
 * Reads and writes delimited text for spreadsheet files. decode chooses the encoding from a byte
 * order mark, from zero bytes that point to UTF-16, from UTF-8 validity, or line by line.
 * guessSeparator runs parse over a sample to choose tab, semicolon or comma, and parse splits
 * quoted CSV into rows of cells. csvField and csvLine write the comma form, and the formula-guard
 * pair adds and removes a leading apostrophe.
 */
#include "model/DelimitedText.h"

#include "model/Cp1252.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace DelimitedText {

namespace {

// Lines read to guess the separator.
constexpr int SampleLines = 50;

// UTF-16 text of Latin letters: most of its high bytes are zero, and no zero
// stands where the other byte order puts it.
std::optional<QStringDecoder::Encoding> latinUtf16Of(const QByteArray& bytes)
{
    qsizetype evenZeros = 0;
    qsizetype oddZeros = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == 0)
            ++(i % 2 == 0 ? evenZeros : oddZeros);
    }
    const qsizetype units = bytes.size() / 2;
    // Three quarters of the units must hold a zero. "AB" in little-endian order is 41 00 42 00: no
    // zero at an even index and two at odd indices, against two units, so it reads as UTF-16LE.
    if (evenZeros == 0 && oddZeros * 4 >= units * 3)
        return QStringDecoder::Utf16LE;
    if (oddZeros == 0 && evenZeros * 4 >= units * 3)
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

bool isStructural(char byte)
{
    return byte == '\n' || byte == '\r' || byte == ',' || byte == ';' || byte == '\t';
}

// UTF-16 text in any script: its line breaks and separators are ASCII, so
// their other byte is zero, after them in little-endian order and before
// them in big-endian. Nearly all must agree on one order.
std::optional<QStringDecoder::Encoding> structuralUtf16Of(const QByteArray& bytes)
{
    qsizetype littleEndian = 0;
    qsizetype bigEndian = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (!isStructural(bytes[i]))
            continue;
        if (i % 2 == 0 && i + 1 < bytes.size() && bytes[i + 1] == 0)
            ++littleEndian;
        else if (i % 2 == 1 && bytes[i - 1] == 0)
            ++bigEndian;
    }
    // One order must outnumber the other at least tenfold: 30 little-endian hits against 3
    // big-endian pass, but 30 against 4 give no answer.
    if (littleEndian > 0 && littleEndian >= 10 * bigEndian)
        return QStringDecoder::Utf16LE;
    if (bigEndian > 0 && bigEndian >= 10 * littleEndian)
        return QStringDecoder::Utf16BE;
    return std::nullopt;
}

std::optional<QStringDecoder::Encoding> utf16Of(const QByteArray& bytes)
{
    // An odd byte count cannot be UTF-16. Separators are tried first because they hold in any
    // script; the Latin test covers text that has none.
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    if (const auto structural = structuralUtf16Of(bytes))
        return structural;
    return latinUtf16Of(bytes);
}

std::optional<QString> asUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

// A file with UTF-8 and Windows-1252 lines, each read in its own encoding.
Decoded decodeByLine(const QByteArray& bytes)
{
    Decoded decoded;
    bool anyUtf8 = false;
    int line = 1;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView text = QByteArrayView(bytes).sliced(start, end - start);
        // A line that decodes as UTF-8 is kept as UTF-8. Any other line is read as Windows-1252
        // and its 1-based number is listed. Only non-ASCII UTF-8 counts as evidence, since ASCII
        // reads the same either way.
        if (const std::optional<QString> utf8 = asUtf8(text)) {
            decoded.text += *utf8;
            anyUtf8 = anyUtf8 || !isAscii(text);
        } else {
            decoded.text += Cp1252::decode(text.toByteArray());
            decoded.windows1252Lines << line;
        }
        if (end < bytes.size()) {
            // \r\n is copied as one break and counts as one line; a lone \r or \n also ends a
            // line.
            const qsizetype breakLength =
                bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
            decoded.text += QString::fromLatin1(QByteArrayView(bytes).sliced(end, breakLength));
            end += breakLength;
            ++line;
        }
        start = end;
    }
    // A file with no UTF-8 letters is a Windows-1252 file, nothing to tell.
    if (!anyUtf8)
        decoded.windows1252Lines.clear();
    return decoded;
}

// The first rows of the text, at most SampleLines of them.
QString sampleOf(const QString& text)
{
    qsizetype end = 0;
    // Each pass moves past one more \n. With fewer than SampleLines breaks, indexOf returns -1 and
    // the whole text is the sample.
    for (int lines = 0; lines < SampleLines && end >= 0; ++lines) {
        end = text.indexOf(QLatin1Char('\n'), end);
        if (end >= 0)
            ++end;
    }
    return end < 0 ? text : text.left(end);
}

struct Split {
    qsizetype firstCells = 0;
    bool matchesRest = true; // every following line has as many cells
};

Split splitBy(const QString& sample, QChar separator)
{
    QList<QStringList> rows = parse(sample, separator);
    // Rows holding only blank space are dropped, so blank lines neither set the first row nor
    // break the match.
    rows.removeIf([](const QStringList& row) { return row.size() == 1 && row.front().trimmed().isEmpty(); });
    Split split;
    if (rows.isEmpty())
        return split;
    split.firstCells = rows.front().size();
    for (qsizetype i = 1; i < rows.size(); ++i)
        split.matchesRest = split.matchesRest && rows[i].size() == split.firstCells;
    return split;
}

} // namespace

Decoded decode(const QByteArray& bytes)
{
    static const QByteArray Utf8Bom("\xEF\xBB\xBF");
    // A byte order mark decides the encoding outright and is dropped from the text.
    if (bytes.startsWith("\xFF\xFE"))
        return {QStringDecoder(QStringDecoder::Utf16LE).decode(QByteArrayView(bytes).sliced(2)), {}};
    if (bytes.startsWith("\xFE\xFF"))
        return {QStringDecoder(QStringDecoder::Utf16BE).decode(QByteArrayView(bytes).sliced(2)), {}};
    if (bytes.startsWith(Utf8Bom)) {
        const QByteArray rest = bytes.mid(Utf8Bom.size());
        if (std::optional<QString> text = asUtf8(rest))
            return {*text, {}};
        return decodeByLine(rest);
    }
    // UTF-8 and Windows-1252 text holds no zero bytes; UTF-16 text does.
    if (bytes.contains('\0')) {
        const std::optional<QStringDecoder::Encoding> utf16 = utf16Of(bytes);
        if (!utf16)
            return {{}, {}, true};
        return {QStringDecoder(*utf16).decode(bytes), {}};
    }
    if (std::optional<QString> text = asUtf8(bytes))
        return {*text, {}};
    return decodeByLine(bytes);
}

QChar guessSeparator(const QString& text)
{
    const QString sample = sampleOf(text);
    // A tab wins as soon as it splits the first row. Otherwise, the separator whose every row has
    // the first row's cell count wins. When both or neither fit, the one with more first-row cells
    // wins, and a tie goes to ';': "a;b,c" splits in two either way and gives ';'.
    if (splitBy(sample, QLatin1Char('\t')).firstCells > 1)
        return QLatin1Char('\t');
    const Split semicolons = splitBy(sample, QLatin1Char(';'));
    const Split commas = splitBy(sample, QLatin1Char(','));
    const bool semicolonsFit = semicolons.firstCells > 1 && semicolons.matchesRest;
    const bool commasFit = commas.firstCells > 1 && commas.matchesRest;
    if (semicolonsFit != commasFit)
        return semicolonsFit ? QLatin1Char(';') : QLatin1Char(',');
    return commas.firstCells > semicolons.firstCells ? QLatin1Char(',') : QLatin1Char(';');
}

QList<QStringList> parse(const QString& text, QChar separator)
{
    constexpr QChar Quote = QLatin1Char('"');
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool lineHasContent = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        // Inside quotes everything joins the cell, line breaks and separators included. A doubled
        // quote is one quote, and a single one ends the quoted part.
        if (quoted) {
            if (c != Quote)
                cell += c;
            else if (i + 1 < size && text[i + 1] == Quote)
                cell += text[++i];
            else
                quoted = false;
            continue;
        }
        // A quote opens a quoted part only at the start of a cell. Elsewhere it is kept as a
        // letter, and letters after a closing quote join the same cell.
        if (c == Quote && cell.isEmpty()) {
            quoted = true;
            lineHasContent = true;
        } else if (c == separator) {
            row << cell;
            cell.clear();
            lineHasContent = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < size && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row << cell;
            rows << row;
            row.clear();
            cell.clear();
            lineHasContent = false;
        } else {
            cell += c;
            lineHasContent = true;
        }
    }
    // The last line is added only when it holds something, so a trailing break adds no empty row.
    // An empty line in between gives a row of one empty cell.
    if (lineHasContent || !cell.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

QString csvField(const QString& cell)
{
    // A comma, quote or line break would split the cell, and a leading or trailing space is kept
    // by quoting. a"b is written as "a""b". Semicolons are never quoted, since lines are joined
    // with commas.
    const bool quote = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                       cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')) ||
                       (!cell.isEmpty() && (cell.front().isSpace() || cell.back().isSpace()));
    if (!quote)
        return cell;
    QString text = cell;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

namespace {

// Spreadsheets take a cell starting with one of these for a formula, a
// leading tab or carriage return being skipped before they look.
bool startsFormula(QStringView text)
{
    return !text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front());
}

} // namespace

QString formulaGuarded(const QString& text)
{
    return startsFormula(text) ? QLatin1Char('\'') + text : text;
}

QString withoutFormulaGuard(const QString& text)
{
    // The apostrophe goes only when the rest starts a formula, so formulaGuarded's output comes
    // back as it was: '-5 reads as -5, while 'abc stays as written.
    return text.startsWith(QLatin1Char('\'')) && startsFormula(QStringView(text).mid(1)) ? text.mid(1) : text;
}

QString csvLine(const QStringList& cells)
{
    QStringList fields;
    fields.reserve(cells.size());
    for (const QString& cell : cells)
        fields << csvField(cell);
    return fields.join(QLatin1Char(','));
}

QByteArray utf8WithByteOrderMark(const QString& text)
{
    return "\xEF\xBB\xBF" + text.toUtf8();
}

} // namespace DelimitedText
