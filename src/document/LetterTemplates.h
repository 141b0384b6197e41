#pragma once

#include <QString>

class Interaction;
struct LetterValues;

// Letter templates read and written for the user: a failure is told in the
// program's words.
namespace LetterTemplates {

// Reads a template. On success the four margins go into `letter` and the
// text is returned: every line after the margins followed by CR LF. On a
// failure the message is shown, an empty text is returned and `letter` keeps
// its margins; a failure to close is shown as a warning and the template is
// still read. A template with text in a code page that cannot be read is
// read, and the user told so once. The letter's text is the caller's to set.
QString LoadLetter(const QString& fileNameWithPath, LetterValues& letter, Interaction& ui);

// Writes `letter`'s margins and `rtf`, replacing the file at once and whole.
// On a failure "Error Saving Letter" is shown, the old file is left as it
// was, and false is returned.
bool WriteLetter(const QString& fileNameWithPath, const LetterValues& letter, const QString& rtf, Interaction& ui);

} // namespace LetterTemplates
