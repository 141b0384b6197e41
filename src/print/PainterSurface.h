#pragma once

#include "print/PrintSurface.h"

#include <QPainter>
#include <QPen>
#include <optional>

// A surface that draws with QPainter in device pixels. The painter's origin
// is the printable area's top-left corner; subclasses open the device and
// start each sheet.
class PainterSurface : public PrintSurface {
public:
    using PrintSurface::PrintSurface;

protected:
    void paintText(const TextStep& step) override;
    void paintLine(double x1, double y1, double x2, double y2, int width, LineStyle style) override;
    void paintBar(double x1, double y1, double x2, double y2) override;
    void paintCircle(double x, double y, double radius) override;
    void paintBarcode(const QRectF& rect, const QList<QRectF>& bars, const QString& value) override;

    // Called when a sheet starts: the painter may have lost its font.
    void forgetPainterFont() { m_paintedFont.reset(); }

    QPainter m_painter;

private:
    // The painter keeps its font and pen between steps: most steps draw in
    // the font and pen of the step before. The text and line pens are made
    // again only when their colour, width or style changes, so a step mostly
    // hands the painter the very pen it holds.
    void usePen(const QPen& pen);
    void useFont(const TextFont& font);

    std::optional<TextFont> m_paintedFont;
    QRgb m_textColor = qRgb(0, 0, 0);
    QPen m_textPen{QColor::fromRgb(m_textColor)};
    int m_lineWidth = 1;
    Qt::PenStyle m_lineStyle = Qt::SolidLine;
    QPen m_linePen{Qt::black, 1, Qt::SolidLine, Qt::RoundCap};

    QPointF toDevice(double x, double y) const { return {x * unitsPerMmX(), y * unitsPerMmY()}; }
    QRectF toDevice(const QRectF& r) const;
};
