/*
 * Drawing steps for the printed forms on a PrintSurface. Most steps take form coordinates and
 * convert them through PageCalibration; CenterBetween, CenterAbove, CellLeft and CellRight scale
 * by the given xs and ys factors instead. Text steps move the surface's current position and then
 * print. Font settings persist on the surface, so a step inherits whatever size and style earlier
 * steps left.
 */
#include "print/DrawingSteps.h"

#include "print/Code39Barcode.h"
#include "print/PageCalibration.h"
#include "print/PrintSurface.h"

#include <QStringList>
#include <cmath>

void printFormTexts(PrintSurface& s, const PageCalibration& cal, std::span<const FormText> texts,
                    const QString& fontName)
{
    s.setFontName(fontName);
    for (size_t i = 0; i < texts.size(); ++i) {
        const FormText& t = texts[i];
        s.setFontSize(t.size);
        s.setBold(t.style & Bold);
        s.setItalic(t.style & Italic);
        s.setUnderline(t.style & Underline);
        // SameLine and NextLine mark y values that carry no place: the text follows from where the
        // previous print left the position. A NaN x keeps the current x, and any other x moves
        // only horizontally.
        if (t.y == SameLine || t.y == NextLine) {
            if (!std::isnan(t.x))
                s.setCurrentX(cal.x(t.x));
        } else {
            s.move(cal.x(t.x), cal.y(t.y));
        }
        // An entry leaves its line open when the next entry is marked SameLine, so both print on
        // one line.
        const bool continued = i + 1 < texts.size() && texts[i + 1].y == SameLine;
        s.print(t.text, !continued);
    }
    // Italic and underline are switched off afterwards; bold and size stay as the last entry left
    // them.
    s.setItalic(false);
    s.setUnderline(false);
}

void printAt(PrintSurface& s, const PageCalibration& cal, double x, double y, const QString& text, bool endsLine)
{
    s.move(cal.x(x), cal.y(y));
    s.print(text, endsLine);
}

void drawCornerMarks(PrintSurface& s, const PageCalibration& cal, std::span<const BarCorners, 6> bars)
{
    s.setDrawWidth(1);
    for (const BarCorners& b : bars)
        s.filledBar(cal.x(b.x1), cal.y(b.y1), cal.x(b.x2), cal.y(b.y2));
}

void drawRule(PrintSurface& s, const PageCalibration& cal, double x1, double y1, double x2, double y2,
              int sixHundredths)
{
    s.setDrawWidth(cal.ruleWidth(sixHundredths));
    s.line(cal.x(x1), cal.y(y1), cal.x(x2), cal.y(y2));
}

void printFormBarcode(PrintSurface& s, const PageCalibration& cal, FormPage page, double left, double top, double width,
                      double height)
{
    const Code39Barcode barcode(FormIdNumber(page));
    // Only the rectangle's corner goes through the calibration; its width and height are used as
    // given.
    const QRectF rect(cal.x(left), cal.y(top), width, height);
    s.drawBarcode(rect, barcode.bars(rect), barcode.value());
    // The barcode reports its place in whole millimetres; the line under it
    // is centred on those.
    const double l = std::round(rect.left());
    const double t = std::round(rect.top());
    const double w = std::round(rect.width());
    const double h = std::round(rect.height());
    s.setFontSize(7);
    s.setBold(false);
    const QString text = barcode.humanReadable();
    s.move(l + w / 2 - s.textWidth(text) / 2, t + h);
    s.print(text);
}

void printCheckMark(PrintSurface& s, const PageCalibration& cal, double x, double y, bool set)
{
    s.move(cal.x(x), cal.y(y));
    if (set)
        s.print(QStringLiteral("X"));
}

void printBullet(PrintSurface& s, const PageCalibration& cal, double lineTop)
{
    s.setDrawWidth(1);
    s.setFillStyle(PrintSurface::FillStyle::Solid);
    // The circle sits half the height of "M" below the line top, which places it in the middle of
    // the text line.
    s.filledCircle(cal.x(15.5), cal.y(lineTop) + s.textHeight(QStringLiteral("M")) / 2, 0.45);
}

void CenterBetween(PrintSurface& s, double x1, double x2, double y, double xs, double ys, const QString& text)
{
    s.move(xs * (x1 + (x2 - x1) / 2 - s.textWidth(text) / 2), ys * y);
    s.print(text);
}

void CenterAbove(PrintSurface& s, double x1, double x2, double y, double xs, double ys, const QString& text)
{
    s.move(xs * (x1 + (x2 - x1) / 2 - s.textWidth(text) / 2), ys * (y - s.textHeight(QStringLiteral("M"))));
    s.print(text);
}

namespace {

void cellText(PrintSurface& s, double x, double y, double ys, const QString& text, bool right, double xs)
{
    s.setBold(true);
    s.setFontSize(7.5 * ys);
    const QString nine = QStringLiteral("9");
    // Text is inset by the width of one "9" from x. Left-aligned text starts one digit to the
    // right of x; right-aligned text ends one digit before x. The y is raised by the digit's
    // height.
    const double left = right ? x - s.textWidth(text) - s.textWidth(nine) : x + s.textWidth(nine);
    s.move(xs * left, ys * (y - s.textHeight(nine)));
    s.print(text);
    s.setBold(false);
    // Bold is switched off, but the size stays at 7.5 × ys.
    s.setFontSize(7.5 * ys);
}

} // namespace

void CellLeft(PrintSurface& s, double x, double y, double xs, double ys, const QString& text)
{
    cellText(s, x, y, ys, text, false, xs);
}

void CellRight(PrintSurface& s, double x, double y, double xs, double ys, const QString& text)
{
    cellText(s, x, y, ys, text, true, xs);
}

void PrintJustified(PrintSurface& s, double rightEdge, const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    const auto gaps = static_cast<double>(words.size() - 1);
    // A text without spaces cannot be spread out, so it is right-aligned at rightEdge instead.
    if (gaps < 1) {
        s.setCurrentX(rightEdge - s.textWidth(text));
        s.print(text);
        return;
    }
    // k is twice the width of "H" less the width of "HH". The free room counts k once, and k is
    // taken back once per gap. Example: rightEdge 100, text width 60, current x 10, k 0, 3 gaps:
    // free is 30, so each gap gains 10.
    const double k = 2 * s.textWidth(QStringLiteral("H")) - s.textWidth(QStringLiteral("HH"));
    const double free = rightEdge - s.textWidth(text) - s.currentX() + k;
    const double perGap = (free - gaps * k) / gaps;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        s.print(words[i] + QLatin1Char(' '), false);
        s.setCurrentX(s.currentX() + perGap);
    }
    // The last word is placed at rightEdge less its own width, so the text ends on the edge
    // despite rounding in the gaps.
    s.setCurrentX(rightEdge - s.textWidth(words.last()));
    s.print(words.last());
}

void PrintCentred(PrintSurface& s, const QString& text)
{
    s.setCurrentX(s.scaleWidth() / 2 - s.textWidth(text) / 2);
    s.print(text);
}
