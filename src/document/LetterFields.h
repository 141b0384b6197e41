#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class Clock;
class PreparerProfile;
class ReturnFields;

// The 26 fields a letter can hold as placeholders: the caption in angle
// brackets, "<Business Name>".
namespace LetterFields {

// The captions in the order of the editor's Insert > Fields menu.
const QStringList& captions();
// "<" + caption + ">".
QString placeholder(const QString& caption);

// Where the values come from at the moment of resolution.
struct Sources {
    const ReturnFields& fields;
    const PreparerProfile& profile;
    const Clock& clock;
};

// The value of a field by its caption; nothing for an unknown caption.
std::optional<QString> value(const QString& caption, const Sources& sources);

} // namespace LetterFields

// The letter's RTF source with every known placeholder replaced by its value,
// RTF-escaped. One pass from left to right: the scan goes on after each value,
// so a value is never scanned again. A "<" that begins no field is text and
// the scan goes on from the next character.
QString ResolveTemplateFields(const QString& tempStr, const LetterFields::Sources& sources);
