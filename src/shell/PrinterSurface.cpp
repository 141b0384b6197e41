/*
 * Sets the chosen printer to US letter, portrait, within its printable margins, before the
 * paged-surface base class is built on it.
 */
#include "shell/PrinterSurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

QPrinter& PrinterSurface::prepared(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setFullPage(false);
    return printer;
}

// prepared runs inside the initializer list, so the base class already sees the configured page
// layout.
PrinterSurface::PrinterSurface(QPrinter& printer) : PagedDeviceSurface(prepared(printer)) {}
