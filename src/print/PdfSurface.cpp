#include "print/PdfSurface.h"

#include "model/Edition.h"

#include <QPageLayout>
#include <QPdfWriter>

QPageLayout PdfSurface::pageLayout(double marginMm, QPageLayout::Orientation orientation)
{
    return QPageLayout(QPageSize(QPageSize::Letter), orientation, QMarginsF(marginMm, marginMm, marginMm, marginMm),
                       QPageLayout::Millimeter);
}

PdfSurface::PdfSurface(const QString& path, double marginMm, int dpi, QPageLayout::Orientation orientation)
    : PagedDeviceSurface(geometryOf(pageLayout(marginMm, orientation), dpi), nullptr), m_file(path), m_dpi(dpi),
      m_margin(marginMm), m_orientation(orientation)
{
}

PdfSurface::~PdfSurface()
{
    if (m_painter.isActive())
        m_painter.end();
    m_writer.reset();
    m_file.cancelWriting();
}

void PdfSurface::beginSheet(int index)
{
    if (!m_writer) {
        if (!m_file.open(QIODevice::WriteOnly))
            throw PrintFailure{{PrinterErrorNumber, m_file.errorString()}};
        m_writer = std::make_unique<QPdfWriter>(&m_file);
        m_writer->setResolution(m_dpi);
        m_writer->setPageLayout(pageLayout(m_margin, m_orientation));
        m_writer->setCreator(Edition::applicationTitle());
        setDevice(m_writer.get());
    }
    PagedDeviceSurface::beginSheet(index);
}

void PdfSurface::finishDocument(int pages)
{
    PagedDeviceSurface::finishDocument(pages);
    if (pages == 0 || !m_writer)
        return;
    m_writer.reset();
    if (!m_file.commit())
        throw PrintFailure{{PrinterErrorNumber, m_file.errorString()}};
}
