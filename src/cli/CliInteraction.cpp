#include "CliInteraction.h"

#include <QTextStream>

void CliInteraction::tell(const QString& text, const QString& title, Icon icon)
{
    m_messages.append({text, icon});
    if (!m_print)
        return;
    QTextStream err(stderr);
    if (icon == Icon::None)
        err << "warning: ";
    err << title.trimmed() << ":\n" << text << "\n";
}

QString oneLineMessage(const QString& text)
{
    const QString firstParagraph = text.section(QStringLiteral("\n\n"), 0, 0);
    const QStringList lines = firstParagraph.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList parts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.startsWith(QStringLiteral("Error = "))) {
            if (i + 1 < lines.size())
                parts.append(QLatin1Char('(') + lines[++i].trimmed() + QLatin1Char(')'));
            continue;
        }
        parts.append(line);
    }
    QString result = parts.join(QLatin1Char(' '));
    if (result.endsWith(QLatin1Char(':')))
        result.chop(1);
    return result;
}
