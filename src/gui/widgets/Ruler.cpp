/*
 * Paints a framed ruler with the screen's logical horizontal DPI as one inch. It draws a tick at
 * each eighth and the inch number at each whole inch.
 */
#include "gui/widgets/Ruler.h"

#include <QPainter>

Ruler::Ruler(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PicRuler"));
    setFixedHeight(22);
}

void Ruler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Text));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const double inch = logicalDpiX();
    QFont small = font();
    small.setPointSize(7);
    p.setFont(small);
    for (int eighth = 1; eighth * inch / 8 < width(); ++eighth) {
        const int x = static_cast<int>(eighth * inch / 8);
        // Picks the tick height in pixels: whole inch gives a number, half inch 8, quarter 5,
        // other eighths 3. For example, eighth 12 (1.5 inches) gives 8.
        const int tick = eighth % 8 == 0 ? 0 : (eighth % 4 == 0 ? 8 : (eighth % 2 == 0 ? 5 : 3));
        if (tick == 0)
            p.drawText(QRect(x - 10, 1, 20, height() - 2), Qt::AlignCenter, QString::number(eighth / 8));
        else
            p.drawLine(x, height() - 2 - tick, x, height() - 2);
    }
}
