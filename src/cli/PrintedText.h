#pragma once

#include <QString>

// Text as varno-cli prints it. Names and messages come from files and file
// names that anyone on a share may have made: a line break in one must not
// start a line of its own, nor an escape sequence reach the terminal. Each
// printing path of the command line goes through here.
namespace PrintedText {

// The text with a name's bytes that are not UTF-8 read as Windows-1252 (as
// the Open dialog shows them) and every control character written visibly:
// "\t", "\n", "\r", "\x1b", "\x85"; a line or paragraph separator as
// "\u2028". No tab or line break is left, so the text stays one cell of a
// tab-separated line.
QString escaped(const QString& text);
// A message of several lines: each line escaped, the line breaks kept.
QString escapedLines(const QString& text);
// The text as a quoted JSON string, the same characters escaped as \u001b:
// a JSON reader gets the text back whole.
QString jsonString(const QString& text);
// JSON text that a JSON writer made: the control characters it leaves as
// they are (DEL, the C1 controls, the separators) written as \u0085, which
// it may hold only inside strings.
QString jsonText(const QString& text);

} // namespace PrintedText
