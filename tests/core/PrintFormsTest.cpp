/*
 * Tests the three return forms (page 1, page 2 and the payment voucher) by recording what each
 * print routine draws and looking up texts at fixed sheet positions. Page 1 and the voucher are
 * checked for how they choose between the mailing and business addresses. Page 2 is checked for
 * its computation grid amounts and for how it splits a long signer's title. All three are checked
 * for where their barcode lands under different printable insets and for how they report a printer
 * error. An image surface renders page 1 to pixels so its corner marks can be probed and its
 * barcode decoded by an external reader.
 */
#include "print/PrintForms.h"
#include "../support/ScriptedInteraction.h"
#include "model/ComputationGrid.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"
#include "print/FormIdNumber.h"
#include "print/ImageSurface.h"
#include "print/RecordingSurface.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using Kind = RecordingSurface::Kind;
using Step = RecordingSurface::Step;

namespace {

// The text drawn nearest to sheet position (x, y), within 0.05 mm; empty when
// none is.
QString textAt(const RecordingSurface& s, double x, double y)
{
    // The first match in drawing order wins, not the closest; the window is 0.05 mm each way, so
    // two texts collide only when drawn almost on top of each other.
    for (const Step& t : s.steps(Kind::Text))
        if (std::abs(s.sheetX(t.x) - x) < 0.05 && std::abs(s.sheetY(t.y) - y) < 0.05)
            return t.text;
    return {};
}

// Same search as textAt, but it returns the whole step so callers can check font name, size and
// boldness; nullopt when nothing lies within 0.05 mm.
std::optional<Step> textStepAt(const RecordingSurface& s, double x, double y)
{
    for (const Step& t : s.steps(Kind::Text))
        if (std::abs(s.sheetX(t.x) - x) < 0.05 && std::abs(s.sheetY(t.y) - y) < 0.05)
            return t;
    return std::nullopt;
}

} // namespace

TEST(PrintFormsTest, Page1ChoosesMailingOrBusinessAddressFieldByField)
{
    ReturnFields f;
    f.setText(Field::Page1_txtPrincipalDCBusinessAddress, QStringLiteral("100 K st nw"));
    f.setText(Field::Page1_txtBusinessAddress2, QStringLiteral("Suite 4"));
    f.setText(Field::Page1_txtBusinessCity, QStringLiteral("Washington"));
    f.setText(Field::Page1_txtBusinessState, QStringLiteral("DC"));
    f.setText(Field::Page1_txtZipCode2, QStringLiteral("20001"));
    f.setText(Field::Page1_txtZipCode2plus4, QStringLiteral("1234"));
    f.setText(Field::Page1_txtNoDCLocation, QStringLiteral("3"));
    f.setText(Field::Page1_txtName, QStringLiteral("Acme Books"));

    // No mailing address: the business address fills the mailing block.
    {
        // This block uses a 6.35 mm inset and the later one the default surface; textAt compares
        // sheet positions, so the same coordinates serve both.
        RecordingSurface s(600, 6.35);
        ScriptedInteraction ui;
        EXPECT_TRUE(PrintReturnPage1(s, f, ui));
        // Address lines are upper-cased.
        EXPECT_EQ(textAt(s, 18, 72.5), QStringLiteral("100 K ST NW"));
        EXPECT_EQ(textAt(s, 18, 85), QStringLiteral("SUITE 4"));
        EXPECT_EQ(textAt(s, 18, 98.17), QStringLiteral("WASHINGTON"));
        EXPECT_EQ(textAt(s, 92, 98), QStringLiteral("DC"));
        // The ZIP and its four-digit extension print as one run of nine digits: "20001" and "1234"
        // give "200011234".
        EXPECT_EQ(textAt(s, 102.9, 98), QStringLiteral("200011234"));
        // The count of DC locations is right-aligned in four characters, so "3" becomes three
        // spaces and a 3.
        EXPECT_EQ(textAt(s, 162, 178.2), QStringLiteral("   3"));
        const auto name = textStepAt(s, 18, 60);
        ASSERT_TRUE(name);
        EXPECT_EQ(name->font.name, QStringLiteral("Courier New"));
        EXPECT_EQ(name->font.size, 13.5);
        // Neither FEIN nor SSN: no mark at all.
        EXPECT_FALSE(s.texts().contains(QStringLiteral("X")));
        // An empty shown() means the routine asked nothing and reported no error.
        EXPECT_TRUE(ui.shown().empty());
    }

    // A mailing line 1 with an empty line 2 takes the business line 2.
    f.setText(Field::Page1_txtMailingAddress, QStringLiteral("PO Box 7"));
    f.setText(Field::Page1_txtCity, QStringLiteral("Bethesda"));
    f.setText(Field::Page1_txtState, QStringLiteral("MD"));
    f.setText(Field::Page1_txtZipCode1, QStringLiteral("20814"));
    f.setOption(Field::Page1_chkFEIN, true);
    f.setCheck(Field::Page1_chkFinalReturn, 1);
    // The business fields set above are still present, so only the fields with a mailing value are
    // replaced. The mailing ZIP has no extension, so just five digits print.
    RecordingSurface s;
    ScriptedInteraction ui;
    PrintReturnPage1(s, f, ui);
    EXPECT_EQ(textAt(s, 18, 72.5), QStringLiteral("PO BOX 7"));
    EXPECT_EQ(textAt(s, 18, 85), QStringLiteral("SUITE 4"));
    EXPECT_EQ(textAt(s, 18, 98.17), QStringLiteral("BETHESDA"));
    EXPECT_EQ(textAt(s, 92, 98), QStringLiteral("MD"));
    EXPECT_EQ(textAt(s, 102.9, 98), QStringLiteral("20814"));
    // With FEIN chosen, the X sits in the upper box at y 42.3, and the SSN box 4.2 mm lower stays
    // empty.
    EXPECT_EQ(textAt(s, 75.5, 42.3), QStringLiteral("X"));
    EXPECT_EQ(textAt(s, 75.5, 46.5), QString());
    const auto finalMark = textStepAt(s, 30.2, 131.67);
    ASSERT_TRUE(finalMark);
    EXPECT_TRUE(finalMark->font.bold);
}

TEST(PrintFormsTest, BarcodedFormsLandAtTheSamePlaceWhateverThePrintableArea)
{
    // Each row pairs a print routine with its FormPage and the barcode rectangle expected in sheet
    // millimetres: left, top, width, height.
    const struct {
        bool (*print)(PrintSurface&, const ReturnFields&, Interaction&);
        FormPage page;
        QRectF rect;
    } forms[] = {
        {PrintReturnPage1, FormPage::ReturnPage1, {120, 16.7, 75, 12}},
        {PrintReturnPage2, FormPage::ReturnPage2, {121, 17.5, 75, 13}},
        {PrintPaymentVoucher, FormPage::PaymentVoucher, {121, 195.8, 70, 13}},
    };
    for (const auto& form : forms) {
        // Each form is printed with no inset and with a 6.35 mm inset; identical sheet results
        // show that the routines subtract the inset themselves.
        for (double margin : {0.0, 6.35}) {
            RecordingSurface s(600, margin);
            ScriptedInteraction ui;
            ASSERT_TRUE(form.print(s, ReturnFields(), ui));
            const auto barcodes = s.steps(Kind::Barcode);
            ASSERT_EQ(barcodes.size(), 1u);
            const Step& b = barcodes[0];
            // The barcode encodes FormIdNumber for its page and has more than 20 bars.
            EXPECT_EQ(b.text, FormIdNumber(form.page));
            EXPECT_GT(b.bars, 20);
            EXPECT_NEAR(s.sheetX(b.x), form.rect.left(), 1e-9);
            EXPECT_NEAR(s.sheetY(b.y), form.rect.top(), 1e-9);
            EXPECT_NEAR(b.x2 - b.x, form.rect.width(), 1e-9);
            EXPECT_NEAR(b.y2 - b.y, form.rect.height(), 1e-9);
            // The human-readable id is 7 pt, its y within 0.5 mm of the barcode's bottom edge and
            // its middle within 0.5 mm of the barcode's centre. For page 1, for example, that
            // centre is 120 + 75 / 2 = 157.5.
            const auto readable = s.findText(framedFormIdNumber(form.page));
            ASSERT_TRUE(readable);
            EXPECT_EQ(readable->font.size, 7);
            EXPECT_NEAR(s.sheetY(readable->y), form.rect.bottom(), 0.5);
            EXPECT_NEAR((s.sheetX(readable->x) + s.sheetX(readable->x2)) / 2, form.rect.center().x(), 0.5);
            // Every text and bar stays on the sheet.
            for (const Step& step : s.steps())
                EXPECT_TRUE(s.sheetX(step.x) >= 0 && s.sheetX(step.x) < 215.9 && s.sheetY(step.y) > 0 &&
                            s.sheetY(step.y) < 279.4)
                    << step.text.toStdString();
        }
    }
}

TEST(PrintFormsTest, Page2PrintsTheGridAsItStandsAndTheFixedExclusion)
{
    ReturnFields f;
    // Amounts are reformatted: commas go and two decimals are forced. So "9,500.5" prints as "$
    // 9500.50", the number right-aligned in twelve places after the dollar sign.
    f.grdComputationOfPPT.setCell(ComputationRow::Line1, ComputationColumn::A, QStringLiteral("12,000.00"));
    f.grdComputationOfPPT.setCell(ComputationRow::Line1, ComputationColumn::B, QStringLiteral("9,500.5"));
    f.grdComputationOfPPT.setCell(ComputationRow::Line7, ComputationColumn::B, QStringLiteral("1.00"));
    f.grdComputationOfPPT.setCell(ComputationRow::Line17, ComputationColumn::B, QStringLiteral("0"));
    RecordingSurface s;
    ScriptedInteraction ui;
    ASSERT_TRUE(PrintReturnPage2(s, f, ui));
    EXPECT_EQ(textAt(s, 99.17, 43), QStringLiteral("$    12000.00"));
    EXPECT_EQ(textAt(s, 152.5, 43), QStringLiteral("$     9500.50"));
    // An empty line keeps its dollar sign.
    EXPECT_EQ(textAt(s, 152.5, 51.5), QStringLiteral("$            "));
    EXPECT_EQ(textAt(s, 152.5, 182.5), QStringLiteral("$         .00"));
    // Line 5 has no column B, line 6 no column A.
    EXPECT_EQ(textAt(s, 152.5, 76.67), QString());
    EXPECT_EQ(textAt(s, 99.17, 85.17), QString());
    // The exclusion amount is printed bold at a fixed place even though no grid cell was set for
    // it.
    const auto exclusion = textStepAt(s, 160.4, 94);
    ASSERT_TRUE(exclusion);
    EXPECT_EQ(exclusion->text, QStringLiteral(" 225000.00"));
    EXPECT_TRUE(exclusion->font.bold);
    // The rate text and its caption come from the routine itself, since no field was set for them.
    EXPECT_EQ(textAt(s, 165, 115), QStringLiteral("x.0340"));
    EXPECT_EQ(textAt(s, 32.67, 115.17), QStringLiteral("TAX RATE ($3.40 per hundred)"));
}

TEST(PrintFormsTest, Page2SplitsALongTitleOverTwoLines)
{
    // Each case gives the title, the point size expected for the lower line, and the texts
    // expected on the upper line at y 200 and the lower line at y 203.
    const struct {
        const char* title;
        double size;
        const char* upper; // at y 200
        const char* lower; // at y 203
    } cases[] = {
        {"President", 10, "", "President"},
        {"Treasurer12", 8, "", "Treasurer12"},
        {"Chief Owner1", 8, "", "Chief Owner1"},
        {"ManagingPartner", 8, "ManagingPar-", "tner"},
        {"Executive VicePresident", 8, "Executive V-", "icePresident"},
        {"Managing Ed Partner", 8, "Managing Ed ", "Partner"},
        {"Operations Head", 8, "Operations ", "Head"},
    };
    // Titles of up to 12 characters stay whole on the lower line: the 9-letter one at 10 pt, the
    // 11- and 12-character ones at 8 pt. Longer titles break either after a space, keeping words
    // whole, or inside a word after 11 letters with a hyphen, as the last four cases show.
    for (const auto& c : cases) {
        ReturnFields f;
        f.setText(Field::Page2_txtTitle, QLatin1String(c.title));
        RecordingSurface s;
        ScriptedInteraction ui;
        PrintReturnPage2(s, f, ui);
        // An empty expected upper text works because textAt returns an empty string when nothing
        // lies at y 200.
        EXPECT_EQ(textAt(s, 96.33, 200), QLatin1String(c.upper)) << c.title;
        const auto lower = textStepAt(s, 96.33, 203);
        ASSERT_TRUE(lower) << c.title;
        EXPECT_EQ(lower->text, QLatin1String(c.lower)) << c.title;
        EXPECT_EQ(lower->font.size, c.size) << c.title;
    }
}

TEST(PrintFormsTest, VoucherPrintsTheBusinessAddressAndTheAmountPaid)
{
    ReturnFields f;
    // Both addresses are set, but the voucher takes the business one, so the mailing street and
    // ZIP must not appear anywhere.
    f.setText(Field::Page1_txtPrincipalDCBusinessAddress, QStringLiteral("100 K St NW"));
    f.setText(Field::Page1_txtBusinessCity, QStringLiteral("Washington"));
    f.setText(Field::Page1_txtBusinessState, QStringLiteral("DC"));
    f.setText(Field::Page1_txtMailingAddress, QStringLiteral("PO Box 7"));
    f.setText(Field::Page1_txtCity, QStringLiteral("Bethesda"));
    f.setText(Field::Page1_txtZipCode1, QStringLiteral("20814"));
    f.setOption(Field::Page1_chkSSN, true);
    RecordingSurface s;
    ScriptedInteraction ui;
    ASSERT_TRUE(PrintPaymentVoucher(s, f, ui));
    EXPECT_EQ(textAt(s, 14.5, 230), QStringLiteral("100 K ST NW"));
    EXPECT_EQ(textAt(s, 15.5, 247.2), QStringLiteral("WASHINGTON"));
    EXPECT_FALSE(s.texts().contains(QStringLiteral("PO BOX 7")));
    EXPECT_FALSE(s.texts().contains(QStringLiteral("20814")));
    // The business ZIP is empty and nothing falls back to the mailing ZIP.
    EXPECT_EQ(textAt(s, 128.2, 246), QString()); // no business ZIP
    // With SSN chosen, the X sits at (72.8, 212).
    EXPECT_EQ(textAt(s, 72.8, 212), QStringLiteral("X"));
    // The amount paid was never set, yet it still shows its dollar sign followed by twelve spaces.
    EXPECT_EQ(textAt(s, 56.2, 256), QStringLiteral("$            "));
    EXPECT_EQ(textAt(s, 27.63, 110), QStringLiteral("Visit ") + Edition::taxAuthorityWebAddress());
    // Eleven circles are drawn, and the first line recorded is the perforation, dashed with
    // drawWidth 3.
    EXPECT_EQ(s.steps(Kind::Circle).size(), 11u);
    const auto perforation = s.steps(Kind::Line).at(0);
    EXPECT_EQ(perforation.style, PrintSurface::LineStyle::Dash);
    EXPECT_EQ(perforation.drawWidth, 3);
}

TEST(PrintFormsTest, AFailingPrinterEndsThePageWithItsSentence)
{
    // Each routine is paired with the final sentence of its error message, matched exactly,
    // capitals included.
    const struct {
        bool (*print)(PrintSurface&, const ReturnFields&, Interaction&);
        const char* sentence;
    } forms[] = {
        {PrintReturnPage1, "The error occurred while printing Page 1."},
        {PrintReturnPage2, "The error occurred while printing page 2."},
        {PrintPaymentVoucher, "The error occurred while printing the payment voucher."},
    };
    for (const auto& form : forms) {
        RecordingSurface s;
        // Five steps are recorded; drawing calls after them fail and leave no step, so the
        // recorded count must be exactly five.
        s.failAfter(5);
        ScriptedInteraction ui;
        // The routine returns false and shows exactly one message, titled "Print Error".
        EXPECT_FALSE(form.print(s, ReturnFields(), ui));
        EXPECT_EQ(s.steps().size(), 5u);
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Print Error"));
        EXPECT_TRUE(ui.shown()[0].question.text.endsWith(QLatin1String(form.sentence)));
    }
}

TEST(PrintFormsTest, APageImageCarriesTheMarksAtTheirSheetPlaceAndABarcodeThatScans)
{
    // Holds the rendered PNG files and is removed, with them, when it goes out of scope.
    QTemporaryDir dir;
    for (double margin : {0.0, 6.35}) {
        // At 200 dots per inch, a letter sheet of 8.5 by 11 inches is 1700 by 2200 pixels,
        // whatever the inset.
        ImageSurface s(200, margin);
        ScriptedInteraction ui;
        ASSERT_TRUE(PrintReturnPage1(s, ReturnFields(), ui));
        s.endDocument();
        ASSERT_EQ(s.pages().size(), 1u);
        const QImage& page = s.pages()[0];
        EXPECT_EQ(page.size(), QSize(1700, 2200));
        // Converts sheet millimetres to pixels at 200 per inch, truncating; for example, (200,
        // 15.75) becomes pixel (1574, 124).
        const auto pixel = [&](double x, double y) {
            return page.pixelColor(static_cast<int>(x * 200 / 25.4), static_cast<int>(y * 200 / 25.4));
        };
        EXPECT_EQ(pixel(200, 15.75), QColor(Qt::black)); // top right corner mark
        EXPECT_EQ(pixel(13.75, 267), QColor(Qt::black)); // bottom left
        // A point 10 mm to the left on the same row is white, so the black found above is the
        // mark, not a background.
        EXPECT_EQ(pixel(190, 15.75), QColor(Qt::white));
        const QString png = dir.filePath(QStringLiteral("page1.png"));
        ASSERT_TRUE(page.save(png));
        QProcess zbar;
        // With -q, zbarimg prints only the decoded symbols as type:data. The output must name Code
        // 39 and the page 1 form id, and the process gets up to 30 seconds.
        zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png});
        ASSERT_TRUE(zbar.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(),
                  QStringLiteral("CODE-39:") + FormIdNumber(FormPage::ReturnPage1));
    }
}
