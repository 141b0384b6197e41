/*
 * Maps typed text to storable text: code-page characters only, with apostrophes.
 */
#include "engine/TextRules.h"

#include "model/Cp1252.h"

QString enteredText(const QString& typed)
{
    QString text = Cp1252::withoutUnencodable(typed);
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return text;
}
