#include "model/SystemError.h"

#include <cerrno>

SystemError SystemError::of(int number)
{
    return {number, qt_error_string(number)};
}

SystemError SystemError::last(int fallback)
{
    const int number = errno;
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
