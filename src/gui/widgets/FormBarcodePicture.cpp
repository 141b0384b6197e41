/*
 * Shows a page's identification number as a barcode on a fixed-size white widget, with the
 * human-readable number as its tooltip, and paints the barcode over the whole widget.
 */
#include "gui/widgets/FormBarcodePicture.h"

#include <QPainter>

FormBarcodePicture::FormBarcodePicture(FormPage page, QWidget* parent) : QWidget(parent), m_barcode(FormIdNumber(page))
{
    setObjectName(QStringLiteral("picBarcode"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(m_barcode.humanReadable());
}

QSize FormBarcodePicture::sizeHint() const
{
    // About the printed proportions, 75 by 12 mm.
    return {250, 40};
}

void FormBarcodePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The white fill goes down before the bars, so the background never follows the palette.
    painter.fillRect(rect(), Qt::white);
    m_barcode.paint(painter, QRectF(rect()));
}
