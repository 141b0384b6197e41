#pragma once

#include "print/PainterSurface.h"

#include <QImage>
#include <vector>

// Draws each sheet into an image of the whole sheet, white, at `dpi`, with
// the printable area `marginMm` inside every edge: for previews and for
// checking what a printer would put on the paper.
class ImageSurface : public PainterSurface {
public:
    explicit ImageSurface(int dpi = 100, double marginMm = 0.0);
    ~ImageSurface() override;

    // The sheets drawn so far; the last one is complete once the document
    // has ended or a later sheet was started.
    const std::vector<QImage>& pages() const { return m_pages; }

protected:
    void beginSheet(int index) override;
    void finishDocument(int pages) override;

private:
    int m_dpi;
    std::vector<QImage> m_pages;
};
