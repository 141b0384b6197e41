/*
 * Builds and checks texts for the fixed masks, in which '#' marks a digit position. emptyText()
 * and fits() both start from pattern(), so they stay consistent with each other. preparerPtin()
 * uses emptyText() to tell an untouched FEIN or SSN field from a filled one.
 */
#include "model/Mask.h"

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

namespace Masks {

QString pattern(Mask mask)
{
    switch (mask) {
    case Mask::None: return {};
    case Mask::TaxpayerId: return QStringLiteral("#########");
    case Mask::Fein: return QStringLiteral("##-#######");
    case Mask::Ssn: return QStringLiteral("###-##-####");
    case Mask::Date: return QStringLiteral("##/##/####");
    case Mask::Phone: return QStringLiteral("(###) ###-####");
    }
    // Reached only by a value outside the listed masks.
    return {};
}

QString emptyText(Mask mask)
{
    QString text = pattern(mask);
    text.replace(QLatin1Char('#'), Prompt);
    return text;
}

bool fits(Mask mask, const QString& text)
{
    const QString p = pattern(mask);
    // Mask::None has an empty pattern, so only empty text fits it.
    if (text.size() != p.size())
        return false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const bool digitPlace = p[i] == QLatin1Char('#');
        if (digitPlace ? !(isAsciiDigit(text[i]) || text[i] == Prompt) : text[i] != p[i])
            return false;
    }
    return true;
}

QString withoutDashes(const QString& text)
{
    QString bare = text;
    bare.remove(QLatin1Char('-'));
    return bare;
}

QString preparerPtin(const QString& ptin, const QString& fein, const QString& ssn)
{
    if (!ptin.isEmpty())
        return ptin;
    // "12-3456789" gives "123456789". A partly filled "12-34_____" is not the empty text, so it
    // gives "1234_____", prompts included.
    if (fein != emptyText(Mask::Fein))
        return withoutDashes(fein).left(PtinLength);
    if (ssn != emptyText(Mask::Ssn))
        return withoutDashes(ssn).left(PtinLength);
    return {};
}

} // namespace Masks
