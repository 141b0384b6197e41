/*
 * Builds failure messages from system error numbers: of pairs a number with Qt's description of
 * it, and last takes the number from errno. failureText lays out the multi-line message, and
 * oneLineMessage folds that layout back into one line.
 */
#include "model/SystemError.h"

#include <QStringList>

#include <cerrno>

SystemError SystemError::of(int number)
{
    return {number, qt_error_string(number)};
}

SystemError SystemError::last(int fallback)
{
    const int number = errno;
    // An errno of 0 means the failed call set none, so the caller's fallback number is used
    // instead.
    return of(number != 0 ? number : fallback);
}

QString failureText(const QString& sentence, const QString& where, const SystemError& error, const QString& consequence)
{
    QString text = sentence + QLatin1Char('\n');
    if (!where.isEmpty())
        text += where + QLatin1Char('\n');
    return text + QStringLiteral("Error = ") + QString::number(error.number) + QLatin1Char('\n') + error.description +
           QStringLiteral("\n\n") + consequence;
}

QString oneLineMessage(const QString& text)
{
    const QString firstParagraph = text.section(QStringLiteral("\n\n"), 0, 0);
    const QStringList lines = firstParagraph.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList parts;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // The line after "Error = N" is the description, and it is added as "(description)"; the
        // number line itself is dropped. When no line follows it, nothing is added.
        if (line.startsWith(QStringLiteral("Error = "))) {
            if (i + 1 < lines.size())
                parts.append(QLatin1Char('(') + lines[++i].trimmed() + QLatin1Char(')'));
            continue;
        }
        parts.append(line);
    }
    QString result = parts.join(QLatin1Char(' '));
    // A colon left at the end of the joined text is removed.
    if (result.endsWith(QLatin1Char(':')))
        result.chop(1);
    return result;
}
