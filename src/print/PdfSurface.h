#pragma once

#include "print/PagedDeviceSurface.h"
#include "print/PdfFile.h"

#include <QPageLayout>

// Prints to a PDF file of US-letter pages as a printer whose printable area
// starts `marginMm` inside every edge. The file is written whole or not at
// all: it replaces the old one only when endDocument() succeeds, and a
// document with no page writes no file. A symbolic link at the file's name
// is replaced by the new file, never written through.
class PdfSurface : public PagedDeviceSurface {
public:
    explicit PdfSurface(const QString& path, double marginMm = 0.0, int dpi = 600,
                        QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~PdfSurface() override;

    // The layout of the PDF's pages.
    static QPageLayout pageLayout(double marginMm, QPageLayout::Orientation orientation = QPageLayout::Portrait);

protected:
    void beginSheet(int index) override;
    void finishDocument(int pages) override;

private:
    PdfFile m_file;
    int m_dpi;
    double m_margin;
    QPageLayout::Orientation m_orientation;
};
