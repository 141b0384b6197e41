/*
 * Checks the two extension sheets drawn onto a recording surface: the worksheet's amounts, check
 * mark, identification, barcode and rules, and the instruction sheet's labels and signer block.
 * Each test fills a ReturnFields, runs a print routine through a scripted interaction, then picks
 * recorded steps by kind or by exact text. Positions are compared only after sheetX and sheetY
 * turn surface coordinates into sheet millimetres. Because the fixture's printable area is inset,
 * a match on the sheet shows that the routine allows for the inset itself.
 */
#include "model/ReturnFields.h"
#include "print/PrintForms.h"
#include "print/RecordingSurface.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

using Step = RecordingSurface::Step;
using Kind = RecordingSurface::Kind;

// Sheet millimetres: positions must match to a millionth of a millimetre, so a routine has to
// place text exactly, not merely within a printer dot.
constexpr double Tolerance = 1e-6;

// The extension's two sheets on a printer whose printable area starts
// 6.35 mm inside the sheet: every position is checked on the sheet.
class PrintExtensionTest : public testing::Test {
protected:
    void printWorksheet()
    {
        ScriptedInteraction ui;
        ASSERT_TRUE(PrintExtensionWorksheet(surface, fields, ui));
    }
    void printInstructions()
    {
        ScriptedInteraction ui;
        ASSERT_TRUE(PrintExtensionInstructions(surface, fields, ui));
    }

    // Returns every text step whose string matches exactly, in drawing order, so a caller can take
    // the first or a repeated occurrence; an empty vector means the text was never drawn.
    std::vector<Step> textsAt(const QString& text) const
    {
        std::vector<Step> found;
        for (const Step& s : surface.steps(Kind::Text))
            if (s.text == text)
                found.push_back(s);
        return found;
    }

    // Converts both coordinates to sheet positions before comparing, and tags each failure with
    // the step's text so the misplaced label is named in the output.
    void expectAt(const Step& s, double x, double y) const
    {
        EXPECT_NEAR(surface.sheetX(s.x), x, Tolerance) << s.text.toStdString();
        EXPECT_NEAR(surface.sheetY(s.y), y, Tolerance) << s.text.toStdString();
    }

    ReturnFields fields;
    // The 6.35 mm inset means surface and sheet coordinates differ, so a routine that ignored it
    // would land off by that much on each axis.
    RecordingSurface surface{600, 6.35};
};

TEST_F(PrintExtensionTest, WorksheetPrintsItsAmountsIdentificationAndBarcodeOnTheSheet)
{
    // Row 1 and row 3 of column 3 hold the amounts. Commas are dropped when printed, so "300,000"
    // becomes "$   300000": the digits are right-aligned in nine places after the dollar sign, and
    // the cents are drawn apart as a bold ".00".
    fields.grdEstimatedCost.setCell(1, 3, QStringLiteral("300,000"));
    fields.grdEstimatedCost.setCell(3, 3, QStringLiteral("10,200"));
    fields.setText(Field::Extension_TaxpayerIDNo, QStringLiteral("12-3456789"));
    fields.setOption(Field::Extension_chkFEIN, true);
    fields.setOption(Field::Extension_chkSSN, true);
    fields.setText(Field::Extension_txtName, QStringLiteral("Acme Widgets"));
    fields.setText(Field::Extension_txtBusinessCity, QStringLiteral("Washington"));
    fields.setText(Field::Extension_txtZipCode2, QStringLiteral("20004"));
    printWorksheet();

    const std::vector<Step> barcodes = surface.steps(Kind::Barcode);
    ASSERT_EQ(barcodes.size(), 1u);
    // The barcode's value is compared as a whole string, and its width, x2 minus x, must be 75 mm.
    EXPECT_EQ(barcodes[0].text, QStringLiteral("161290217341"));
    expectAt(barcodes[0], 118.8, 195);
    EXPECT_NEAR(barcodes[0].x2 - barcodes[0].x, 75, Tolerance);

    expectAt(textsAt(QStringLiteral("$   300000")).at(0), 157.8, 42);
    // Row 3's amount is drawn twice, once in the grid at y 62.83 and again near the foot of the
    // sheet at y 258.5. That is why two matches are expected and three bold cents marks in all;
    // the third cents mark belongs to the lower copy.
    const std::vector<Step> line3 = textsAt(QStringLiteral("$    10200"));
    ASSERT_EQ(line3.size(), 2u);
    expectAt(line3[0], 157.8, 62.83);
    expectAt(line3[1], 152.17, 258.5);
    const std::vector<Step> cents = textsAt(QStringLiteral(".00"));
    ASSERT_EQ(cents.size(), 3u);
    for (const Step& s : cents)
        EXPECT_TRUE(s.font.bold);
    expectAt(cents[2], 177, 258.5);

    // FEIN wins over SSN: one mark, at the FEIN oval.
    const std::vector<Step> marks = textsAt(QStringLiteral("X"));
    ASSERT_EQ(marks.size(), 1u);
    expectAt(marks[0], 79, 216.33);
    // Name and city are upper-cased before drawing, so only the capitalised text is searched for.
    expectAt(textsAt(QStringLiteral("ACME WIDGETS")).at(0), 14.83, 228.83);
    expectAt(textsAt(QStringLiteral("WASHINGTON")).at(0), 15, 254.83);
    expectAt(textsAt(QStringLiteral("20004")).at(0), 98.5, 254.83);
    expectAt(textsAt(QStringLiteral("x.0340")).at(0), 179.17, 52.83);

    // The worksheet draws a single line, the dash-dot-dot separator at sheet y 182, just above the
    // barcode at y 195; Bar steps are counted apart from the barcode step.
    const std::vector<Step> lines = surface.steps(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].style, PrintSurface::LineStyle::DashDotDot);
    EXPECT_EQ(lines[0].drawWidth, 10);
    EXPECT_NEAR(surface.sheetY(lines[0].y), 182, Tolerance);
    EXPECT_EQ(surface.steps(Kind::Bar).size(), 6u);
}

TEST_F(PrintExtensionTest, AnEmptyWorksheetPrintsBareDollarSignsAndNoMarkOrZip)
{
    // With no amounts, each of the three amount places still prints "$" followed by nine spaces,
    // and neither identification box is marked.
    printWorksheet();
    EXPECT_EQ(textsAt(QStringLiteral("$         ")).size(), 3u);
    EXPECT_TRUE(textsAt(QStringLiteral("X")).empty());

    // The second print appends to the same surface. The first run drew no X, so the single mark
    // found belongs to the SSN box, 4.47 mm below the FEIN oval.
    fields.setOption(Field::Extension_chkSSN, true);
    printWorksheet();
    const std::vector<Step> marks = textsAt(QStringLiteral("X"));
    ASSERT_EQ(marks.size(), 1u);
    expectAt(marks[0], 79, 220.8);
}

TEST_F(PrintExtensionTest, LabelsStandWhereTheFormHasThem)
{
    // Both sheets go on one surface, and newPage moves to page 1 so that each label is matched
    // only on the page it belongs to.
    printWorksheet();
    surface.newPage();
    printInstructions();

    // Each expected label gives its sheet position, point size, bold flag and zero-based page.
    // Every occurrence of the text on that page must match, and at least one must exist; all of
    // them must be in Arial.
    const struct {
        QString text;
        double x, y, size;
        bool bold;
        int page;
    } labels[] = {
        {"Form FP-129A", 86.67, 12.6, 12, false, 0},
        {"July 1, 2015 " + QString(88, QLatin1Char('.')), 27.6, 42.6, 11, false, 0},
        {"2016", 39.8, 195, 11, true, 0},
        {"FP-129A SUB Extension of Time", 52, 195, 11, true, 0},
        {"Tax Year beginning July 1, 2015", 100.5, 216.17, 7, false, 0},
        {"Request for a 3-month extension until October 31, 2015.", 14.83, 258.33, 8, true, 0},
        {"Rev. 05/15", 41.83, 266.4, 8, false, 0},
        {"Visit www.taxpayerservicecenter.com", 27.63, 140, 11, false, 1},
        {"PO Box 96196", 23, 107.5, 11, false, 1},
        {"Include your FEIN or SSN, \"FP-129A\" and the tax year 2016 on your payment.", 60.6, 254.67, 7, true, 1},
        {"Rev. 05/15", 30.5, 263.8, 7, false, 1},
    };
    for (const auto& label : labels) {
        const QString& text = label.text;
        bool found = false;
        for (const Step& s : textsAt(text)) {
            if (s.page != label.page)
                continue;
            found = true;
            expectAt(s, label.x, label.y);
            EXPECT_NEAR(s.font.size, label.size, Tolerance) << text.toStdString();
            EXPECT_EQ(s.font.bold, label.bold) << text.toStdString();
            EXPECT_EQ(s.font.name, QStringLiteral("Arial")) << text.toStdString();
        }
        EXPECT_TRUE(found) << text.toStdString();
    }
    // The vendor number on the line below its caption.
    const Step caption = *surface.findText(QStringLiteral("SOFTWARE DEVELOPER USE ONLY"));
    // The vendor line is compared in surface coordinates: it has the caption's x and lies between
    // 0 and 4 mm below it.
    const Step vendor = *surface.findText(QStringLiteral("VENDOR ID # 7341"));
    EXPECT_NEAR(vendor.x, caption.x, Tolerance);
    EXPECT_GT(vendor.y, caption.y);
    EXPECT_LT(vendor.y, caption.y + 4);
}

TEST_F(PrintExtensionTest, InstructionsPrintTheSignerAndPreparerBlocks)
{
    // Signer and preparer fields are upper-cased, and the date and phone print digits only, with
    // slashes, parentheses, spaces and hyphens removed.
    fields.setText(Field::Extension_txtPrintName, QStringLiteral("Jane Doe"));
    fields.setText(Field::Extension_mskOwnerDate, QStringLiteral("07/15/2015"));
    fields.setText(Field::Extension_mskDayTimePhone, QStringLiteral("(202) 555-0100"));
    // Ticking power of attorney with 1 draws the only X on the sheet, at (49, 217.5).
    fields.setCheck(Field::Extension_chkPowerOfAttorney, 1);
    fields.setText(Field::Extension_txtFirmName, QStringLiteral("Doe & Co"));
    printInstructions();

    expectAt(*surface.findText(QStringLiteral("JANE DOE")), 36, 200);
    expectAt(*surface.findText(QStringLiteral("07152015")), 117, 200);
    expectAt(*surface.findText(QStringLiteral("2025550100")), 145, 211.8);
    expectAt(*surface.findText(QStringLiteral("X")), 49, 217.5);
    expectAt(*surface.findText(QStringLiteral("DOE & CO")), 53.33, 237.33);
    // The instruction sheet draws two circles and six lines but no barcode, unlike the worksheet.
    EXPECT_EQ(surface.steps(Kind::Circle).size(), 2u);
    EXPECT_EQ(surface.steps(Kind::Line).size(), 6u);
    EXPECT_EQ(surface.steps(Kind::Barcode).size(), 0u);
}

} // namespace
