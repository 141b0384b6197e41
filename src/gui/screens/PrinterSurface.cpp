/*
 * Prints on a QPrinter through the paged device surface. The printer's orientation and margins are
 * set before the base class takes it as its device. When the printer writes a PDF through Qt's own
 * PDF engine, the pages go instead to a PdfFile opened at the first sheet with the printer's
 * layout and resolution, and committed at the end only when a page was printed. A failure opening
 * the first sheet is rethrown naming the printer and marks the surface as failed to open; the
 * static helpers name the printer and say why it cannot be used.
 */
#include "gui/screens/PrinterSurface.h"

#include <QPageLayout>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

// Runs in the member initialiser list, before the base constructor takes the printer, so the base
// sees the final orientation; setFullPage(false) keeps drawing inside the printer's printable
// margins.
QPrinter& PrinterSurface::prepared(QPrinter& printer, QPageLayout::Orientation orientation)
{
    printer.setPageOrientation(orientation);
    printer.setFullPage(false);
    return printer;
}

PrinterSurface::PrinterSurface(QPrinter& printer, QPageLayout::Orientation orientation)
    : PagedDeviceSurface(prepared(printer, orientation)), m_printer(printer)
{
    // Qt's PDF printer writes through a link at the file's name and leaves
    // a cut file when it fails: the pages go to a file of our own instead. A
    // preview draws on its own engine and writes no file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() && printer.paintEngine() &&
        printer.paintEngine()->type() == QPaintEngine::Pdf)
        m_pdf = std::make_unique<PdfFile>(printer.outputFileName());
}

PrinterSurface::~PrinterSurface()
{
    // A job stopped by a thrown failure before finishDocument can leave the painter active; it is
    // ended here before the surface goes.
    if (m_painter.isActive())
        m_painter.end();
}

QString PrinterSurface::printerDescription(const QPrinter& printer)
{
    // Any printer set to PDF is described by its file name, whether or not a file was chosen.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("the PDF file \"") + printer.outputFileName() + QLatin1Char('"');
    return QStringLiteral("the printer \"") + printer.printerName() + QLatin1Char('"');
}

std::optional<QString> PrinterSurface::unusable(const QPrinter& printer)
{
    // For a PDF printer only the file name counts: an empty one means neither a printer nor a file
    // was chosen.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty())
            return QStringLiteral("No printer is installed, or the print service is not running, and no PDF file "
                                  "was chosen.\n\nChoose a printer, or \"Print to File (PDF)\", with Setup...");
        return std::nullopt;
    }
    // A named printer must be valid and still known to the system; one removed since it was chosen
    // fails the second test.
    if (!printer.isValid() || QPrinterInfo::printerInfo(printer.printerName()).isNull())
        return QStringLiteral("The printer \"") + printer.printerName() +
               QStringLiteral("\" cannot be found: it is not installed, or the print service is not running."
                              "\n\nChoose another printer, or \"Print to File (PDF)\", with Setup...");
    return std::nullopt;
}

void PrinterSurface::beginSheet(int index)
{
    // Only a failure on the very first sheet, before the painter is active, counts as a failure to
    // open; a later failure is rethrown unchanged.
    const bool opening = !m_painter.isActive();
    try {
        // The PDF file is opened at the first sheet with the printer's current layout and
        // resolution, and the base surface is switched to it before painting begins.
        if (m_pdf && !m_pdf->isOpen())
            setDevice(&m_pdf->open(m_printer.pageLayout(), m_printer.resolution()));
        PagedDeviceSurface::beginSheet(index);
    } catch (const PrintFailure& failure) {
        if (!opening)
            throw;
        m_openFailed = true;
        // The error number is kept and the text is replaced, for example "Could not open the
        // printer "Office".".
        throw PrintFailure{{failure.error.number,
                            QStringLiteral("Could not open ") + printerDescription(m_printer) + QLatin1Char('.')}};
    }
}

void PrinterSurface::finishDocument(int pages)
{
    PagedDeviceSurface::finishDocument(pages);
    // With zero pages the open PDF file is not committed.
    if (m_pdf && m_pdf->isOpen() && pages > 0)
        m_pdf->commit();
}
