#pragma once

#include <QSizeF>
#include <QString>

class QTextDocument;
struct LetterValues;

// A letter on the page: its margins in twips, the printed line's width and
// the page's text height, for a page of the printer's size.
struct LetterLayout {
    static constexpr int TwipsPerInch = 1440;
    // US letter, 8.5 by 11 inches, unless a printer says otherwise.
    static QSizeF letterPageInches() { return {8.5, 11.0}; }

    LetterLayout(const LetterValues& letter, QSizeF pageInches = letterPageInches());

    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int pageWidth = 0;
    int pageHeight = 0;

    // Page width less the right and left margins.
    int lineWidth() const { return pageWidth - right - left; }
    // Page height less the bottom and top margins.
    int textHeight() const { return pageHeight - bottom - top; }

    // The nearest whole number of twips.
    static int twips(float inches);
};

// Prepares a letter document for the same line breaks on any device: design
// metrics and no document margin, so the line is exactly as wide as given.
void prepareLetterDocument(QTextDocument& document);
