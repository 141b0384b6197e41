#include "print/PainterSurface.h"

#include <QPen>

QRectF PainterSurface::toDevice(const QRectF& r) const
{
    return {toDevice(r.left(), r.top()), toDevice(r.right(), r.bottom())};
}

void PainterSurface::paintText(const TextStep& step)
{
    m_painter.setFont(qtFont(step.font));
    m_painter.setPen(Qt::black);
    if (!step.transparent)
        m_painter.fillRect(toDevice(QRectF(step.x, step.y, step.width, textHeight())), Qt::white);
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
    m_painter.setPen(QPen(Qt::black, width, penStyle, Qt::RoundCap));
    m_painter.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void PainterSurface::paintBar(double x1, double y1, double x2, double y2)
{
    m_painter.setPen(QPen(Qt::black, drawWidth()));
    m_painter.setBrush(Qt::black);
    m_painter.drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized());
    m_painter.setBrush(Qt::NoBrush);
}

void PainterSurface::paintCircle(double x, double y, double radius)
{
    m_painter.setPen(QPen(Qt::black, drawWidth()));
    m_painter.setBrush(Qt::black);
    m_painter.drawEllipse(toDevice(x, y), radius * unitsPerMmX(), radius * unitsPerMmY());
    m_painter.setBrush(Qt::NoBrush);
}

void PainterSurface::paintBarcode(const QRectF&, const QList<QRectF>& bars, const QString&)
{
    for (const QRectF& bar : bars)
        m_painter.fillRect(toDevice(bar), Qt::black);
}
