/*
 * Prints a letter held as RTF. LetterLayout turns the margins and page size from inches into whole
 * twips. printLetter reads the RTF into a QTextDocument and sizes it to the text width in device
 * pixels. It cuts the document into pages with pageStarts and draws each page's slice, calling
 * newPage before every page after the first.
 */
#include "letters/LetterLayout.h"

#include "letters/RtfReader.h"
#include "model/ReturnFields.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>
#include <vector>

LetterLayout::LetterLayout(const LetterValues& letter, QSizeF pageInches)
    : left(twips(letter.leftMargin)), right(twips(letter.rightMargin)), top(twips(letter.topMargin)),
      bottom(twips(letter.bottomMargin)), pageWidth(static_cast<int>(std::lround(pageInches.width() * TwipsPerInch))),
      pageHeight(static_cast<int>(std::lround(pageInches.height() * TwipsPerInch)))
{
}

int LetterLayout::twips(float inches)
{
    return static_cast<int>(std::lround(static_cast<double>(inches) * TwipsPerInch));
}

void prepareLetterDocument(QTextDocument& document)
{
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
}

namespace {

// Where each page starts, in the document's units: a page ends before the
// first line whose bottom would pass the page's text height.
std::vector<qreal> pageStarts(QTextDocument& document, qreal pageHeight)
{
    std::vector<qreal> starts{0};
    // The result is unused; the call makes the layout place every block so each block's lines have
    // positions.
    document.documentLayout()->documentSize(); // lays the whole document out
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal lineTop = lines->position().y() + line.y();
            const qreal lineBottom = lineTop + line.height();
            if (lineBottom - starts.back() > pageHeight && lineTop > starts.back())
                starts.push_back(lineTop);
        }
    }
    return starts;
}

} // namespace

int printLetter(const QString& rtf, const LetterLayout& layout, QPainter& painter, QPointF offsetInches,
                const std::function<bool()>& newPage)
{
    QPaintDevice* device = painter.device();
    const qreal dpiX = device->logicalDpiX();
    const qreal dpiY = device->logicalDpiY();
    const auto toX = [&](double twips) { return twips * dpiX / LetterLayout::TwipsPerInch; };
    const auto toY = [&](double twips) { return twips * dpiY / LetterLayout::TwipsPerInch; };

    QTextDocument document;
    readRtf(rtf, document);
    prepareLetterDocument(document);
    document.documentLayout()->setPaintDevice(device);
    document.setTextWidth(toX(layout.lineWidth()));
    // At least 1, so a zero or negative text height cannot start a page at every line.
    const qreal pageHeight = std::max<qreal>(toY(layout.textHeight()), 1);
    const std::vector<qreal> starts = pageStarts(document, pageHeight);
    const QPointF origin(toX(layout.left) - offsetInches.x() * dpiX, toY(layout.top) - offsetInches.y() * dpiY);

    int pages = 0;
    for (size_t page = 0; page < starts.size(); ++page) {
        if (page > 0 && !newPage())
            break;
        const qreal start = starts[page];
        const qreal end = page + 1 < starts.size() ? starts[page + 1] : start + pageHeight;
        painter.save();
        // Moving up by start puts document y = start at the top margin; the clip rect then draws
        // only that page's lines.
        painter.translate(origin.x(), origin.y() - start);
        document.drawContents(&painter, QRectF(0, start, document.textWidth(), end - start));
        painter.restore();
        ++pages;
    }
    return pages;
}
