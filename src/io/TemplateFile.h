#pragma once

#include <QString>

class Interaction;
struct LetterValues;

// Letter template files: the left, right, top and bottom margins in inches,
// one a line, then the letter's RTF source; Windows-1252, lines ending in
// CR LF.
namespace TemplateFile {

// Reads a template. On success the four margins go into `letter` and the
// text is returned: every line after the margins followed by CR LF. On a
// failure the message is shown, an empty text is returned and `letter` keeps
// its margins. The letter's text is the caller's to set.
QString LoadLetter(const QString& fileNameWithPath, LetterValues& letter, Interaction& ui);

// Writes `letter`'s margins and `rtf` followed by CR LF, replacing the file
// at once and whole. On a failure "Error Saving Letter" is shown, the old
// file is left as it was, and false is returned.
bool WriteLetter(const QString& fileNameWithPath, const LetterValues& letter, const QString& rtf, Interaction& ui);

// A margin as a template line: the shortest decimal that reads back as the
// same single-precision number ("1", "0.75").
QString marginText(float inches);

} // namespace TemplateFile
