#pragma once

#include <QString>

// Input masks of the masked fields. A '#' is one digit position; every other
// character is a literal that always stands in the text. An unfilled position
// holds the prompt character '_'.
enum class Mask { None, TaxpayerId, Fein, Ssn, Date, Phone };

namespace Masks {

inline constexpr QChar Prompt = QLatin1Char('_');

// The mask's pattern, "##/##/####" for a date.
QString pattern(Mask mask);
// The text of an empty field: the pattern with every '#' as '_'.
QString emptyText(Mask mask);
// True when the text has the mask's literals in place and a digit or '_' in
// every digit position.
bool fits(Mask mask, const QString& text);
// The text without its "-" characters (the bare number of an FEIN or SSN).
QString withoutDashes(const QString& text);

// Characters of a preparer's PTIN.
inline constexpr int PtinLength = 9;
// The PTIN a preparer's block shows: `ptin` when it is filled in, else the
// FEIN's number when the FEIN is not empty, else the SSN's, else nothing.
QString preparerPtin(const QString& ptin, const QString& fein, const QString& ssn);

} // namespace Masks
