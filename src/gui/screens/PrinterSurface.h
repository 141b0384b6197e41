#pragma once

#include "print/PagedDeviceSurface.h"
#include "print/PdfFile.h"

#include <QPageLayout>
#include <memory>
#include <optional>

class QPrinter;

// The print surface of a real printer: the forms drawn through CUPS on the
// printer the user chose, or into the PDF file chosen with "Print to File",
// which is written whole as PdfSurface writes one (a link at its name
// replaced, never written through) on the printer's page layout. The
// printer's page layout calibrates the forms: its paint rectangle is the
// printable area. When the printer cannot be opened, the failure names it
// and openFailed() tells the job to stop: every further page would fail the
// same way.
class PrinterSurface : public PagedDeviceSurface {
public:
    // Prints on `printer`, which must outlive the surface, on the paper
    // chosen for it, portrait unless told, within its own printable margins.
    explicit PrinterSurface(QPrinter& printer, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~PrinterSurface() override;

    bool openFailed() const { return m_openFailed; }

    // The printer as the user knows it: its name, or the PDF file.
    static QString printerDescription(const QPrinter& printer);
    // Why nothing can be printed on the printer as it is set up (no printer
    // installed, a printer that went away, no PDF file chosen); nothing when
    // it can be tried.
    static std::optional<QString> unusable(const QPrinter& printer);

protected:
    void beginSheet(int index) override;
    void finishDocument(int pages) override;

private:
    static QPrinter& prepared(QPrinter& printer, QPageLayout::Orientation orientation);

    QPrinter& m_printer;
    // The PDF file when the printer prints to one (not in a preview).
    std::unique_ptr<PdfFile> m_pdf;
    bool m_openFailed = false;
};
