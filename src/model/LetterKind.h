#pragma once

#include <QString>

struct LetterValues;
class ReturnFields;

// The two letters of a return: the preparer letter (the covering letter, the
// "form letter" of messages and the print dialog) and the billing letter.
enum class LetterKind { Preparer, Billing };

namespace Letters {

// "ctp" or "ctb": the letter's template file suffix.
QString templateSuffix(LetterKind kind);
// The kind a suffix names: "ctp" the preparer letter, anything else billing.
LetterKind kindOfSuffix(const QString& suffix);
// "FORMLET1.ctp" or "BILLLET1.ctb", in the program folder.
QString defaultTemplateName(LetterKind kind);
// "Preparer Letter - " or "Billing Letter - ".
QString captionPrefix(LetterKind kind);
// The file dialogs' filter, "Template Files (*.ctp)".
QString templateFilter(LetterKind kind);

LetterValues& values(ReturnFields& fields, LetterKind kind);
const LetterValues& values(const ReturnFields& fields, LetterKind kind);

} // namespace Letters
