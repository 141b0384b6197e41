#include "print/FieldFormats.h"

#include "model/Mask.h"
#include "model/Money.h"

namespace {

// The cell's amount with `places` decimals, rounded half away from zero on its
// decimal digits, and no thousands separators, without a zero before the
// point: 0 gives ".00" (or "" with no decimals). Blanks around the amount and
// separators in it are ignored; any other text reads as 0.
QString patternText(const QString& cell, int places)
{
    const qint64 value = Money::wholeScaled(cell, places, Money::Rounding::HalfAwayFromZero).value_or(0);
    QString s = Money::formatScaled(value < 0 ? -value : value, places, false);
    if (s.startsWith(QLatin1Char('0')))
        s.remove(0, 1);
    if (value < 0)
        s.prepend(QLatin1Char('-'));
    return s;
}

QString dollarField(const QString& s, int width)
{
    return QLatin1Char('$') + QString(std::max<qsizetype>(0, width - s.size()), QLatin1Char(' ')) + s;
}

} // namespace

QString dollarsAndCents(const QString& cell)
{
    const QString s = cell.trimmed().isEmpty() ? QString() : patternText(cell, 2);
    return dollarField(s, 12);
}

QString wholeDollars(const QString& cell)
{
    const QString s = cell.trimmed().isEmpty() ? QString() : patternText(cell, 0);
    return dollarField(s, 9);
}

QString printedDate(const QString& masked)
{
    if (masked == Masks::emptyText(Mask::Date) || masked.size() < 10)
        return {};
    return masked.mid(0, 2) + masked.mid(3, 2) + masked.mid(6, 4);
}

QString printedTelephone(const QString& masked)
{
    const QString t = masked.mid(1, 3) + QLatin1Char('-') + masked.mid(6, 14);
    if (t == QStringLiteral("___-___-____") || t.size() < 12)
        return {};
    return t.mid(0, 3) + t.mid(4, 3) + t.mid(8, 4);
}

QString zipPlus4(const QString& zip, const QString& plus4)
{
    return zip + plus4;
}

QString rightAlignedCount(const QString& text)
{
    return text.rightJustified(4, QLatin1Char(' '));
}

QString capitals(const QString& text)
{
    return text.toUpper();
}

QString maskedAsDisplayed(const QString& masked)
{
    for (const QChar c : masked)
        if (c.isDigit())
            return masked;
    return {};
}
