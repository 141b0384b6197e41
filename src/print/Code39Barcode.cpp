/*
 * Encodes a value as Code 39 with libzint once, at construction, and keeps each bar's left edge
 * and width as fractions of the symbol's width. bars() scales these fractions onto any rectangle,
 * and paint fills the results in black.
 */
#include "print/Code39Barcode.h"

#include <QPainter>
#include <zint.h>

Code39Barcode::Code39Barcode(const QString& value) : m_value(value)
{
    zint_symbol* symbol = ZBarcode_Create();
    // Without a symbol, m_bars stays empty and bars() yields no rectangles.
    if (!symbol)
        return;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    const QByteArray data = value.toLatin1();
    // Bars are kept only when encoding and vector output both succeed and the symbol has a
    // positive width, which also rules out a division by zero below.
    if (ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.constData()),
                        static_cast<int>(data.size())) < ZINT_ERROR &&
        ZBarcode_Buffer_Vector(symbol, 0) < ZINT_ERROR && symbol->vector && symbol->vector->width > 0) {
        const double width = symbol->vector->width;
        // For example, a bar at x 11 with width 2 in a symbol 220 wide is stored as (0.05,
        // 0.00909).
        for (const zint_vector_rect* r = symbol->vector->rectangles; r; r = r->next)
            m_bars.append({r->x / width, r->width / width});
    }
    ZBarcode_Delete(symbol);
}

QString Code39Barcode::humanReadable() const
{
    return QLatin1Char('*') + m_value + QLatin1Char('*');
}

QList<QRectF> Code39Barcode::bars(const QRectF& rect) const
{
    QList<QRectF> result;
    result.reserve(m_bars.size());
    for (const auto& [left, width] : m_bars)
        result.append(QRectF(rect.left() + left * rect.width(), rect.top(), width * rect.width(), rect.height()));
    return result;
}

void Code39Barcode::paint(QPainter& painter, const QRectF& rect) const
{
    for (const QRectF& bar : bars(rect))
        painter.fillRect(bar, Qt::black);
}
