/*
 * Renders each sheet into a white RGB32 image kept in memory. Starting a sheet ends the painter on
 * the previous image, appends a new image and begins painting on it. Ending the document, or
 * destroying the surface, ends the painter so the last image is complete.
 */
#include "print/ImageSurface.h"

#include <cmath>

ImageSurface::ImageSurface(int dpi, double marginMm) : PainterSurface(DeviceGeometry::letter(dpi, marginMm)), m_dpi(dpi)
{
}

ImageSurface::~ImageSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

void ImageSurface::beginSheet(int)
{
    // The painter must be ended before push_back, because growing the vector can move the images
    // it was drawing on.
    if (m_painter.isActive())
        m_painter.end();
    QImage sheet(deviceCapability(Capability::PhysicalWidth), deviceCapability(Capability::PhysicalHeight),
                 QImage::Format_RGB32);
    sheet.fill(Qt::white);
    // Converts dots per inch to dots per metre; for example, 100 dpi gives lround(100 / 0.0254) =
    // 3937.
    const int dotsPerMeter = static_cast<int>(std::lround(m_dpi / 0.0254));
    sheet.setDotsPerMeterX(dotsPerMeter);
    sheet.setDotsPerMeterY(dotsPerMeter);
    m_pages.push_back(std::move(sheet));
    if (!m_painter.begin(&m_pages.back()))
        throw PrintFailure{{PrinterErrorNumber, QStringLiteral("The page image could not be drawn.")}};
    forgetPainterFont();
    m_painter.setRenderHint(QPainter::Antialiasing);
    // The image covers the whole sheet, so the origin is moved to the printable area's corner,
    // where the painter surfaces expect it.
    m_painter.translate(deviceCapability(Capability::PhysicalOffsetX), deviceCapability(Capability::PhysicalOffsetY));
}

void ImageSurface::finishDocument(int)
{
    if (m_painter.isActive())
        m_painter.end();
}
