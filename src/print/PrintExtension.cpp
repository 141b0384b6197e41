/*
 * Prints the two pages of the personal property tax extension form. The worksheet page has a lower
 * stub, set off by the perforation rule, that carries the form barcode and corner marks. The
 * instructions page carries the signature and preparer block. Each page routine takes a fresh
 * calibration from the surface, prints field values in the data font at fixed sheet positions, and
 * then prints the static label table, rules and marks. The public entry points pass each routine
 * to printPage as a callback, with a shared failure sentence, and return printPage's result.
 */
#include "print/PrintForms.h"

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

// Both entry points pass this same sentence to printPage.
const QString FailureSentence = QStringLiteral("The error occurred while printing extensions.");
// The point size of every field value printed on either page.
constexpr double DataSize = 12;
const QChar Quote = QLatin1Char('"');

// A run of `count` periods, used as the leader after a worksheet label so that it reaches towards
// the amount column.
QString dots(int count)
{
    return QString(count, QLatin1Char('.'));
}

const std::vector<FormText>& worksheetTexts()
{
    // Built once, on the first call, so the edition texts inside it are read only then. SameLine
    // entries share the line of the entry before, so a number such as "1." and its label sit on
    // one line. A Continue x, as after the bold "(Note: ", starts where the previous text ended,
    // which lets the style change in mid-line.
    static const std::vector<FormText> texts = {
        {86.67, 12.6, 12, Regular, QStringLiteral("Form FP-129A")},
        {43.2, 17.67, 12, Regular, QStringLiteral("Extension of Time to File a DC Personal Property Tax Return")},
        {90, 23, 12, Regular, QStringLiteral("Worksheet")},
        {15, 37.5, 11, Regular, QStringLiteral("1.")},
        {27.6, SameLine, 11, Regular,
         QStringLiteral("Estimated taxable remaining cost (current value) of tangible personal property as of")},
        {27.6, 42.6, 11, Regular, Edition::valuationDate() + QLatin1Char(' ') + dots(88)},
        {15, 52.83, 11, Regular, QStringLiteral("2.")},
        {27.6, SameLine, 11, Regular,
         QStringLiteral("Tax Rate (") + Edition::ratePerHundredText() + QStringLiteral(" per hundred)") + dots(89)},
        {15, 63, 11, Regular, QStringLiteral("3. ")},
        {27.6, SameLine, 11, Regular, QStringLiteral("Balance due (Multiply Line 1 amount by Line 2 rate)") + dots(37)},
        {27.6, 67.83, 11, Regular,
         QStringLiteral("Payment of the entire balance due must be submitted with this form, otherwise, your "
                        "extension")},
        {27.6, 73.83, 11, Regular, QStringLiteral("request will be denied.")},
        {27.6, 78.2, 11, Bold, QStringLiteral("(Note: ")},
        {Continue, SameLine, 11, Regular,
         QStringLiteral("A failure to pay penalty and interest amount will be added to any tax due and")},
        {27.6, 83.17, 11, Regular, QStringLiteral("not paid with this extension request)")},
        {15, 93.2, 11, Regular, QStringLiteral("4. ")},
        {27.6, SameLine, 11, Regular, QStringLiteral("Enter the amount from Line 3 onto the FP-129A form")},
        {15, 103.5, 11, Bold,
         QStringLiteral("Detach and submit the FP-129A form with your payment in full of any tax due as shown on "
                        "Line 3.")},
        {75.8, 176, 11, Bold | Italic, QStringLiteral("Detach at perforation before mailing")},
        {14.83, 194.5, 6, Regular, QStringLiteral("Government of the")},
        {14.83, 196.6, 6, Regular, QStringLiteral("District of Columbia")},
        // The title's first line carries the year; its two other lines follow
        // at 199.4 and 203.83.
        {39.8, 195, 11, Bold, Edition::programYearText()},
        {52, SameLine, 11, Bold, QStringLiteral("FP-129A SUB Extension of Time")},
        {52, 199.4, 11, Bold, QStringLiteral("to File a DC Personal Property")},
        {52, 203.83, 11, Bold, QStringLiteral("Tax Return")},
        {14.83, 216.17, 7, Regular, QStringLiteral("Taxpayer Identification Number")},
        {68.83, 216.17, 7, Regular, QStringLiteral("Mark")},
        {86, SameLine, 7, Regular, QStringLiteral("if FEIN")},
        {68.83, 220.5, 7, Regular, QStringLiteral("Mark")},
        {86, SameLine, 7, Regular, QStringLiteral("if SSN")},
        {100.5, 216.17, 7, Regular, QStringLiteral("Tax Year beginning ") + Edition::valuationDate()},
        {100.5, 220.6, 7, Regular, QStringLiteral("and ending ") + Edition::taxYearEnding()},
        {100.5, 224.67, 7, Regular, QStringLiteral("Due Date: ") + Edition::returnDueDate()},
        {148, 213.17, 6, Regular, QStringLiteral("SOFTWARE DEVELOPER USE ONLY")},
        {148, NextLine, 12, Regular, QStringLiteral("VENDOR ID # ") + Edition::vendorNumber()},
        {14.83, 224.5, 6, Regular, QStringLiteral("Business Name")},
        {14.83, 233.17, 6, Regular, QStringLiteral("Business mailing address line 1")},
        {14.83, 241.6, 6, Regular, QStringLiteral("Business mailing address line 2")},
        {14.83, 250, 6, Regular, QStringLiteral("City")},
        {89.5, 250, 6, Regular, QStringLiteral("State")},
        {100.5, 250, 6, Regular, QStringLiteral("Zipcode + 4")},
        {14.83, 258.33, 8, Bold,
         QStringLiteral("Request for a 3-month extension until ") + Edition::extendedDueDate() + QLatin1Char('.')},
        {105.5, 258.33, 8, Bold, QStringLiteral("Amount submitted with this form")},
        {86, 266.4, 8, Regular, Edition::programYearText() + QStringLiteral(" FP-129A SUB")},
        {41.83, 266.4, 8, Regular, Edition::extensionRevision()},
    };
    return texts;
}

// The stub's corner marks: each pair of bars forms an L at the top right, bottom left and bottom
// right. A bar's two corners may come in either order, because the painter surface normalises the
// rectangle.
constexpr std::array<BarCorners, 6> WorksheetCornerMarks = {{
    {203.3, 193, 196.8, 194.5},
    {203.3, 193, 201.5, 199.5},
    {12.5, 260.6, 14, 267.1},
    {19, 267.1, 12.5, 265.6},
    {203.3, 266.8, 196.8, 265.5},
    {201.5, 266.8, 203.3, 260.2},
}};

// An amount of the worksheet in whole dollars with its cents printed apart.
void printWholeDollars(PrintSurface& s, const PageCalibration& cal, double x, double centsX, double y,
                       const QString& cell)
{
    // The data font is set here, so the amount prints in it whatever font was current. The field
    // is ten characters wide: a cell of 1234.56 rounds to "$     1235". The bold ".00" is then
    // printed at centsX in every case.
    s.setFont(DataFont, DataSize);
    printAt(s, cal, x, y, wholeDollars(cell));
    s.setBold(true);
    printAt(s, cal, centsX, y, QStringLiteral(".00"));
    // Bold is turned off so that the following data text prints regular.
    s.setBold(false);
}

// Draws the worksheet page: marks and barcode first, then the data fields and amounts, then the
// label table, then the perforation and the tax rate.
void drawWorksheet(PrintSurface& s, const ReturnFields& f)
{
    // Calibration is read for each page from the surface in use, so sheet positions land in the
    // same place on every device.
    const PageCalibration cal(s);
    drawCornerMarks(s, cal, WorksheetCornerMarks);
    // The barcode fills a 75 by 13 mm box at the stub's top right, starting at sheet (118.8, 195).
    printFormBarcode(s, cal, FormPage::Extension, 118.8, 195, 75, 13);

    s.setFont(DataFont, DataSize);
    printAt(s, cal, 15.2, 220, maskedAsDisplayed(f.text(Field::Extension_TaxpayerIDNo)));
    // FEIN takes precedence: SSN is marked only when FEIN is not, so at most one X prints.
    // printCheckMark still moves to each position when it prints nothing.
    const bool fein = f.option(Field::Extension_chkFEIN);
    printCheckMark(s, cal, 79, 216.33, fein);
    printCheckMark(s, cal, 79, 220.8, !fein && f.option(Field::Extension_chkSSN));
    printAt(s, cal, 14.83, 228.83, capitals(f.text(Field::Extension_txtName)));
    printAt(s, cal, 15, 237.67, capitals(f.text(Field::Extension_txtPrincipalDCBusinessAddress)));
    printAt(s, cal, 15.2, 246.17, capitals(f.text(Field::Extension_txtBusinessAddress2)));
    printAt(s, cal, 15, 254.83, capitals(f.text(Field::Extension_txtBusinessCity)));
    printAt(s, cal, 87.33, 254.83, capitals(f.text(Field::Extension_txtBusinessState)));
    const QString& zip = f.text(Field::Extension_txtZipCode2);
    const QString& plus4 = f.text(Field::Extension_txtZipCode2plus4);
    // The ZIP field prints only when either part has text; an empty pair leaves the position
    // blank.
    if (!zip.isEmpty() || !plus4.isEmpty())
        printAt(s, cal, 98.5, 254.83, zipPlus4(zip, plus4));

    using namespace EstimatedCostCells;
    const QString line1 = f.grdEstimatedCost.cell(Line1Row, AmountColumn).toString();
    const QString line3 = f.grdEstimatedCost.cell(Line3Row, AmountColumn).toString();
    printWholeDollars(s, cal, 157.8, 187.2, 42, line1);
    printWholeDollars(s, cal, 157.8, 187.2, 62.83, line3);
    printWholeDollars(s, cal, 152.17, 177, 258.5, line3);

    printFormTexts(s, cal, worksheetTexts());

    // The dash-dot-dot rule across the full sheet width at y 182 is the perforation between
    // worksheet and stub. The style is reset to solid so that later rules are unaffected.
    s.setDrawStyle(PrintSurface::LineStyle::DashDotDot);
    drawRule(s, cal, 1, 182, 215, 182);
    s.setDrawStyle(PrintSurface::LineStyle::Solid);

    // printFormTexts leaves the label font current, so the data font is set again before the rate.
    s.setFont(DataFont, DataSize, true);
    printAt(s, cal, 179.17, 52.83, QLatin1Char('x') + Edition::taxRateText());
}

const std::vector<FormText>& instructionTexts()
{
    // Built once, on the first call, so the edition texts (office name, box, city line, web
    // address, year) are read only then. In the Notes, Continue entries switch between regular and
    // bold in mid-line.
    static const std::vector<FormText> texts = {
        {82.75, 20.5, 14, Regular, QStringLiteral("Instructions")},
        {82.75, 26.25, 12, Regular, QStringLiteral("Form FP-129A")},
        {38.7, 31.25, 12, Regular, QStringLiteral("Extension of Time to File a DC Personal Property Tax Return")},
        {10.6, 37.5, 12, Regular,
         QStringLiteral("A 3-month extension of time to file will be granted if you properly complete and timely "
                        "file this FP-129A")},
        {10.6, 42.5, 12, Regular,
         QStringLiteral("form together with full payment of any tax due. If you are granted an extension of time "
                        "to file, you must")},
        {10.6, 47.5, 12, Regular,
         QStringLiteral("attach a copy of this form FP-129A when you actually file your personal property tax "
                        "return or report.")},
        {10.6, 52.5, 12, Regular,
         QStringLiteral("The request for an extension of time to file must be submitted no later than the due date "
                        "of the return or")},
        {10.6, 57.5, 12, Regular, QStringLiteral("report.")},
        // Each of the first eight steps follows a large dot.
        {10.6, 57, 30, Regular, QStringLiteral(".")},
        {23, 62.5, 11, Regular,
         QStringLiteral("Enter your federal employer identification number (FEIN) or your social security number "
                        "(SSN)")},
        {10.6, 62, 30, Regular, QStringLiteral(".")},
        {23, 67.5, 11, Regular, QStringLiteral("Fill in the oval for the identification number you entered.")},
        {10.6, 67, 30, Regular, QStringLiteral(".")},
        {23, 72.5, 11, Regular, QStringLiteral("Enter your business name and mailing address.")},
        {10.6, 72, 30, Regular, QStringLiteral(".")},
        {23, 77.5, 11, Regular,
         QStringLiteral("Enter the amount you are paying by check or money order (do not send cash)")},
        {10.6, 77, 30, Regular, QStringLiteral(".")},
        {23, 82.5, 11, Regular, QStringLiteral("Make check or money order payable to the DC Treasurer.")},
        {10.6, 82, 30, Regular, QStringLiteral(".")},
        {23, 87.5, 11, Regular, QStringLiteral("Write your FEIN or SSN and tax year on your check or money order.")},
        {10.6, 87, 30, Regular, QStringLiteral(".")},
        {23, 92.5, 11, Regular, QStringLiteral("Staple your payment to the FP-129A form.")},
        {10.6, 92, 30, Regular, QStringLiteral(".")},
        {23, 97.5, 11, Regular, QStringLiteral("Mail the FP-129A form to the:")},
        {23, 102.5, 11, Regular, Edition::taxOfficeName()},
        {23, 107.5, 11, Regular, Edition::extensionPostOfficeBox()},
        {23, 112.5, 11, Regular, Edition::extensionCityStateZip()},
        {23, 122.5, 11, Regular, QStringLiteral("Be sure to sign and date this form.")},
        {15.5, 130, 11, Regular, QStringLiteral("Notes:")},
        {27.63, 135, 11, Regular, QStringLiteral("If your liability exceeds $5,000 for any period, ")},
        {Continue, SameLine, 11, Bold, QStringLiteral("you must pay electronically.")},
        {27.63, 140, 11, Regular, QStringLiteral("Visit ") + Edition::taxAuthorityWebAddress()},
        {27.63, 145, 11, Bold, QStringLiteral("For electronic filers")},
        {Continue, SameLine, 11, Regular,
         QStringLiteral(", in order to comply with new banking rules, you will be asked the")},
        {27.63, 150, 11, Regular,
         QStringLiteral("question") + Quote +
             QStringLiteral(" Will the funds for this payment come from an account outside of the United")},
        {27.63, 155, 11, Regular,
         QStringLiteral("States?") + Quote +
             QStringLiteral(". If the answer is yes, you will be required to pay by money order (US dollars)")},
        {27.63, 160, 11, Regular,
         QStringLiteral("or credit card.  Please notify this agency if your response changes in the future.")},
        {24, 188.25, 9, Regular,
         QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best of my "
                        "knowledge, it is correct.")},
        {24, 191.75, 9, Regular,
         QStringLiteral("Declaration of paid preparer is based on all the information available to the preparer.")},
        {16.75, 201, 8, Bold, QStringLiteral("PLEASE")},
        {18.25, 207.75, 8, Bold, QStringLiteral("SIGN")},
        {18.25, 214.5, 8, Bold, QStringLiteral("HERE")},
        {19.5, 235.25, 8, Bold, QStringLiteral("PAID")},
        {15.75, 242, 8, Bold, QStringLiteral("PREPARER")},
        {19.5, 248.5, 8, Bold, QStringLiteral("ONLY")},
        {36.25, 205, 8, Regular, QStringLiteral("Print name")},
        {116.83, 205, 8, Regular, QStringLiteral("Date")},
        {145, 208.8, 8, Regular, QStringLiteral("Telephone Number of Person to Contact")},
        {36.25, 213.75, 8, Regular, QStringLiteral("Taxpayer's signature")},
        {36.25, 218, 8, Regular, QStringLiteral("Mark if")},
        {56, 218, 8, Regular, QStringLiteral("you are granting the preparer power of attorney authority.")},
        {36.25, 230.5, 8, Regular, QStringLiteral("Preparer's signature (If other than taxpayer)")},
        {116.83, 230.5, 8, Regular, QStringLiteral("Date")},
        {145.5, 220.2, 8, Regular, QStringLiteral("Preparer's PTIN")},
        {36.25, 238.6, 7, Regular, QStringLiteral("Firm name")},
        {145.5, 233, 8, Regular, QStringLiteral("Preparer's Telephone Number")},
        {36.25, 246.67, 7, Regular, QStringLiteral("Firm address")},
        {72.8, 251.83, 7, Bold, QStringLiteral("Make check or money order payable to the DC Treasurer.")},
        {60.6, 254.67, 7, Bold,
         QStringLiteral("Include your FEIN or SSN, ") + Quote + QStringLiteral("FP-129A") + Quote +
             QStringLiteral(" and the tax year ") + Edition::programYearText() + QStringLiteral(" on your payment.")},
        {47, 257.83, 7, Bold,
         QStringLiteral("Mail this form and payment to: ") + Edition::taxOfficeName() + QStringLiteral(", ") +
             Edition::extensionPostOfficeBox() + QStringLiteral(", ") + Edition::extensionCityStateZip() +
             QLatin1Char('.')},
        {101.33, 263.67, 7, Regular, Edition::programYearText() + QStringLiteral(" FP-129A SUB")},
        {30.5, 263.8, 7, Regular, Edition::extensionRevision()},
    };
    return texts;
}

// The two endpoints of one straight rule, in sheet millimetres.
struct Rule {
    double x1, y1, x2, y2;
};
// Every rule here is horizontal and drawn at drawRule's default width of 10/600 inch.
constexpr std::array<Rule, 6> InstructionRules = {{
    {16.25, 187, 204, 187},  // the declaration's top
    {36, 204, 105, 204},     // print name
    {36, 212.8, 105, 212.8}, // taxpayer's signature
    {36, 229.5, 105, 229.5}, // preparer's signature
    {53, 242, 140, 242},     // firm name
    {53, 251, 140, 251},     // firm address
}};

// Draws the instructions page: the signature block's field values first, then the labels, then the
// bullets for the two Notes lines and the rules.
void drawInstructions(PrintSurface& s, const ReturnFields& f)
{
    const PageCalibration cal(s);
    s.setFont(DataFont, DataSize);
    printAt(s, cal, 36, 200, capitals(f.text(Field::Extension_txtPrintName)));
    // printedDate keeps characters 0–1, 3–4 and 6–9 of the masked text. It gives nothing when the
    // mask is unfilled or shorter than ten characters.
    printAt(s, cal, 117, 200, printedDate(f.text(Field::Extension_mskOwnerDate)));
    // printedTelephone gives the ten digits without separators, or nothing for an unfilled mask.
    printAt(s, cal, 145, 211.8, printedTelephone(f.text(Field::Extension_mskDayTimePhone)));
    // The power-of-attorney box is read with check(); any nonzero value prints the X.
    printCheckMark(s, cal, 49, 217.5, f.check(Field::Extension_chkPowerOfAttorney) != 0);
    printAt(s, cal, 117.2, 225, printedDate(f.text(Field::Extension_mskPreparerDate)));
    printAt(s, cal, 145, 225, capitals(f.text(Field::Extension_txtPreparerPTIN)));
    printAt(s, cal, 145, 237.17, printedTelephone(f.text(Field::Extension_mskDayTimePhonePreparer)));
    printAt(s, cal, 53.33, 237.33, capitals(f.text(Field::Extension_txtFirmName)));
    printAt(s, cal, 53.33, 245.67, capitals(f.text(Field::Extension_txtAddress)));

    printFormTexts(s, cal, instructionTexts());
    // The 11 pt label font is made current so that the bullets centre on the Notes' 11 pt lines,
    // whose tops are at 135 and 145.
    s.setFont(LabelFont, 11);
    printBullet(s, cal, 135);
    printBullet(s, cal, 145);
    for (const Rule& r : InstructionRules)
        drawRule(s, cal, r.x1, r.y1, r.x2, r.y2);
}

} // namespace

// Runs the worksheet drawing inside printPage and returns whatever printPage reports.
bool PrintExtensionWorksheet(PrintSurface& surface, const ReturnFields& fields, Interaction& ui)
{
    return printPage(ui, FailureSentence, [&] { drawWorksheet(surface, fields); });
}

// Runs the instructions drawing inside printPage with the same failure sentence as the worksheet.
bool PrintExtensionInstructions(PrintSurface& surface, const ReturnFields& fields, Interaction& ui)
{
    return printPage(ui, FailureSentence, [&] { drawInstructions(surface, fields); });
}
