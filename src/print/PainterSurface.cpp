/*
 * Carries out the surface's drawing steps with a QPainter, scaling millimetre positions by the
 * surface's per-millimetre factors on each axis. Text, line, bar, circle and barcode steps share
 * the painter's current pen and font, which change only when a step needs different ones. Bars and
 * circles set a black brush for their fill and clear it afterwards, so later shapes are not
 * filled.
 */
#include "print/PainterSurface.h"

QRectF PainterSurface::toDevice(const QRectF& r) const
{
    // Maps both corners, so the rectangle's size scales by the same factors as its position.
    return {toDevice(r.left(), r.top()), toDevice(r.right(), r.bottom())};
}

void PainterSurface::usePen(const QPen& pen)
{
    if (m_painter.pen() != pen)
        m_painter.setPen(pen);
}

void PainterSurface::useFont(const TextFont& font)
{
    if (m_paintedFont != font) {
        m_painter.setFont(qtFont(font));
        m_paintedFont = font;
    }
}

void PainterSurface::paintText(const TextStep& step)
{
    useFont(step.font);
    // A new colour rebuilds the cached text pen; usePen then compares it with the painter's pen
    // and sets it only if it differs.
    if (step.font.color != m_textColor) {
        m_textColor = step.font.color;
        m_textPen = QPen(QColor::fromRgb(m_textColor));
    }
    usePen(m_textPen);
    // An opaque text first blanks a white box of its width and line height, hiding whatever was
    // drawn beneath it.
    if (!step.transparent)
        m_painter.fillRect(toDevice(QRectF(step.x, step.y, textWidth(step.text), textHeight())), Qt::white);
    // The step's y is the top of its line; adding the ascent gives the baseline that drawText
    // places text on.
    m_painter.drawText(toDevice(step.x, step.y + step.ascent), step.text);
}

void PainterSurface::paintLine(double x1, double y1, double x2, double y2, int width, LineStyle style)
{
    Qt::PenStyle penStyle = Qt::SolidLine;
    switch (style) {
    case LineStyle::Solid: penStyle = Qt::SolidLine; break;
    case LineStyle::Dash: penStyle = Qt::DashLine; break;
    case LineStyle::Dot: penStyle = Qt::DotLine; break;
    case LineStyle::DashDotDot: penStyle = Qt::DashDotDotLine; break;
    }
    // The line pen is rebuilt only when the width or style differs from the last line drawn, so a
    // run of identical rules reuses one pen.
    if (width != m_lineWidth || penStyle != m_lineStyle) {
        m_lineWidth = width;
        m_lineStyle = penStyle;
        m_linePen = QPen(Qt::black, width, penStyle, Qt::RoundCap);
    }
    usePen(m_linePen);
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void PainterSurface::paintBar(double x1, double y1, double x2, double y2)
{
    usePen(QPen(Qt::black, drawWidth()));
    m_painter.setBrush(Qt::black);
    m_painter.drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized());
    m_painter.setBrush(Qt::NoBrush);
}

void PainterSurface::paintCircle(double x, double y, double radius)
{
    usePen(QPen(Qt::black, drawWidth()));
    m_painter.setBrush(Qt::black);
    // The radius is in millimetres and is scaled separately on each axis, so the circle stays
    // round on paper when device units are not square.
    m_painter.drawEllipse(toDevice(x, y), radius * unitsPerMmX(), radius * unitsPerMmY());
    m_painter.setBrush(Qt::NoBrush);
}

// Only the bar rectangles are painted; the frame and the encoded value are not used by this
// surface.
void PainterSurface::paintBarcode(const QRectF&, const QList<QRectF>& bars, const QString&)
{
    for (const QRectF& bar : bars)
        m_painter.fillRect(toDevice(bar), Qt::black);
}
