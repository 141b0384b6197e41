#pragma once

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

// Makes the field turn a typed or pasted double quote into an apostrophe
// and refuse characters the client file cannot hold. A one-line field turns
// a pasted line break or tab into a blank; the multi-line fields keep their
// line breaks.
void applyQuoteToApostrophe(QLineEdit* edit);
void applyQuoteToApostrophe(QPlainTextEdit* edit);
void applyQuoteToApostrophe(QTextEdit* edit);
