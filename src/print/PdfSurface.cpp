/*
 * Prints to a PDF through a PdfFile. The geometry comes from a letter-size page layout with equal
 * margins. The file and its writer are opened when the first sheet begins, and the file is
 * committed when the document finishes with at least one page.
 */
#include "print/PdfSurface.h"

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
}

void PdfSurface::beginSheet(int index)
{
    if (!m_file.isOpen())
        setDevice(&m_file.open(pageLayout(m_margin, m_orientation), m_dpi));
    PagedDeviceSurface::beginSheet(index);
}

void PdfSurface::finishDocument(int pages)
{
    PagedDeviceSurface::finishDocument(pages);
    // With no page, no file was opened, so nothing is committed and any old file at the path
    // stays.
    if (pages == 0 || !m_file.isOpen())
        return;
    m_file.commit();
}
