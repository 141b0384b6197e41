#pragma once

class QLineEdit;

// Makes the line edit turn a typed or pasted double quote into an apostrophe
// and refuse characters the client file cannot hold.
void applyQuoteToApostrophe(QLineEdit* edit);
