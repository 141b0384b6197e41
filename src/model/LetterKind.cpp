/*
 * Maps each LetterKind to the texts that belong to it: template suffix, default template name,
 * caption and dialog filter. It also picks that letter's values from ReturnFields. Every function
 * tests only for Preparer, so Billing is what any other kind gets.
 */
#include "model/LetterKind.h"

#include "model/ReturnFields.h"

namespace Letters {

QString templateSuffix(LetterKind kind)
{
    return kind == LetterKind::Preparer ? QStringLiteral("ctp") : QStringLiteral("ctb");
}

LetterKind kindOfSuffix(const QString& suffix)
{
    // The comparison is exact, so "CTP" or "ctp " name the billing letter.
    return suffix == QLatin1StringView("ctp") ? LetterKind::Preparer : LetterKind::Billing;
}

QString defaultTemplateName(LetterKind kind)
{
    return kind == LetterKind::Preparer ? QStringLiteral("FORMLET1.ctp") : QStringLiteral("BILLLET1.ctb");
}

QString captionPrefix(LetterKind kind)
{
    return kind == LetterKind::Preparer ? QStringLiteral("Preparer Letter - ") : QStringLiteral("Billing Letter - ");
}

QString templateFilter(LetterKind kind)
{
    return QStringLiteral("Template Files (*.%1)").arg(templateSuffix(kind));
}

LetterValues& values(ReturnFields& fields, LetterKind kind)
{
    return kind == LetterKind::Preparer ? fields.preparerLetter : fields.billingLetter;
}

const LetterValues& values(const ReturnFields& fields, LetterKind kind)
{
    return kind == LetterKind::Preparer ? fields.preparerLetter : fields.billingLetter;
}

} // namespace Letters
