#include "model/DelimitedText.h"

#include "model/Cp1252.h"

#include <QStringDecoder>

namespace DelimitedText {

QString decode(const QByteArray& bytes)
{
    static const QByteArray Bom("\xEF\xBB\xBF");
    if (bytes.startsWith(Bom))
        return QString::fromUtf8(bytes.mid(Bom.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Cp1252::decode(bytes);
}

QChar guessSeparator(const QString& text)
{
    const QStringView firstLine = QStringView(text).left(text.indexOf(QLatin1Char('\n')));
    if (firstLine.contains(QLatin1Char('\t')))
        return QLatin1Char('\t');
    if (firstLine.count(QLatin1Char(';')) > firstLine.count(QLatin1Char(',')))
        return QLatin1Char(';');
    return QLatin1Char(',');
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
        if (quoted) {
            if (c != Quote)
                cell += c;
            else if (i + 1 < size && text[i + 1] == Quote)
                cell += text[++i];
            else
                quoted = false;
            continue;
        }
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
    if (lineHasContent || !cell.isEmpty()) {
        row << cell;
        rows << row;
    }
    return rows;
}

QString csvField(const QString& cell)
{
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

bool startsFormula(QStringView text)
{
    return !text.isEmpty() && (text.front() == QLatin1Char('=') || text.front() == QLatin1Char('+') ||
                               text.front() == QLatin1Char('-') || text.front() == QLatin1Char('@'));
}

} // namespace

QString formulaGuarded(const QString& text)
{
    return startsFormula(text) ? QLatin1Char('\'') + text : text;
}

QString withoutFormulaGuard(const QString& text)
{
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

} // namespace DelimitedText
