#include "gui/screens/PrinterSurface.h"
#include "model/ReturnFields.h"
#include "print/PageCalibration.h"
#include "print/PrintForms.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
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

// Print to File writes a new file whole: a link planted at the chosen name is
// replaced, and the file it points to stays as it was.
TEST(PrinterSurface, APdfReplacesALinkAtItsNameInsteadOfWritingThroughIt)
{
    QTemporaryDir dir;
    const QString precious = dir.filePath(QStringLiteral("precious"));
    QFile kept(precious);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("keep me");
    kept.close();
    const QString pdf = dir.filePath(QStringLiteral("printer.pdf"));
    ASSERT_TRUE(QFile::link(precious, pdf));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    {
        PrinterSurface surface(printer);
        ScriptedInteraction ui;
        EXPECT_TRUE(PrintReturnPage1(surface, ReturnFields(), ui));
        surface.newPage();
        surface.endDocument();
    }
    EXPECT_FALSE(QFileInfo(pdf).isSymLink());
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(4) == "%PDF");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}
