#pragma once

#include "print/PagedDeviceSurface.h"

class QPrinter;

// The print surface of a real printer: the forms drawn through CUPS on the
// printer the user chose. The printer's page layout calibrates the forms:
// its paint rectangle is the printable area.
class PrinterSurface : public PagedDeviceSurface {
public:
    // Prints on `printer`, which must outlive the surface; it is set to US
    // letter, portrait, its own printable margins.
    explicit PrinterSurface(QPrinter& printer);

private:
    static QPrinter& prepared(QPrinter& printer);
};
