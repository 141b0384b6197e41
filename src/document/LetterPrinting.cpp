/*
 * Prints a letter's RTF on a PrintSurface by laying it out with QTextDocument and drawing each
 * word where that layout placed it. LetterDrawing's constructor reads the RTF, fixes the line
 * width, completes the layout and records the printable area's offset. draw() then walks every
 * line of every block and starts a new page when a line would overflow, and drawLine converts
 * layout pixels to millimetres on the surface. PrintClientLetter resolves the placeholders first
 * and runs the drawing inside printPage so that a failure is reported.
 */
#include "document/LetterPrinting.h"

#include "io/RtfReader.h"
#include "io/RtfUnits.h"
#include "model/ReturnFields.h"
#include "print/LetterLayout.h"
#include "print/PrintFailure.h"
#include "print/PrintSurface.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <vector>

namespace {

constexpr double MmPerInch = 25.4;

// PixelsPerInch pixels make one inch, which is 25.4 mm.
double mmOf(double pixels)
{
    return pixels * MmPerInch / RtfUnits::PixelsPerInch;
}

// The font of a run as the surface takes it.
PrintSurface::TextFont surfaceFont(const QTextCharFormat& f, const QFont& fallback)
{
    PrintSurface::TextFont font;
    const QStringList families = f.fontFamilies().toStringList();
    font.name = families.isEmpty() ? fallback.family() : families.first();
    // A size of zero or less means the run sets none, so the document's default size applies.
    font.size = f.fontPointSize() > 0 ? f.fontPointSize() : fallback.pointSizeF();
    // DemiBold and heavier print as bold, because the surface takes only on or off.
    font.bold = f.fontWeight() >= QFont::DemiBold;
    font.italic = f.fontItalic();
    font.underline = f.fontUnderline();
    font.strikeOut = f.fontStrikeOut();
    // Without a colour of its own, a run keeps TextFont's default colour.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        font.color = f.foreground().color().rgb();
    return font;
}

void useFont(PrintSurface& surface, const PrintSurface::TextFont& font)
{
    // Every attribute is set on each call, so no attribute carries over from the previous run.
    surface.setFont(font.name, font.size, font.bold);
    surface.setItalic(font.italic);
    surface.setUnderline(font.underline);
    surface.setStrikeOut(font.strikeOut);
    surface.setTextColor(font.color);
}

// The ascent of a font in the letter's pixels.
double ascentOf(const PrintSurface::TextFont& font)
{
    QFont f(font.name);
    // Points become pixels at PixelsPerInch / 72 per point. The result is kept at 1 or more,
    // because a pixel size must be positive.
    f.setPixelSize(qMax(1, qRound(font.size * RtfUnits::PixelsPerInch / 72.0)));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // A run is placed at the line's top + line ascent − this ascent, so runs in different fonts
    // share one baseline.
    return QFontMetricsF(f).ascent();
}

struct Placed {
    QTextLine line;
    QTextBlock block;
    QPointF origin; // the block layout's position
    bool firstLine;
};

class LetterDrawing {
public:
    LetterDrawing(PrintSurface& surface, const QString& rtf, const LetterValues& margins)
        : m_surface(surface), m_layout(margins)
    {
        readRtf(rtf, m_document);
        prepareLetterDocument(m_document);
        // The layout width equals the printed line width, so lines break where the editor breaks
        // them.
        m_document.setTextWidth(RtfUnits::pixels(m_layout.lineWidth()));
        // Called only to have the whole document laid out before draw reads the block layouts; the
        // size it returns is not used.
        m_document.documentLayout()->documentSize();
        // The printable area's corner, from the sheet's, in millimetres.
        const double perMmX = surface.deviceCapability(PrintSurface::Capability::PhysicalWidth) / SheetWidthMm;
        const double perMmY = surface.deviceCapability(PrintSurface::Capability::PhysicalHeight) / SheetHeightMm;
        m_offsetX = surface.deviceCapability(PrintSurface::Capability::PhysicalOffsetX) / perMmX;
        m_offsetY = surface.deviceCapability(PrintSurface::Capability::PhysicalOffsetY) / perMmY;
    }

    int draw()
    {
        // Kept above zero so the page test below stays meaningful for a zero or negative text
        // height.
        const double pageHeight = std::max(RtfUnits::pixels(m_layout.textHeight()), 1.0);
        double pageStart = 0;
        int pages = 1;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* lines = block.layout();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QTextLine line = lines->lineAt(i);
                const double top = lines->position().y() + line.y();
                // A page breaks when a line's bottom passes the page, unless that line already
                // starts the page; a line taller than the page then prints alone. With height 900
                // and pageStart 0, a line at top 880 and height 30 reaches 910, so a new page
                // starts at 880 and the line is drawn at 0.
                if (top + line.height() - pageStart > pageHeight && top > pageStart) {
                    m_surface.newPage();
                    ++pages;
                    pageStart = top;
                }
                drawLine({line, block, lines->position(), i == 0}, top - pageStart);
            }
        }
        return pages;
    }

private:
    void drawLine(const Placed& placed, double top)
    {
        // The margins are converted to millimetres and shifted by the printable area's corner.
        const double left = mmOf(RtfUnits::pixels(m_layout.left)) - m_offsetX;
        const double y0 = mmOf(RtfUnits::pixels(m_layout.top)) + mmOf(top) - m_offsetY;
        const QTextLine& line = placed.line;
        const QString text = placed.block.text();
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        const QFont fallback = m_document.defaultFont();

        // A list item gets one bullet, on its first line, a sixth of an inch left of the text, in
        // the block's character format.
        if (placed.firstLine && placed.block.textList()) {
            const PrintSurface::TextFont font = surfaceFont(placed.block.charFormat(), fallback);
            useFont(m_surface, font);
            const double bulletX = placed.origin.x() + line.x() - RtfUnits::PixelsPerInch / 6;
            m_surface.move(left + mmOf(bulletX), y0 + mmOf(line.ascent() - ascentOf(font)));
            m_surface.print(QString(QChar(0x2022)), false);
        }
        for (auto it = placed.block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Fragment positions count from the document's start; subtracting the block's position
            // gives indexes into the block's text, as textStart does.
            const int fragStart = fragment.position() - placed.block.position();
            // The fragment is clipped to this line; a fragment wholly on another line is skipped.
            const int start = std::max(fragStart, lineStart);
            const int end = std::min(fragStart + fragment.length(), lineEnd);
            if (start >= end)
                continue;
            const PrintSurface::TextFont font = surfaceFont(fragment.charFormat(), fallback);
            useFont(m_surface, font);
            const double y = y0 + mmOf(line.ascent() - ascentOf(font));
            // Word by word, each where the layout put it: justified and
            // tabbed lines print as the editor shows them.
            int word = start;
            while (word < end) {
                // Gaps are never printed. Each word's x comes from cursorToX, so stretched or
                // tabbed spacing is kept.
                while (word < end && isGap(text[word]))
                    ++word;
                int wordEnd = word;
                while (wordEnd < end && !isGap(text[wordEnd]))
                    ++wordEnd;
                if (wordEnd > word) {
                    const double x = placed.origin.x() + line.cursorToX(word);
                    m_surface.move(left + mmOf(x), y);
                    const QString shown = text.mid(word, wordEnd - word);
                    // All-caps formatting changes only how the text shows, so the capitals are
                    // applied here.
                    const bool capitals = fragment.charFormat().fontCapitalization() == QFont::AllUppercase;
                    m_surface.print(capitals ? shown.toUpper() : shown, false);
                }
                word = wordEnd;
            }
        }
    }

    // A no-break space also splits words here; the layout still keeps its words together on one
    // line.
    static bool isGap(QChar c) { return c == u' ' || c == u'\t' || c == QChar::LineSeparator || c == QChar::Nbsp; }

    PrintSurface& m_surface;
    LetterLayout m_layout;
    QTextDocument m_document;
    double m_offsetX = 0;
    double m_offsetY = 0;
};

} // namespace

int drawLetter(PrintSurface& surface, const QString& rtf, const LetterValues& margins)
{
    // The drawing object lives only for this call.
    const int pages = LetterDrawing(surface, rtf, margins).draw();
    // The pages drawn after the letter are in plain black.
    surface.setStrikeOut(false);
    surface.setTextColor(PrintSurface::TextFont().color);
    return pages;
}

bool PrintClientLetter(PrintSurface& surface, LetterKind kind, const LetterFields::Sources& sources, Interaction& ui)
{
    // The stored letter of this kind, with its text and its own margins.
    const LetterValues& letter = Letters::values(sources.fields, kind);
    const QString resolved = ResolveTemplateFields(letter.text, sources);
    const QString sentence = kind == LetterKind::Preparer
                                 ? QStringLiteral("The error occurred while printing the form letter.")
                                 : QStringLiteral("The error occurred while printing the billing letter.");
    // The page count drawLetter returns is not needed here.
    return printPage(ui, sentence, [&] { drawLetter(surface, resolved, letter); });
}

LetterPrinter clientLetterPrinter(const PreparerProfile& profile, const Clock& clock)
{
    return [&profile, &clock](PrintSurface& surface, PrintPage letter, const ReturnFields& fields, Interaction& ui) {
        // FormLetter prints the preparer letter; any other page prints the billing letter.
        const LetterKind kind = letter == PrintPage::FormLetter ? LetterKind::Preparer : LetterKind::Billing;
        return PrintClientLetter(surface, kind, {fields, profile, clock}, ui);
    };
}
