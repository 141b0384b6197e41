/*
 * Draws the payment voucher sheet. The instructions fill the top, a dashed perforation line sits
 * at 187.38 mm, and the voucher below carries corner marks, a form barcode, the taxpayer's
 * identification, name, business address and payment amount, and its label table. drawVoucher
 * builds one PageCalibration and hands it to drawInstructions and printFormTexts, so every
 * position is in sheet millimetres through the same calibration. PrintPaymentVoucher runs the
 * whole drawing inside printPage, so a surface failure shows the error naming the payment voucher
 * and returns false.
 */
#include "print/PrintForms.h"

#include "model/ComputationGrid.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"
#include "print/DrawingSteps.h"
#include "print/FieldFormats.h"
#include "print/PageCalibration.h"
#include "print/PrintFailure.h"
#include "print/PrintSurface.h"

#include <array>
#include <vector>

namespace {

// Left edge, in sheet millimetres, of each bulleted line's text and of the unbulleted continuation
// lines under it.
constexpr double TextX = 27.63;

// Built on each call because the year, vendor number, dates and revision come from Edition. The
// year is read once and used in both the title and the form code at the foot of the voucher.
std::vector<FormText> voucherLabels()
{
    const QString year = Edition::programYearText();
    return {
        {15.4, 196, 6, Regular, QStringLiteral("Government of the")},
        {15.4, 198.2, 6, Regular, QStringLiteral("District of Columbia")},
        {42.6, 196, 10, Bold, year},
        {Continue, SameLine, 10, Bold, QStringLiteral(" FP-31P SUB ")},
        {Continue, SameLine, 10, Bold, QStringLiteral("Payment Voucher")},
        {160.2, 216.2, 6, Regular, QStringLiteral("SOFTWARE DEVELOPER USE ONLY")},
        {160.2, 219.6, 12, Regular, QStringLiteral("VENDOR ID # ") + Edition::vendorNumber()},
        {121.2, 218, 7, Regular, QStringLiteral("Tax Year beginning ") + Edition::valuationDate()},
        {121.2, 222.2, 7, Regular, QStringLiteral("and ending ") + Edition::taxYearEnding()},
        {121.2, 226.4, 7, Regular, QStringLiteral("Due Date: ") + Edition::returnDueDate()},
        {14.5, 208.8, 7, Regular, QStringLiteral("Taxpayer Identification Number")},
        {64, SameLine, 7, Regular, QStringLiteral("Mark")},
        {79.3, SameLine, 7, Regular, QStringLiteral("if FEIN")},
        {64, 213, 7, Regular, QStringLiteral("Mark")},
        {79.3, SameLine, 7, Regular, QStringLiteral("if SSN")},
        {14.5, 216.8, 7, Regular, QStringLiteral("Business Name")},
        {14.5, 225.6, 7, Regular, QStringLiteral("Business mailing address 1")},
        {14.5, 233.8, 7, Regular, QStringLiteral("Business mailing address 2")},
        {14.55, 242.6, 7, Regular, QStringLiteral("City")},
        {117, SameLine, 7, Regular, QStringLiteral("State")},
        {128.2, SameLine, 7, Regular, QStringLiteral("Zip Code + 4")},
        {14.5, 255.8, 8, Bold, QStringLiteral("Amount of Payment")},
        {95.8, 253.8, 7, Regular, QStringLiteral("To avoid penalties and interest, your return envelope must")},
        {100, 257, 7, Regular, QStringLiteral("be postmarked no later than the due date of your return.")},
        {90.5, 264, 7.5, Bold, year},
        {Continue, SameLine, 7.5, Bold, QStringLiteral(" FP-31P SUB P1")},
        {45.5, 268.75, 7.5, Bold, Edition::formRevision()},
    };
}

// Draws through the caller's calibration, so the instructions and the voucher below share one set
// of sheet coordinates.
void drawInstructions(PrintSurface& s, const PageCalibration& cal)
{
    const FormText heading[] = {
        {46.13, 5.83, 12, Regular, Edition::programYearText()},
        {58.67, SameLine, 12, Regular, QStringLiteral("FP-31P SUB")},
        {58.67, NextLine, 12, Regular, QStringLiteral("Personal Property Tax Return")},
        {58.67, NextLine, 12, Regular, QStringLiteral("Payment Voucher")},
        {15.5, 19.33, 14, Regular, QStringLiteral("Instructions")},
        {15.5, 26.75, 12, Regular,
         QStringLiteral("The FP-31P Payment Voucher is used to make any payment due on your FP-31 return.")},
    };
    printFormTexts(s, cal, heading);

    // The steps; the first nine carry a bullet.
    const struct {
        // Sheet millimetres. The steps are 5 mm apart, from 32 to 87.
        double y;
        // Latin-1 literal, converted when printed.
        const char* text;
    } steps[] = {
        {32, "Enter your federal employer identification number (FEIN) or your social security number (SSN)"},
        {37, "Mark an \"X\" in the oval for the identification number you entered."},
        {42, "Enter your business name and mailing address."},
        {47, "Enter the amount you are paying by check or money order (do not send cash)"},
        {52, "Make check or money order payable to the DC Treasurer."},
        {57, "Write your FEIN/SSN, FP-31 and tax year on your check or money order."},
        {62, "Enter your name and address on your payment"},
        {67, "Staple your payment to the FP-31P payment voucher."},
        {72, "Mail the FP-31P payment voucher with the FP-31 return to the"},
        {77, "Office of Tax and Revenue"},
        {82, "PO Box 96183"},
        {87, "Washington, DC 20090-6183"},
    };
    // Every step and note line below uses this 12-point label font.
    s.setFont(LabelFont, 12);
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Indexes 0 to 8 get a bullet. Indexes 9 to 11 are the address lines that finish step 9's
        // "Mail ... to the", so they line up at TextX without one.
        if (i < 9)
            printBullet(s, cal, steps[i].y);
        printAt(s, cal, TextX, steps[i].y, QString::fromLatin1(steps[i].text));
    }
    printAt(s, cal, 15.5, 92, QStringLiteral("Do not attach this voucher to your return."));

    printAt(s, cal, 15.5, 100, QStringLiteral("Notes:"));
    printBullet(s, cal, 105);
    // The false argument leaves the print position after this text, so the bold clause continues
    // the same line. Bold is turned off right after, so the following lines print regular.
    printAt(s, cal, TextX, 105, QStringLiteral("If your liability exceeds $5,000 for any period, "), false);
    s.setBold(true);
    s.print(QStringLiteral("you must pay electronically."));
    s.setBold(false);
    // Second line of the first note, with no bullet, ending in the authority's web address from
    // Edition.
    printAt(s, cal, TextX, 110, QStringLiteral("Visit ") + Edition::taxAuthorityWebAddress());
    printBullet(s, cal, 119);
    printAt(s, cal, TextX, 119,
            QStringLiteral("For electronic filers, in order to comply with new banking rules, you will be asked the"));
    printAt(s, cal, TextX, 124,
            QStringLiteral("question \"Will the funds for this payment come from an account outside of the United"));
    printAt(s, cal, TextX, 129,
            QStringLiteral("States?\". If the answer is yes, you will be required to pay by money order (US dollars)"));
    printAt(s, cal, TextX, 134,
            QStringLiteral("or credit card.  Please notify this agency if your response changes in the future."));
    // Caption about 14 mm above the perforation rule drawn next.
    printAt(s, cal, 51.5, 173.63, QStringLiteral("Detach at perforation before mailing"));

    // The rule runs across the sheet from x 0 to 215.75 mm at width 3 in drawRule's units. The
    // style is set back to solid afterwards, so any later line draws solid.
    s.setDrawStyle(PrintSurface::LineStyle::Dash);
    drawRule(s, cal, 0, 187.38, 215.75, 187.38, 3);
    s.setDrawStyle(PrintSurface::LineStyle::Solid);
}

void drawVoucher(PrintSurface& s, const ReturnFields& f)
{
    // The only calibration on this sheet. The data, the instructions and the labels are all placed
    // through it.
    const PageCalibration cal(s);
    // Six bars, each given by two corners in sheet millimetres, paired into marks. Two sit at the
    // top right near (204, 194), two at the bottom left near (13, 268) and two at the bottom right
    // near (204, 267).
    static constexpr std::array<BarCorners, 6> marks{{{197.6, 194.2, 204.1, 195.7},
                                                      {202.6, 194.2, 204.1, 200.7},
                                                      {12.8, 268.5, 19.2, 267},
                                                      {14.3, 268.5, 12.8, 262},
                                                      {204.4, 266, 197.8, 267.5},
                                                      {202.6, 267.5, 204.4, 261}}};
    drawCornerMarks(s, cal, marks);
    // Barcode for FormPage::PaymentVoucher, placed at 121, 195.8 mm, beside the voucher title at
    // 196.
    printFormBarcode(s, cal, FormPage::PaymentVoucher, 121, 195.8, 70, 13);

    // Every field value below prints in the 12-point data font.
    s.setFont(DataFont, 12);
    // The identification number is printed as maskedAsDisplayed returns it, under the label at
    // 208.8.
    printAt(s, cal, 15.5, 213, maskedAsDisplayed(f.text(Field::Page1_TaxpayerIDNo)));
    // Each mark prints only when its own option is set. With neither set, nothing is marked. With
    // both set, both are marked.
    if (f.option(Field::Page1_chkFEIN))
        printCheckMark(s, cal, 72.8, 207.2, true);
    if (f.option(Field::Page1_chkSSN))
        printCheckMark(s, cal, 72.8, 212, true);
    // The voucher prints the business address fields in capitals, while page 1 prefers the mailing
    // ones.
    printAt(s, cal, 15.5, 221.2, capitals(f.text(Field::Page1_txtName)));
    printAt(s, cal, 14.5, 230, capitals(f.text(Field::Page1_txtPrincipalDCBusinessAddress)));
    printAt(s, cal, 15.5, 238.2, capitals(f.text(Field::Page1_txtBusinessAddress2)));
    printAt(s, cal, 15.5, 247.2, capitals(f.text(Field::Page1_txtBusinessCity)));
    printAt(s, cal, 117, 246, capitals(f.text(Field::Page1_txtBusinessState)));
    // These are the business zip fields (ZipCode2). The pair is printed only when at least one
    // part is non-empty, so an empty zip and an empty plus-4 print nothing.
    const QString& zip = f.text(Field::Page1_txtZipCode2);
    const QString& plus4 = f.text(Field::Page1_txtZipCode2plus4);
    if (!zip.isEmpty() || !plus4.isEmpty())
        printAt(s, cal, 128.2, 246, zipPlus4(zip, plus4));
    printAt(s, cal, 56.2, 256,
            dollarsAndCents(f.grdComputationOfPPT.cell(ComputationRow::Line15, ComputationColumn::B).toString()));

    // The instructions and the label table are drawn after the data, each with the same
    // calibration.
    drawInstructions(s, cal);
    const std::vector<FormText> labels = voucherLabels();
    printFormTexts(s, cal, labels);
}

} // namespace

// True only when the whole voucher was drawn.
bool PrintPaymentVoucher(PrintSurface& surface, const ReturnFields& fields, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing the payment voucher."),
                     [&] { drawVoucher(surface, fields); });
}
