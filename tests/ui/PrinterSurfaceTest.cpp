#include "gui/screens/PrinterSurface.h"
#include "model/ReturnFields.h"
#include "print/PageCalibration.h"
#include "print/PrintForms.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

// A printer whose printable area starts inside the sheet calibrates the forms
// from its page layout; printed to a file, the page comes out.
TEST(PrinterSurface, CalibratesFromThePrintersPageLayout)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    PrinterSurface surface(printer);
    EXPECT_EQ(surface.deviceCapability(PrintSurface::Capability::PhysicalWidth), 5100);
    const PageCalibration cal(surface);
    EXPECT_NEAR(cal.PrintableOffsetX(), 6.35, 0.01);
    EXPECT_NEAR(cal.PrintableOffsetY(), 6.35, 0.01);

    ScriptedInteraction ui;
    EXPECT_TRUE(PrintReturnPage1(surface, ReturnFields(), ui));
    surface.newPage();
    surface.endDocument();
    EXPECT_EQ(surface.pageCount(), 1);
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("printer.pdf"))).size(), 1000);
}
