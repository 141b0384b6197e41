/*
 * Draws page 2 of the return onto a PrintSurface. drawPage2 works in design-page coordinates and
 * passes each one, with a PageCalibration built from the surface, to the drawing helpers. It draws
 * the corner marks and barcode first, then the taxpayer's name and number, the amount grid line by
 * line, the edition's exclusion and tax rate, the check marks and the signer and preparer fields.
 * After those come the fixed label table from labels(), the revision line and, last, the signature
 * rules. printTitle fits the signer's title into its box, and PrintReturnPage2, the file's one
 * exported function, runs drawPage2 through printPage.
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

std::vector<FormText> labels()
{
    // Read once and used in two entries: the payment sentence and the form line at the page's
    // foot.
    const QString year = Edition::programYearText();
    const QString fromA = QStringLiteral("(from Schedule A)");
    const QString seeInstructions = QStringLiteral("(See instructions)");
    return {
        {17.5, 18.8, 6, Regular, QStringLiteral("Business name ")},
        {17.5, 27, 8, Regular, QStringLiteral("FEIN or SSN")},
        {90.2, 33.5, 6, Bold, QStringLiteral("Column A - Original Cost")},
        {150.33, 33.5, 6, Bold, QStringLiteral("Column B - Remaining Cost (Current Value)")},
        {90.2, 38, 6, Regular, QStringLiteral("Dollars (Round cents to the nearest dollar)")},
        {151.2, SameLine, 6, Regular, QStringLiteral("Dollars (Round cents to the nearest dollar)")},
        {17.5, 44.17, 7, Regular, QStringLiteral("1. Books, DVDs and other reference material ")},
        {Continue, SameLine, 7, Regular, fromA},
        {17.5, 52.67, 7, Regular, QStringLiteral("2. Furniture, fixtures, machinery and equipment ")},
        {Continue, SameLine, 7, Regular, fromA},
        {17.5, 61, 7.5, Regular, QStringLiteral("3. Unregistered motor vehicles, unregistered trailers and other")},
        {20.17, 65.33, 7.5, Regular, QStringLiteral("tangible personal property ")},
        {Continue, SameLine, 7.5, Regular, fromA},
        {17.5, 69.4, 7.5, Regular, QStringLiteral("4. Supplies (from Schedule B)")},
        {17.5, 77.83, 7.5, Regular, QStringLiteral("5. Total original cost of tangible personal property")},
        {20.17, 82, 7.5, Regular, QStringLiteral("(Add Lines 1 through 4, Column A)")},
        {17.5, 86.33, 7.5, Regular, QStringLiteral("6. Remaining cost (Current Value) of personal property")},
        {20.17, 90.8, 7.5, Regular, QStringLiteral("(Add Lines 1 through 4, Column B)")},
        {17.5, 94.83, 7.5, Regular, QStringLiteral("7. Deduct:  Exclusion")},
        {17.5, 103.33, 7.5, Regular, QStringLiteral("8. Taxable remaining cost (Current Value) of personal property ")},
        {20.17, 107.67, 7.5, Regular, QStringLiteral("(Line 6 minus Line 7.")},
        {Continue, SameLine, 7.5, Bold, QStringLiteral("  If Line 7 is equal to or greater than Line 6,")},
        {20.17, 112, 7.5, Bold, QStringLiteral("make no more entries, sign below and mail)")},
        {17.5, 120.2, 7.5, Regular, QStringLiteral("9. ")},
        {Continue, SameLine, 7.5, Regular, QStringLiteral("TAX ")},
        {Continue, SameLine, 7.5, Regular,
         QStringLiteral("(Line 8 amount multiplied by ") + Edition::taxRateText() + QStringLiteral(" tax rate)")},
        {17.5, 128.67, 7.5, Regular,
         QStringLiteral("10. Tax paid (if any) with FP-129A. Request for Extension of Time to File")},
        {17.5, 137.17, 7.5, Regular, QStringLiteral("11. Balance due ")},
        {Continue, SameLine, 7.5, Regular, QStringLiteral("(Line 9 minus Line 10)")},
        {17.5, 145.6, 7.5, Regular, QStringLiteral("12. Penalties ")},
        {Continue, SameLine, 7.5, Regular, seeInstructions},
        {17.5, 149.83, 7.5, Regular, QStringLiteral("13. Interest ")},
        {Continue, SameLine, 7.5, Regular, seeInstructions},
        {17.5, 158.33, 7.5, Regular, QStringLiteral("14. Total - Balance due, Penalties and Interest")},
        {Continue, SameLine, 7.5, Regular, QStringLiteral(" (Add Lines 11, 12 and 13)")},
        {17.5, 166.8, 7.5, Regular, QStringLiteral("15. Amount paid with this return")},
        {17.5, 175, 7.5, Regular, QStringLiteral("16. Unpaid balance ")},
        {Continue, SameLine, 7.5, Regular, QStringLiteral("(If any)")},
        {17.5, 183.5, 7.5, Regular, QStringLiteral("17. Overpayment ")},
        {Continue, SameLine, 7.5, Regular, QStringLiteral("(If any)")},
        {21.6, 188.17, 6.5, Regular, QStringLiteral("Will this refund go to an account outside of the U.S.?")},
        {83.67, SameLine, 6.5, Regular, QStringLiteral("Yes")},
        {98.33, SameLine, 6.5, Regular, QStringLiteral("No  See instructions")},
        {36, 192.33, 7.5, Regular,
         QStringLiteral("Under penalties of law, I declare that I have examined this return and, to the best of my "
                        "knowledge, it is")},
        {36, 195.33, 7.5, Regular,
         QStringLiteral(
             "correct. Declaration of paid preparer is based on the information available to the preparer.")},
        {17.67, 200.33, 8, Bold, QStringLiteral("PLEASE")},
        {20, 204, 8, Bold, QStringLiteral("SIGN")},
        {19.5, 207.33, 8, Bold, QStringLiteral("HERE")},
        {21.6, 234.6, 8, Bold, QStringLiteral("PAID")},
        {17.17, 238, 8, Bold, QStringLiteral("PREPARER")},
        {21.2, 241.4, 8, Bold, QStringLiteral("ONLY")},
        {152.5, 213, 6, Regular, QStringLiteral("Telephone Number of Person to Contact")},
        {33.6, 209.33, 6, Regular, QStringLiteral("Officer's or owner's signature")},
        {96.4, SameLine, 6, Regular, QStringLiteral("Title")},
        {126.67, SameLine, 6, Regular, QStringLiteral("Date")},
        {152.5, 224.83, 6, Regular, QStringLiteral("Preparer's PTIN")},
        {33.6, 221.83, 6, Regular, QStringLiteral("Preparer's signature (If other than taxpayer) ")},
        {126.67, SameLine, 6, Regular, QStringLiteral("Date")},
        {152.5, 237.33, 6, Regular, QStringLiteral("Preparer's Telephone Number")},
        {32.5, 230.33, 6, Regular, QStringLiteral("Firm Name")},
        {32.5, 242.5, 6, Regular, QStringLiteral("Firm Address")},
        {29.83, 249, 6, Bold,
         QStringLiteral("Make check or money order payable to the DC Treasurer. Include your FEIN or SSN, "
                        "\"FP-31\" and tax year ") +
             year + QStringLiteral(" on your payment.")},
        {29.83, 252, 6, Bold, QStringLiteral("Mail this return and ")},
        {Continue, SameLine, 6, Bold, QStringLiteral("payment voucher FP-31P with payment")},
        {Continue, SameLine, 6, Bold,
         QStringLiteral(" to: Office of Tax and Revenue, PO Box 96183, Washington, DC 20090-6183.")},
        {29.83, 255, 6, Bold,
         QStringLiteral("If this return does not require a payment, mail the return to: Office of Tax and Revenue, "
                        "PO Box 96144, Washington, DC 20090-6144.")},
        {80.5, 259.67, 7, Bold, year},
        {Continue, SameLine, 7, Bold, QStringLiteral(" FP-31P SUB P2")},
    };
}

// The signer's title: one line while it fits, else two lines in 8 pt,
// broken at a space in place 11 or 12 or hyphenated after place 11.
void printTitle(PrintSurface& s, const PageCalibration& cal, const QString& title)
{
    // Worked case: "Vice President" has 14 characters and no space at index 10 or 11, so it prints
    // as "Vice Presid-" at y 200 and "ent" at y 203. "Owner", with 5 characters, prints once at 10
    // pt on y 203.
    const qsizetype n = title.size();
    if (n < 11) {
        s.setFontSize(10);
        printAt(s, cal, 96.33, 203, title);
        return;
    }
    s.setFontSize(8);
    // Eleven or twelve characters still fit one line at 8 pt, so left(12) is the whole title here.
    // From 13 characters on, indexes 10 and 11 both exist, and the checks below rely on that.
    if (n <= 12) {
        printAt(s, cal, 96.33, 203, title.left(12));
        return;
    }
    QString first;
    QString second;
    // When the space falls at index 10, the first line keeps it at its end and the second line
    // starts after it.
    if (title[10] == QLatin1Char(' ')) {
        first = title.left(11);
        // mid(11, 23) caps the second line at 23 characters, so only the first 34 characters of a
        // longer title are printed.
        second = title.mid(11, 23);
    } else if (title[11] == QLatin1Char(' ')) {
        first = title.left(12);
        second = title.mid(12, 23);
    } else {
        first = title.left(11) + QLatin1Char('-');
        second = title.mid(11, 23);
    }
    // The two-line form starts 3 units higher, so its second line lands on y 203, where a one-line
    // title goes.
    printAt(s, cal, 96.33, 200, first);
    printAt(s, cal, 96.33, 203, second);
}

void drawPage2(PrintSurface& s, const ReturnFields& f)
{
    // Every coordinate below is in design-page units, and cal maps it onto this surface.
    const PageCalibration cal(s);
    // Six bars in pairs at three corners of the page; the two bars of each pair share one point.
    static constexpr std::array<BarCorners, 6> marks{{{203, 15.8, 196.5, 17.3},
                                                      {203, 15.8, 201.5, 21.8},
                                                      {12.6, 266.8, 19, 265.33},
                                                      {14.1, 260.2, 12.6, 266.8},
                                                      {203.5, 266.8, 197, 265.5},
                                                      {203.5, 266.8, 201.8, 260.4}}};
    drawCornerMarks(s, cal, marks);
    printFormBarcode(s, cal, FormPage::ReturnPage2, 121, 17.5, 75, 13);

    s.setFont(DataFont, 12);
    s.setItalic(false);
    // The identification number is read from page 1's field, because page 2 has no field of its
    // own for it.
    printAt(s, cal, 33.2, 17.67, capitals(f.text(Field::Page2_txtTaxPayerName)));
    printAt(s, cal, 37.67, 26.5, maskedAsDisplayed(f.text(Field::Page1_TaxpayerIDNo)));

    using namespace ComputationRow;
    const GridSheet& grid = f.grdComputationOfPPT;
    // Prints one grid cell, read as text and passed through dollarsAndCents, at a design position.
    const auto amount = [&](double x, double y, int row, int column) {
        printAt(s, cal, x, y, dollarsAndCents(grid.cell(row, column).toString()));
    };
    const struct {
        int row;
        double y;
        bool columnA;
        bool columnB;
    } lines[] = {
        {Line1, 43, true, true},       {Line2, 51.5, true, true},     {Line3, 60, true, true},
        {Line4, 68.17, true, true},    {Line5, 76.67, true, false},   {Line6, 85.17, false, true},
        {Line8, 102, false, true},     {Line9, 118.83, false, true},  {Line10, 127.33, false, true},
        {Line11, 135.83, false, true}, {Line12, 144.33, false, true}, {Line13, 149, false, true},
        {Line14, 157, false, true},    {Line15, 165.5, false, true},  {Line16, 174, false, true},
        {Line17, 182.5, false, true},
    };
    for (const auto& line : lines) {
        if (line.columnA)
            amount(99.17, line.y, line.row, ComputationColumn::A);
        if (line.columnB)
            amount(152.5, line.y, line.row, ComputationColumn::B);
    }
    // The exclusion and the rate are the edition's, whatever the grid holds.
    s.setBold(true);
    // ExclusionDollars is widened to qint64 before it is multiplied by 100 and passed to
    // formatScaled with two scale digits.
    printAt(s, cal, 160.4, 94,
            QLatin1Char(' ') + Money::formatScaled(qint64{Edition::ExclusionDollars} * 100, 2, false));
    printAt(s, cal, 165, 115, QLatin1Char('x') + Edition::taxRateText());
    s.setFontName(LabelFont);
    // The caption states the rate per hundred dollars: TaxRate times 100 with two decimals. A
    // TaxRate of 0.0185 would read "$1.85 per hundred".
    printAt(s, cal, 32.67, 115.17,
            QStringLiteral("TAX RATE ($") + QString::number(Edition::TaxRate * 100, 'f', 2) +
                QStringLiteral(" per hundred)"));
    s.setFont(DataFont, 12);

    // Yes and No each get a check mark at their own x, fed by their own option field.
    printCheckMark(s, cal, 78.5, 186.5, f.option(Field::Page2_rdoOutSideUSYes));
    printCheckMark(s, cal, 93.2, 186.5, f.option(Field::Page2_rdoOutSideUSNo));
    printTitle(s, cal, f.text(Field::Page2_txtTitle));

    // Set again because printTitle leaves the size at 8 or 10 pt.
    s.setFont(DataFont, 12);
    // Dates and telephone numbers go through printedDate and printedTelephone; the free-text
    // fields print in capitals.
    printAt(s, cal, 129, 203.5, printedDate(f.text(Field::Page2_mskOwnerDate)));
    printAt(s, cal, 152.8, 215.67, printedTelephone(f.text(Field::Page2_mskDayTimePhone)));
    printAt(s, cal, 129, 215.67, printedDate(f.text(Field::Page2_mskPreparerDate)));
    printAt(s, cal, 152.83, 228.5, capitals(f.text(Field::Page2_txtPreparerPTIN)));
    printAt(s, cal, 50.5, 228.5, capitals(f.text(Field::Page2_txtFirmName)));
    printAt(s, cal, 50.5, 241.2, capitals(f.text(Field::Page2_txtAddress)));
    printAt(s, cal, 152.83, 241.6, printedTelephone(f.text(Field::Page2_mskDayTimePhonePreparer)));

    // The fixed wording is drawn after all data values.
    const std::vector<FormText> table = labels();
    printFormTexts(s, cal, table);
    // The revision line also goes through printFormTexts, but with DataFont as the font argument,
    // unlike the label table.
    const FormText revision[] = {{37.83, 267.83, 8, Bold, Edition::formRevision()}};
    printFormTexts(s, cal, revision, DataFont);

    // Rules under the officer's and the preparer's signature labels, then under the firm name and
    // firm address, drawn after all text.
    drawRule(s, cal, 33.8, 207.17, 124.83, 207.17);
    drawRule(s, cal, 33.8, 219.67, 124.83, 219.67);
    drawRule(s, cal, 50.17, 232.6, 149.67, 232.6);
    drawRule(s, cal, 50.17, 245.67, 149.67, 245.67);
}

} // namespace

// Returns printPage's result. printPage receives ui and the page-2 error text, and it runs
// drawPage2 as its drawing step.
bool PrintReturnPage2(PrintSurface& surface, const ReturnFields& fields, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing page 2."),
                     [&] { drawPage2(surface, fields); });
}
