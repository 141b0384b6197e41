#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

// A Code 39 barcode drawn from libzint's vector output: the bars of a value
// stretched over a given rectangle, with no quiet zone inside it.
class Code39Barcode {
public:
    explicit Code39Barcode(const QString& value);

    const QString& value() const { return m_value; }
    // The text printed under the bars: the value framed by the start and
    // stop character, "*160310217341*".
    QString humanReadable() const;
    // The bars filling `rect` from edge to edge and top to bottom; none when
    // the value cannot be encoded.
    QList<QRectF> bars(const QRectF& rect) const;
    // Paints the bars in black, for the screens' pictures.
    void paint(QPainter& painter, const QRectF& rect) const;

private:
    QString m_value;
    // Bars as fractions of the symbol's width: left edge and width.
    QList<std::pair<double, double>> m_bars;
};
