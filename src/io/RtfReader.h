#pragma once

#include <QList>
#include <QString>

class QTextDocument;

// Reads RTF source into a QTextDocument: the compact RTF of a rich-text box
// and the larger RTF of word processors. Keeps the text, fonts, sizes, bold,
// italic, underline (of any style), strike, capitals, colours, paragraph
// alignment, indents and bullets; table cells, nested ones too, become tabs
// and rows paragraphs. Hidden text is left out. Style sheets, information
// groups, pictures (their binary data too), fields' instructions and every
// other destination it does not know are skipped. Any input is read in one
// pass, in time linear in its size, without failing: a damaged file gives
// what could be read.
//
// `rtf` holds one character for each byte of the file, as Windows-1252
// decodes it; bytes of text ('xx or the bytes themselves) are decoded in the
// code page of the document or of the font in use. Characters outside
// Windows-1252 are taken as themselves.
void readRtf(const QString& rtf, QTextDocument& document);

// The code pages that the text of the RTF is written in that no table here
// reads (a Macintosh Greek letter, say): their bytes are read as
// Windows-1252, so that they stay visible.
QList<int> unreadableCodePages(const QString& rtf);
