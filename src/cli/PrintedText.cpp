#include "PrintedText.h"

#include "model/FileNames.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// C0 and C1 controls, DEL, and the separators some terminals and editors
// take for a line break.
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

QString hex(char16_t c, int digits)
{
    return QStringLiteral("%1").arg(uint(c), digits, 16, QLatin1Char('0'));
}

QString visible(char16_t c)
{
    switch (c) {
    case u'\t': return QStringLiteral("\\t");
    case u'\n': return QStringLiteral("\\n");
    case u'\r': return QStringLiteral("\\r");
    default: return c <= 0xFF ? QStringLiteral("\\x") + hex(c, 2) : QStringLiteral("\\u") + hex(c, 4);
    }
}

QString jsonEscape(char16_t c)
{
    return QStringLiteral("\\u") + hex(c, 4);
}

// `text` with each control character replaced by `form` of it.
template <typename Form> QString withControls(const QString& text, Form form)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            out += form(c.unicode());
        else
            out += c;
    }
    return out;
}

} // namespace

namespace PrintedText {

QString escaped(const QString& text)
{
    return withControls(FileNames::readable(text), visible);
}

QString escapedLines(const QString& text)
{
    // Messages come with the line ends of message boxes (CR LF) as well as LF.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (QString& line : lines)
        line = escaped(line);
    return lines.join(QLatin1Char('\n'));
}

QString jsonString(const QString& text)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : FileNames::readable(text)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\') + c;
        else if (isControl(c.unicode()))
            quoted += jsonEscape(c.unicode());
        else
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString jsonText(const QString& text)
{
    // Below 0x20 a JSON writer has escaped them inside strings; outside
    // strings they are the text's own line breaks and indentation.
    return withControls(text, [](char16_t c) { return c < 0x20 ? QString(QChar(c)) : jsonEscape(c); });
}

} // namespace PrintedText
