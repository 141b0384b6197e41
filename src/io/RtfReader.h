#pragma once

#include <QString>

class QTextDocument;

// Reads RTF source into a QTextDocument: the compact RTF of a rich-text box
// and the larger RTF of word processors. Keeps the text, fonts, sizes, bold,
// italic, underline, strike, colours, paragraph alignment, indents and
// bullets; style sheets, information groups, pictures, fields' instructions
// and every other destination it does not know are skipped. Any input is
// read in one pass without failing: a damaged file gives what could be read.
// Characters above U+00FF in `rtf` are taken as themselves.
void readRtf(const QString& rtf, QTextDocument& document);
