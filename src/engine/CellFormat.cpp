/*
 * Checks and normalizes what is typed into grid cells and decides how stored text is shown. accept
 * dispatches on the kind: text is cut to length, pictures are filled or matched place by place,
 * and numbers are scaled through Money to whole units of 10^-places, range-checked and formatted.
 * shown reuses these routines to rewrite stored text into the cell's form, and refusal turns a
 * refused number into a message.
 */
#include "engine/CellFormat.h"

#include "engine/TextRules.h"

namespace {

constexpr QChar DigitPlace = QLatin1Char('9');
constexpr QChar Blank = QLatin1Char(' ');

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digits placed into the picture's '9' places in order, blanks after them.
std::optional<QString> fillPicture(QLatin1StringView picture, const QString& digits)
{
    QString text;
    qsizetype next = 0;
    for (const char c : picture) {
        const QLatin1Char p(c);
        if (p != DigitPlace) {
            text += p;
            continue;
        }
        text += next < digits.size() ? digits[next] : Blank;
        ++next;
    }
    if (next < digits.size())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> CellFormat::accept(const QString& typed) const
{
    switch (kind) {
    case Kind::Text: {
        const QString text = enteredText(typed);
        // A maxLength of 0 keeps the whole entered text.
        return maxLength > 0 ? text.left(maxLength) : text;
    }
    case Kind::Picture: return acceptPicture(typed);
    case Kind::Number: return acceptNumber(typed);
    }
    return std::nullopt;
}

std::optional<QString> CellFormat::acceptPicture(const QString& typed) const
{
    bool anyDigit = false;
    bool onlyDigits = true;
    for (const QChar c : typed) {
        anyDigit = anyDigit || isDigit(c);
        onlyDigits = onlyDigits && isDigit(c);
    }
    // With no digit, only a blank entry or the picture with every place blank is accepted, and
    // both are stored as empty.
    if (!anyDigit)
        return typed.trimmed().isEmpty() || typed == fillPicture(picture, {}) ? std::optional<QString>(QString())
                                                                              : std::nullopt;
    // Digits alone are poured into the places in order, with the separators added.
    if (onlyDigits)
        return fillPicture(picture, typed);
    // Otherwise the entry must follow the picture character by character, each '9' place a digit
    // or blank and every other character exactly the picture's; a short entry is padded: "12-14"
    // in "99-9999" becomes "12-14  ".
    if (typed.size() > picture.size())
        return std::nullopt;
    QString text = typed;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar p = picture[i];
        if (i >= text.size())
            text += p == DigitPlace ? Blank : p;
        else if (p == DigitPlace ? !(isDigit(text[i]) || text[i] == Blank) : text[i] != p)
            return std::nullopt;
    }
    return text;
}

std::optional<QString> CellFormat::acceptNumber(const QString& typed) const
{
    if (typed.trimmed().isEmpty())
        return QString();
    // Whole-unit cells round half away from zero and cells with decimals round half to even: "2.5"
    // in a whole-dollar cell gives 3, while "0.125" in a two-decimal cell gives 12 cents.
    const Money::Rounding rounding = places == 0 ? Money::Rounding::HalfAwayFromZero : Money::Rounding::HalfEven;
    const std::optional<qint64> value = Money::wholeScaled(typed, places, rounding);
    // The range is checked on the scaled value: in a two-decimal cell "1.50" is 150.
    if (!value || *value < minimum || *value > maximum)
        return std::nullopt;
    return format(*value);
}

QString CellFormat::shown(const QString& stored) const
{
    switch (kind) {
    case Kind::Text: break;
    case Kind::Picture: return withPictureSeparators(stored).value_or(stored);
    case Kind::Number: {
        const qsizetype point = stored.indexOf(QLatin1Char('.'));
        // A stored number with more decimals than the cell has shows as stored, so showing never
        // rounds it: "1.234" in a two-decimal cell stays "1.234".
        if (point >= 0 && stored.size() - point - 1 > places)
            break;
        // Otherwise it is reformatted by accepting it again, so "10" in a two-decimal cell shows
        // "10.00"; text that is not a number shows as stored.
        return acceptNumber(stored).value_or(stored);
    }
    }
    return stored;
}

std::optional<QString> CellFormat::withPictureSeparators(const QString& stored) const
{
    // Lengths must match, each '9' place must hold a digit or blank and each other place anything
    // else, so "01/2012" under "99-9999" becomes "01-2012".
    if (stored.size() != picture.size())
        return std::nullopt;
    QString text = stored;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const bool place = picture[i] == DigitPlace;
        const bool digitOrBlank = isDigit(stored[i]) || stored[i] == Blank;
        if (place != digitOrBlank)
            return std::nullopt;
        if (!place)
            text[i] = picture[i];
    }
    return text;
}

QString CellFormat::refusal(const QString& typed) const
{
    // Only number cells give a message, and only for text they refuse.
    if (kind != Kind::Number || accept(typed))
        return {};
    return QStringLiteral("The column takes amounts from %1; %2 was not kept.").arg(rangeText(), typed.trimmed());
}
