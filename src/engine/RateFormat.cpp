/*
 * Turns a typed hourly rate into the text shown for it. An outer pair of parentheses or a leading
 * minus makes the rate negative, and a leading plus is dropped. The rest is rounded by
 * Money::wholeScaled to whole cents. Any text that fails these steps comes back exactly as typed.
 */
#include "engine/RateFormat.h"

#include "model/Money.h"

QString formatHourlyRate(const QString& typed)
{
    QString number = typed.trimmed();
    bool negative = false;
    if (number.size() > 2 && number.startsWith(QLatin1Char('(')) && number.endsWith(QLatin1Char(')'))) {
        negative = true;
        number = number.mid(1, number.size() - 2).trimmed();
    } else if (number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+'))) {
        negative = number.startsWith(QLatin1Char('-'));
        number = number.mid(1).trimmed();
    }
    if (number.startsWith(QLatin1Char('$')))
        number = number.mid(1);
    // One sign at most, and it stands before the dollar sign.
    if (number.isEmpty() || !(number[0].isDigit() || number[0] == QLatin1Char('.')))
        return typed;
    const std::optional<qint64> cents = Money::wholeScaled(number, 2, Money::Rounding::HalfAwayFromZero);
    if (!cents)
        return typed;
    const QString shown = QLatin1Char('$') + Money::formatCents(*cents);
    // The sign was taken off before rounding, so cents is never negative here. A negative rate
    // that rounds to no cents, such as -0.004, shows as $0.00 without parentheses.
    return negative && *cents > 0 ? QLatin1Char('(') + shown + QLatin1Char(')') : shown;
}
