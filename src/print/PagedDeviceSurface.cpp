/*
 * Adapts a Qt paged paint device to the painter surface. The geometry comes from the page layout's
 * full and paint rectangles. The painter begins on the device when the first sheet starts, each
 * later sheet asks the device for a new page, and ending the document ends the painter. Each
 * device failure is thrown as a PrintFailure carrying the printer error number.
 */
#include "print/PagedDeviceSurface.h"

#include <QPageLayout>
#include <QPagedPaintDevice>

DeviceGeometry PagedDeviceSurface::geometryOf(const QPageLayout& layout, int dpi)
{
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    DeviceGeometry g;
    g.physicalWidth = full.width();
    g.physicalHeight = full.height();
    // The offset is the paint rectangle's position inside the full page; for example, 0.25 inch
    // margins at 600 dpi give 150 on each axis.
    g.physicalOffsetX = paint.left() - full.left();
    g.physicalOffsetY = paint.top() - full.top();
    g.printableWidth = paint.width();
    g.printableHeight = paint.height();
    return g;
}

PagedDeviceSurface::PagedDeviceSurface(QPagedPaintDevice& device)
    : PagedDeviceSurface(geometryOf(device.pageLayout(), device.logicalDpiX()), &device)
{
}

PagedDeviceSurface::PagedDeviceSurface(const DeviceGeometry& geometry, QPagedPaintDevice* device)
    : PainterSurface(geometry), m_device(device)
{
}

void PagedDeviceSurface::beginSheet(int index)
{
    // A newly begun painter or a new page may not keep the font last set, so the next text sets
    // its font again.
    forgetPainterFont();
    // Sheet 0, or a sheet after the painter has ended, opens the device afresh. A null device
    // fails here with a PrintFailure.
    if (index == 0 || !m_painter.isActive()) {
        if (!m_device || !m_painter.begin(m_device))
            throw PrintFailure{{PrinterErrorNumber, QStringLiteral("The printer could not be opened.")}};
        return;
    }
    if (!m_device->newPage())
        throw PrintFailure{{PrinterErrorNumber, QStringLiteral("The printer could not start a new page.")}};
}

void PagedDeviceSurface::finishDocument(int)
{
    if (m_painter.isActive() && !m_painter.end())
        throw PrintFailure{{PrinterErrorNumber, QStringLiteral("The printer could not finish the document.")}};
}
