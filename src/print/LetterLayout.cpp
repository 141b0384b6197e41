/*
 * Converts a letter's margins, given in inches, and the page size into whole twips. Also sets up a
 * text document so that its line breaks do not depend on the device.
 */
#include "print/LetterLayout.h"

#include "model/ReturnFields.h"

#include <QTextDocument>
#include <cmath>

LetterLayout::LetterLayout(const LetterValues& letter, QSizeF pageInches)
    : left(twips(letter.leftMargin)), right(twips(letter.rightMargin)), top(twips(letter.topMargin)),
      bottom(twips(letter.bottomMargin)), pageWidth(static_cast<int>(std::lround(pageInches.width() * TwipsPerInch))),
      pageHeight(static_cast<int>(std::lround(pageInches.height() * TwipsPerInch)))
{
}

int LetterLayout::twips(float inches)
{
    // Rounds to the nearest twip, halves away from zero: 0.3 inch gives 432 twips.
    return static_cast<int>(std::lround(static_cast<double>(inches) * TwipsPerInch));
}

void prepareLetterDocument(QTextDocument& document)
{
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
}
