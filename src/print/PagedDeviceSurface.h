#pragma once

#include "print/PainterSurface.h"

class QPageLayout;
class QPagedPaintDevice;

// A surface on a paged device: a PDF writer or a printer. The device's page
// layout gives the calibration: its full page is the sheet, its paint
// rectangle the printable area. The device is opened on the first drawing.
class PagedDeviceSurface : public PainterSurface {
public:
    explicit PagedDeviceSurface(QPagedPaintDevice& device);

    // The geometry of a page layout at `dpi` device units per inch.
    static DeviceGeometry geometryOf(const QPageLayout& layout, int dpi);

protected:
    PagedDeviceSurface(const DeviceGeometry& geometry, QPagedPaintDevice* device);
    void setDevice(QPagedPaintDevice* device) { m_device = device; }
    void beginSheet(int index) override;
    void finishDocument(int pages) override;

private:
    QPagedPaintDevice* m_device;
};
