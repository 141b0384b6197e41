/*
 * Draws page 1 of the return on one sheet. It places corner marks, the form barcode, the
 * taxpayer's entries, the fixed label table and two full-width rules, all in sheet millimetres
 * through one PageCalibration. Each address line prefers the mailing value and falls back to the
 * business value field by field. The zip code pair instead switches as a whole on whether the
 * mailing zip is blank. PrintReturnPage1 runs the drawing inside printPage, so a surface failure
 * shows the Page 1 error and returns false.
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

// The mailing value, or the business value when the mailing one is empty.
QString mailingOr(const ReturnFields& f, Field mailing, Field business)
{
    // The reference stays valid for the returned copy, because f outlives this call.
    const QString& m = f.text(mailing);
    // Only a blank or all-whitespace mailing value counts as empty, and a non-blank one is
    // returned untrimmed. Each field falls back on its own, so a mailing street with a blank
    // mailing city prints the mailing street with the business city.
    return m.trimmed().isEmpty() ? f.text(business) : m;
}

std::vector<FormText> labels()
{
    // The year is read once and used in the title and in the form code at the foot.
    const QString year = Edition::programYearText();
    return {
        {14.75, 16.8, 6, Regular, QStringLiteral("Government of the")},
        {14.75, 18.8, 6, Regular, QStringLiteral("District of Columbia")},
        {45.5, 16.5, 12, Regular, year},
        {Continue, SameLine, 12, Regular, QStringLiteral(" FP-31 SUB Personal")},
        {55.8, 20.8, 12, Regular, QStringLiteral("Property Tax Return")},
        {140, 33, 6, Regular, QStringLiteral("SOFTWARE DEVELOPER USE ONLY")},
        {140, NextLine, 12, Regular, QStringLiteral("VENDOR ID # ") + Edition::vendorNumber()},
        {145, 43.8, 8, Regular, QStringLiteral("Tax Year beginning ") + Edition::valuationDate()},
        {145, 48, 8, Regular, QStringLiteral("and ending ") + Edition::taxYearEnding()},
        {145, 52.3, 8, Regular, QStringLiteral("Due Date: ") + Edition::returnDueDate()},
        {17.3, 43.8, 6, Regular, QStringLiteral("Taxpayer Identification Number")},
        {66, 43.5, 6, Regular, QStringLiteral("Mark if")},
        {83.5, SameLine, 6, Regular, QStringLiteral("FEIN")},
        {66, 47.5, 6, Regular, QStringLiteral("Mark if")},
        {83.5, SameLine, 6, Regular, QStringLiteral("SSN")},
        {17.5, 56.5, 6, Regular, QStringLiteral("Business name")},
        {17.3, 69.4, 6, Regular, QStringLiteral("Business mailing address line 1")},
        {17.3, 119.67, 6, Regular, QStringLiteral("Mark if")},
        {34.8, SameLine, 6, Regular, QStringLiteral("Amended Return")},
        {98.8, SameLine, 6, Regular, QStringLiteral("Mark if")},
        {117, SameLine, 6, Regular, QStringLiteral("Certified QHTC")},
        {17.3, 132.2, 6, Regular, QStringLiteral("Mark if")},
        {36, SameLine, 6, Regular, QStringLiteral("Final Return")},
        {98.8, SameLine, 6, Regular, QStringLiteral("Mark if")},
        {117, SameLine, 6, Regular,
         QStringLiteral("Remaining cost is under $") + Edition::exclusionText() + QStringLiteral(" or less")},
        {17.3, 82, 6, Regular, QStringLiteral("Business mailing address line 2")},
        {17.3, 94.67, 6, Regular, QStringLiteral("City")},
        {91.67, 94.67, 6, Regular, QStringLiteral("State")},
        {103, 94.67, 6, Regular, QStringLiteral("Zipcode + 4")},
        {53.5, 149.5, 9, Bold,
         QStringLiteral("Statement of personal property and computation of personal property tax")},
        {17.33, 166.4, 7, Regular, QStringLiteral("A. Kind of business or profession:")},
        {17.33, 179.3, 7, Regular, QStringLiteral("B. Number of DC locations") + QString(144, QLatin1Char('.'))},
        {22.33, NextLine, 7, Regular,
         QStringLiteral("Consolidate reporting for all business locations in the District on one personal property "
                        "tax return.")},
        {22.33, NextLine, 7, Regular, QStringLiteral("Do not file separate returns for each location.")},
        {17.33, 196, 7, Regular,
         QStringLiteral("C. If a hotel or motel, enter the number of rooms") + QString(110, QLatin1Char('.'))},
        {17.33, 209, 7, Regular,
         QStringLiteral(
             "D. Are you a lessee or lessor of personal property not reported in Schedule A of this return?")},
        {22.33, 213, 7, Regular,
         QStringLiteral("If \"YES\", complete Schedule D-1 or D-2 as appropriate. If you are a certified QHTC")},
        {22.33, 217.5, 7, Regular, QStringLiteral("complete FR-399 Schedule D-3 or D-4 as appropriate.")},
        {144.83, 208.2, 8, Regular, QStringLiteral("YES")},
        {159, 208.2, 8, Regular, QStringLiteral("NO")},
        {17.33, 230, 7, Regular,
         QStringLiteral("E. Are there other companies doing business from your address under a lease, sublease or "
                        "concession?")},
        {22.33, 233.8, 7, Regular,
         QStringLiteral("If \"YES \" attach a separate schedule listing the names of each company.")},
        {144.83, 229.6, 8, Regular, QStringLiteral("YES")},
        {159, 229.6, 8, Regular, QStringLiteral("NO")},
        {61, 247, 8, Regular,
         QStringLiteral("Office building owners must attach a list of tenants as of ") + Edition::valuationDate() +
             QLatin1Char('.')},
        {64.5, 251.33, 8, Regular, QStringLiteral("Include the building address, taxpayer ID and room number")},
        {70.2, 262.17, 7, Regular, year},
        {Continue, SameLine, 7, Regular, QStringLiteral(" FP-31P SUB P1")},
        {38.5, 270, 8, Regular, Edition::formRevision()},
    };
}

// Entries, labels and rules are all placed by explicit sheet coordinates, so the order of drawing
// does not move anything.
void drawPage1(PrintSurface& s, const ReturnFields& f)
{
    const PageCalibration cal(s);
    // Six bars in pairs: top right near (203, 15), bottom left near (13, 270) and bottom right
    // near (203, 270).
    static constexpr std::array<BarCorners, 6> marks{{{203.3, 15, 196.8, 16.5},
                                                      {203.3, 15, 201.8, 21.5},
                                                      {13, 270.3, 19.5, 268.8},
                                                      {14.5, 270.3, 13, 263.8},
                                                      {203.3, 270.7, 196.8, 269.2},
                                                      {201.8, 270.7, 203.3, 264.2}}};
    drawCornerMarks(s, cal, marks);
    // Barcode for FormPage::ReturnPage1, placed at 120, 16.7 mm, beside the title.
    printFormBarcode(s, cal, FormPage::ReturnPage1, 120, 16.7, 75, 12);

    // Data on this page prints at 13.5 points, against 12 on the voucher.
    s.setFont(DataFont, 13.5);
    const auto text = [&](double x, double y, const QString& value) { printAt(s, cal, x, y, value); };
    // Bold is set only for the mark and is always reset afterwards, so it never carries into the
    // next value.
    const auto check = [&](double x, double y, bool set, bool bold = false) {
        s.setBold(bold);
        printCheckMark(s, cal, x, y, set);
        s.setBold(false);
    };
    text(18, 47.33, maskedAsDisplayed(f.text(Field::Page1_TaxpayerIDNo)));
    // FEIN and SSN use option(). The other boxes compare check() with 1, so any other check value
    // is printed as not marked.
    check(75.5, 42.3, f.option(Field::Page1_chkFEIN));
    check(75.5, 46.5, f.option(Field::Page1_chkSSN));
    text(18, 60, capitals(f.text(Field::Page1_txtName)));
    text(18, 72.5, capitals(mailingOr(f, Field::Page1_txtMailingAddress, Field::Page1_txtPrincipalDCBusinessAddress)));
    // The four status boxes (amended, QHTC, final, remaining cost) are the only marks drawn bold.
    check(30.2, 119.17, f.check(Field::Page1_chkAmendedReturn) == 1, true);
    check(112.13, 119.17, f.check(Field::Page1_chkQHTC) == 1, true);
    check(30.2, 131.67, f.check(Field::Page1_chkFinalReturn) == 1, true);
    check(112.13, 131.67, f.check(Field::Page1_chkUnder50000) == 1, true);
    text(18, 85, capitals(mailingOr(f, Field::Page1_txtMailingAddress2, Field::Page1_txtBusinessAddress2)));
    text(18, 98.17, capitals(mailingOr(f, Field::Page1_txtCity, Field::Page1_txtBusinessCity)));
    text(92, 98, capitals(mailingOr(f, Field::Page1_txtState, Field::Page1_txtBusinessState)));
    // A non-blank mailing zip prints the mailing zip with its own plus-4, even when that plus-4 is
    // empty and the business one is not. A blank mailing zip prints the business pair. Unlike on
    // the voucher, the result is printed even when both parts are empty.
    const bool mailingZip = !f.text(Field::Page1_txtZipCode1).trimmed().isEmpty();
    text(102.9, 98,
         mailingZip ? zipPlus4(f.text(Field::Page1_txtZipCode1), f.text(Field::Page1_txtZipCode1plus4))
                    : zipPlus4(f.text(Field::Page1_txtZipCode2), f.text(Field::Page1_txtZipCode2plus4)));
    text(58.67, 164.83, capitals(f.text(Field::Page1_txtKindofBusiness)));
    // Both counts go through rightAlignedCount and print at x 162, where the dot leaders of the
    // item B and C labels run toward.
    text(162, 178.2, rightAlignedCount(f.text(Field::Page1_txtNoDCLocation)));
    text(162, 195, rightAlignedCount(f.text(Field::Page1_txtNoOfRooms)));
    // Item D: chkBox1 sits right of the YES label at 144.83 and chkBox2 right of the NO label at
    // 159.
    check(152.83, 208, f.check(Field::Page1_chkBox1) == 1);
    check(166.4, 208, f.check(Field::Page1_chkBox2) == 1);
    // Item E uses its own pair of fields, chkBox2Yes and chkBox2No, beside the YES and NO labels
    // at 229.6.
    check(152.83, 229.2, f.check(Field::Page1_chkBox2Yes) == 1);
    check(168.4, 229.2, f.check(Field::Page1_chkBox2No) == 1);

    // Built per call because several entries read Edition values.
    const std::vector<FormText> table = labels();
    printFormTexts(s, cal, table);

    // Two rules from x 18 to 213 at y 113.5 and 141.5 enclose the four status marks at 119.17 and
    // 131.67.
    drawRule(s, cal, 18, 113.5, 213, 113.5);
    drawRule(s, cal, 18, 141.5, 213, 141.5);
    // Only the font name goes back to LabelFont before returning; the size is left as last set.
    s.setFontName(LabelFont);
}

} // namespace

// True only when the whole page was drawn.
bool PrintReturnPage1(PrintSurface& surface, const ReturnFields& fields, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing Page 1."),
                     [&] { drawPage1(surface, fields); });
}
