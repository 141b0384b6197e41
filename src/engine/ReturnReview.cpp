/*
 * Checks a return's fields and turns each problem found into a Finding: its rule, severity,
 * sentence and the Place of the screen, control and cell to fix. Reviewer runs every check in a
 * fixed order. In counting mode it only tallies severities, so the sentences, including those of
 * the many schedule rows, are never built. review sorts Reviewer's findings stably by severity, so
 * the check order holds within each severity. When a last-year return is given, the findings of
 * YearComparison::compare follow in their own section. The Place helpers and name functions give
 * labels and identifiers for the screen that lists the findings.
 */
#include "engine/ReturnReview.h"

#include "engine/DateChecks.h"
#include "engine/LocationSchedules.h"
#include "engine/PenaltiesAndInterest.h"
#include "engine/ScheduleARow.h"
#include "engine/YearComparison.h"
#include "model/ComputationGrid.h"
#include "model/Edition.h"
#include "model/FieldTable.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include <algorithm>

namespace ReturnReview {

namespace {

using Money::formatCents;

QString dollars(qint64 amount)
{
    return QLatin1Char('$') + Money::formatWholeDollars(amount);
}

// Object name of the schedule's grid control, stored in Place::control. A Schedule value outside
// the switch gives an empty name.
QString gridName(Schedule s)
{
    switch (s) {
    case Schedule::A: return QStringLiteral("grdScheduleA");
    case Schedule::B: return QStringLiteral("grdScheduleB");
    case Schedule::C: return QStringLiteral("grdScheduleC");
    case Schedule::D1: return QStringLiteral("grdScheduleD1");
    case Schedule::D2: return QStringLiteral("grdScheduleD2");
    }
    return {};
}

// True for an empty text and for one of only whitespace, such as "   ". A text with any other
// character is not blank.
bool blank(QStringView text)
{
    // Most cells start with a letter: trimming them would only confirm it.
    return text.isEmpty() || (text.front().isSpace() && text.trimmed().isEmpty());
}

// Holds one return and the date used for penalties. run moves the collected findings out, so each
// Reviewer is run once.
class Reviewer {
public:
    // With `counts`, findings are only counted there, their sentences never made.
    Reviewer(const ReturnFields& fields, QDate today, Counts* counts = nullptr)
        : m_fields(fields), m_today(today), m_counts(counts)
    {
    }

    // This order of checks is the order in which findings of the same severity are listed after
    // review's stable sort.
    std::vector<Finding> run()
    {
        identification();
        questions();
        page2();
        signature();
        scheduleA();
        locations();
        extension();
        latePenalties();
        return std::move(m_found);
    }

private:
    const QString& text(Field f) const { return m_fields.text(f); }
    // Column B of page 2's computation grid, read as whole dollars. Checks that must tell an
    // untyped line from a typed one test lineEmpty first.
    qint64 line(int row) const
    {
        return Money::wholeDollars(m_fields.grdComputationOfPPT.cell(row, ComputationColumn::B));
    }
    bool lineEmpty(int row) const { return blank(m_fields.grdComputationOfPPT.cell(row, ComputationColumn::B)); }

    // In counting mode the sentence has already been built but is dropped. Row checks use
    // addRowFinding instead, to avoid even building it.
    void add(Rule rule, Severity severity, const QString& sentence, Place place)
    {
        if (m_counts)
            tally(severity);
        else
            m_found.push_back({rule, severity, sentence, std::move(place)});
    }
    // A finding of a schedule row, of which a full return has thousands:
    // `describe` gives its sentence and place only when they are kept.
    template <typename Describe> void addRowFinding(Rule rule, Severity severity, Describe describe)
    {
        if (m_counts) {
            tally(severity);
            return;
        }
        auto [sentence, place] = describe();
        m_found.push_back({rule, severity, std::move(sentence), std::move(place)});
    }
    void tally(Severity severity)
    {
        switch (severity) {
        case Severity::Error: ++m_counts->errors; break;
        case Severity::Warning: ++m_counts->warnings; break;
        case Severity::Reminder: ++m_counts->reminders; break;
        }
    }

    // Digits are counted anywhere in the text, so dashes and spaces do not count. For example,
    // "12-345678" has 8 digits and gives "has 8 of its nine digits". Ten or more digits give no
    // finding.
    void identification()
    {
        const QString id = text(Field::Page1_TaxpayerIDNo);
        const auto digits = std::count_if(id.begin(), id.end(), [](QChar c) { return c.isDigit(); });
        if (digits == 0)
            add(Rule::TaxpayerIdMissing, Severity::Error,
                QStringLiteral("Page 1 has no taxpayer identification number."),
                fieldPlace(Field::Page1_TaxpayerIDNo, "taxpayer identification number"));
        else if (digits < 9)
            add(Rule::TaxpayerIdMissing, Severity::Error,
                QStringLiteral("The taxpayer identification number on page 1 has %1 of its nine digits.").arg(digits),
                fieldPlace(Field::Page1_TaxpayerIDNo, "taxpayer identification number"));
        // Only a return with neither mark set is reported. Both marks set gives no finding.
        if (!m_fields.option(Field::Page1_chkFEIN) && !m_fields.option(Field::Page1_chkSSN))
            add(Rule::IdKindUnmarked, Severity::Error,
                QStringLiteral("Neither FEIN nor SSN is marked for the taxpayer identification number on page 1."),
                fieldPlace(Field::Page1_chkFEIN, "FEIN or SSN mark"));
        if (blank(text(Field::Page1_txtName)))
            add(Rule::BusinessNameMissing, Severity::Error, QStringLiteral("Page 1 has no business name."),
                fieldPlace(Field::Page1_txtName, "business name"));
        address();
    }

    // Each Address groups the five fields of one page 1 address, with the name used in sentences.
    void address()
    {
        struct Address {
            Field line1, line2, city, state, zip;
            const char* name;
        };
        const Address principal{Field::Page1_txtPrincipalDCBusinessAddress,
                                Field::Page1_txtBusinessAddress2,
                                Field::Page1_txtBusinessCity,
                                Field::Page1_txtBusinessState,
                                Field::Page1_txtZipCode2,
                                "principal DC business address"};
        const Address mailing{Field::Page1_txtMailingAddress, Field::Page1_txtMailingAddress2, Field::Page1_txtCity,
                              Field::Page1_txtState,          Field::Page1_txtZipCode1,        "mailing address"};
        // An address counts as given when either of its two street lines has text. City, state and
        // ZIP alone do not count.
        const auto filled = [this](const Address& a) { return !blank(text(a.line1)) || !blank(text(a.line2)); };
        if (!filled(principal) && !filled(mailing)) {
            add(Rule::AddressMissing, Severity::Error,
                QStringLiteral("Page 1 has neither a principal DC business address nor a mailing address: the return "
                               "has no address to print."),
                fieldPlace(principal.line1, "principal DC business address"));
            return;
        }
        // The mailing address is the one the office writes to when it is given.
        const Address& used = filled(mailing) ? mailing : principal;
        // Returns at the first blank part, so at most one AddressIncomplete finding is made. With
        // both city and ZIP blank, only the city is reported.
        for (const auto& [f, part] :
             {std::pair{used.city, "city"}, std::pair{used.state, "state"}, std::pair{used.zip, "ZIP code"}}) {
            if (blank(text(f))) {
                add(Rule::AddressIncomplete, Severity::Warning,
                    QStringLiteral("The %1 on page 1 has no %2.").arg(QLatin1String(used.name), QLatin1String(part)),
                    fieldPlace(f, part));
                return;
            }
        }
    }

    void questions()
    {
        if (!m_fields.check(Field::Page1_chkBox1) && !m_fields.check(Field::Page1_chkBox2))
            add(Rule::QuestionDUnanswered, Severity::Warning,
                QStringLiteral("Question D on page 1 (lessee or lessor of property not reported in Schedule A) is not "
                               "answered."),
                fieldPlace(Field::Page1_chkBox1, "question D"));
        // A Yes to question D needs rows in Schedule D-1 or D-2 unless the QHTC mark is set.
        // scheduleEmpty scans the whole sheet, which covers every location.
        if (m_fields.check(Field::Page1_chkBox1) && !m_fields.check(Field::Page1_chkQHTC) &&
            scheduleEmpty(Schedule::D1) && scheduleEmpty(Schedule::D2))
            add(Rule::QuestionDSchedulesEmpty, Severity::Error,
                QStringLiteral("Question D is answered Yes, but Schedules D-1 and D-2 are empty in every location."),
                scheduleCellPlace(Schedule::D1, 1, 1, 1));
        if (!m_fields.check(Field::Page1_chkBox2Yes) && !m_fields.check(Field::Page1_chkBox2No))
            add(Rule::QuestionEUnanswered, Severity::Warning,
                QStringLiteral("Question E on page 1 (other companies doing business from the address) is not "
                               "answered."),
                fieldPlace(Field::Page1_chkBox2Yes, "question E"));
        // A Yes to question E is a reminder, not a fault, and its sentence names the edition's
        // valuation date.
        if (m_fields.check(Field::Page1_chkBox2Yes))
            add(Rule::TenantListToAttach, Severity::Reminder,
                QStringLiteral("Question E is answered Yes: attach a separate schedule listing the name of each "
                               "company (office building owners: the list of tenants as of %1, with the building "
                               "address, their taxpayer ID and room numbers).")
                    .arg(Edition::valuationDate()),
                fieldPlace(Field::Page1_chkBox2Yes, "question E"));
    }

    void page2()
    {
        if (!lineEmpty(ComputationRow::Line6)) {
            const qint64 line6 = line(ComputationRow::Line6);
            const bool marked = m_fields.check(Field::Page1_chkUnder50000) != 0;
            const QString mark = QStringLiteral("\"Remaining cost is $%1 or less\"").arg(Edition::exclusionText());
            if (marked && line6 > Edition::ExclusionDollars)
                add(Rule::SmallReturnMarkedWrongly, Severity::Warning,
                    QStringLiteral("%1 is marked on page 1, but line 6 of page 2 is %2.").arg(mark, dollars(line6)),
                    fieldPlace(Field::Page1_chkUnder50000, "remaining cost mark"));
            else if (!marked && line6 <= Edition::ExclusionDollars)
                add(Rule::SmallReturnNotMarked, Severity::Warning,
                    QStringLiteral("Line 6 of page 2 is %1, but %2 is not marked on page 1.").arg(dollars(line6), mark),
                    fieldPlace(Field::Page1_chkUnder50000, "remaining cost mark"));
        }
        const qint64 due = std::max<qint64>(0, line(ComputationRow::Line14));
        const qint64 paid = line(ComputationRow::Line15);
        if (paid != due)
            add(Rule::AmountPaidDiffers, Severity::Warning,
                QStringLiteral("Line 15, the amount paid with this return, is %1, but line 14, the total due, is %2.")
                    .arg(dollars(paid), dollars(due)),
                page2LinePlace(ComputationRow::Line15, 15));
    }

    void signature()
    {
        if (blank(text(Field::Page2_txtTitle)))
            add(Rule::SignatureTitleMissing, Severity::Warning,
                QStringLiteral("The signature block on page 2 has no title."),
                fieldPlace(Field::Page2_txtTitle, "title"));
        // The mask's empty text means nothing was typed, which is reported as a missing date. Any
        // other text that is not a calendar date is quoted as invalid.
        const QString& date = text(Field::Page2_mskOwnerDate);
        if (!DateChecks::isCalendarDate(date))
            add(Rule::SignatureDateMissing, Severity::Warning,
                date == Masks::emptyText(Mask::Date)
                    ? QStringLiteral("The signature block on page 2 has no date.")
                    : QStringLiteral("The date %1 in the signature block on page 2 is not a valid date.").arg(date),
                fieldPlace(Field::Page2_mskOwnerDate, "date"));
        // A PTIN is asked for only when the firm name is filled in, so a return prepared by the
        // taxpayer has no preparer finding.
        if (!blank(text(Field::Page2_txtFirmName)) && blank(text(Field::Page2_txtPreparerPTIN)))
            add(Rule::PreparerPtinMissing, Severity::Warning,
                QStringLiteral("The paid preparer block on page 2 names the firm %1 but has no preparer's PTIN.")
                    .arg(text(Field::Page2_txtFirmName).trimmed()),
                fieldPlace(Field::Page2_txtPreparerPTIN, "preparer's PTIN"));
    }

    // Why a row with a cost has no remaining cost, and which cell to fix.
    static std::pair<QString, int> notComputedReason(const ScheduleARow& row, const GridSheet& sheet, int stored)
    {
        using namespace ScheduleAColumn;
        // The first failing test decides both the reason and the column the Place points to. For
        // example, a row with a cost but no date and no rate reports only the missing date.
        if (row.costCents() <= 0)
            return {QStringLiteral("the original cost must be above 0"), OriginalCost};
        const QStringView date = sheet.cell(stored, DateAcquired).trimmed();
        if (date.isEmpty())
            return {QStringLiteral("it has no date acquired"), DateAcquired};
        if (twoDigitYear(row))
            return {QStringLiteral("the year of its date acquired %1 has two digits instead of four").arg(date),
                    DateAcquired};
        if (row.dateInvalid() || row.month() == 0)
            return {QStringLiteral("its date acquired %1 is invalid or later than %2")
                        .arg(date)
                        .arg(Edition::ValuationYear),
                    DateAcquired};
        if (blank(sheet.cell(stored, Rate)))
            return {QStringLiteral("it has no depreciation rate"), Rate};
        if (row.keyFieldBlank())
            return {QStringLiteral("it has no category 1, 2 or 3"), Category};
        // Every input passed, yet the remaining cost cell is blank, so the row only needs to be
        // computed again.
        return {QStringLiteral("it was never computed: type its cost again"), OriginalCost};
    }

    // Years 1 to 99 are taken as a year typed with two digits. A year of 0 and four-digit years
    // are not.
    static bool twoDigitYear(const ScheduleARow& row) { return row.year() > 0 && row.year() < 100; }

    // A cost of 0 alone is an unused row; with a category, date or rate it is
    // an item whose cost is missing.
    static bool describesItem(const GridSheet& sheet, int stored)
    {
        using namespace ScheduleAColumn;
        return !blank(sheet.cell(stored, Category)) || !blank(sheet.cell(stored, DateAcquired)) ||
               !blank(sheet.cell(stored, Rate));
    }

    void scheduleA()
    {
        using namespace ScheduleAColumn;
        // One sheet holds the rows of every location. storedRow maps a location and its row number
        // to the sheet's own row.
        const GridSheet& sheet = m_fields.schedules.sheet(Schedule::A);
        qint64 totalOriginal = 0;
        for (int location = 1; location <= LocationCount; ++location) {
            for (int r = 1; r <= shapeOf(Schedule::A).rowsPerLocation; ++r) {
                const int stored = ScheduleTables::storedRow(Schedule::A, location, r);
                const QStringView cost = sheet.cell(stored, OriginalCost);
                // A row with a blank cost is skipped entirely and adds nothing to the total.
                if (blank(cost))
                    continue;
                const ScheduleARow row = ScheduleARow::read(sheet, stored);
                // Every row with a typed cost counts toward the balance-sheet total, including
                // costs of 0 and negative costs, before any row is judged.
                totalOriginal += row.costCents();
                if (row.costCents() == 0 && !describesItem(sheet, stored))
                    continue;
                // A row is not computed when its cost is not above 0, its key field is blank, its
                // remaining cost is blank or its year has two digits. Such a row gets this one
                // error and none of the checks below.
                if (row.costCents() <= 0 || row.keyFieldBlank() || blank(sheet.cell(stored, Remaining)) ||
                    twoDigitYear(row)) {
                    addRowFinding(Rule::ScheduleARowNotComputed, Severity::Error, [&] {
                        const auto [why, column] = notComputedReason(row, sheet, stored);
                        return std::pair(
                            QStringLiteral("No remaining cost can be computed for the original cost %1, because %2.")
                                .arg(formatCents(row.costCents()), why),
                            scheduleCellPlace(Schedule::A, location, r, column));
                    });
                    continue;
                }
                // A rate of 0 is only a warning. The same row still goes through the typed-over
                // check below.
                if (row.rateHundredths() == 0)
                    addRowFinding(Rule::ScheduleARateZero, Severity::Warning, [&] {
                        return std::pair(QStringLiteral("The depreciation rate is 0, so the item keeps its full cost."),
                                         scheduleCellPlace(Schedule::A, location, r, Rate));
                    });
                const QStringView typed = sheet.cell(stored, Accumulated);
                // Only rows that qualify for the straight-line computation are compared. The typed
                // accumulated depreciation and the computed one are compared in cents.
                if (row.qualifies() && Money::cents(typed) != row.accumulatedCents())
                    addRowFinding(Rule::ScheduleADepreciationTypedOver, Severity::Warning, [&] {
                        return std::pair(QStringLiteral("The accumulated depreciation %1 was typed over; the "
                                                        "straight-line computation gives %2.")
                                             .arg(typed.trimmed(), formatCents(row.accumulatedCents())),
                                         scheduleCellPlace(Schedule::A, location, r, Accumulated));
                    });
            }
        }
        // The exclusion is in dollars and the total is in cents, hence the factor of 100. A total
        // exactly at the exclusion gives no reminder.
        if (totalOriginal > qint64{Edition::ExclusionDollars} * 100)
            add(Rule::BalanceSheetToAttach, Severity::Reminder,
                QStringLiteral("Schedule A's total original cost is %1, over $%2: attach a copy of the latest "
                               "balance sheet.")
                    .arg(dollars(Money::centsToWholeDollars(totalOriginal)), Edition::exclusionText()),
                scheduleCellPlace(Schedule::A, 1, 1, OriginalCost));
    }

    bool scheduleEmpty(Schedule s) const
    {
        const GridSheet& sheet = m_fields.schedules.sheet(s);
        // Rows and columns are numbered from 1. The scan stops at the first cell with text.
        for (int r = 1; r <= sheet.rows(); ++r)
            for (int c = 1; c <= sheet.columns(); ++c)
                if (!blank(sheet.cell(r, c)))
                    return false;
        return true;
    }

    void locations()
    {
        for (int location = 1; location <= LocationCount; ++location) {
            // ConstLocationSchedules gives one location's view of the shared schedule sheets, its
            // address lines included.
            const ConstLocationSchedules shown(m_fields.schedules, location);
            const QStringView line1 = shown.addressLine(AddressLine1);
            const QStringView line2 = shown.addressLine(AddressLine2);
            const bool hasAddress = !blank(line1) || !blank(line2);
            // A location whose first line is the default first-location address, with no second
            // line, is treated as untouched. It draws no warning for having no rows.
            const bool defaultAddress = line1 == defaultFirstLocationAddress() && blank(line2);
            const bool hasRows = ConstLocationSchedules(m_fields.schedules, location).hasRows();
            // At most one of the two warnings is made for each location. Rows without an address
            // take precedence.
            if (hasRows && !hasAddress)
                add(Rule::LocationRowsWithoutAddress, Severity::Warning,
                    QStringLiteral("Location %1 has schedule rows but no address: its schedules pages print "
                                   "without one.")
                        .arg(location),
                    locationAddressPlace(location));
            else if (!hasRows && hasAddress && !defaultAddress)
                add(Rule::LocationAddressWithoutRows, Severity::Warning,
                    QStringLiteral("Location %1 has an address but no schedule rows.").arg(location),
                    locationAddressPlace(location));
        }
    }

    void extension()
    {
        // The reminder quotes the extension request date as typed in the preparation notes.
        if (PenaltiesAndInterest::extensionRequested(m_fields))
            add(Rule::ExtensionCopyToAttach, Severity::Reminder,
                QStringLiteral("An extension was requested (%1 in the preparation notes): attach a copy of the "
                               "FP-129A to the return.")
                    .arg(text(Field::NoteGeneral_mskDateOfExtensionRequest)),
                fieldPlace(Field::NoteGeneral_mskDateOfExtensionRequest, "date of extension request"));
        const QStringView worksheet =
            m_fields.grdEstimatedCost.cell(EstimatedCostCells::Line1Row, EstimatedCostCells::AmountColumn);
        if (blank(worksheet) || lineEmpty(ComputationRow::Line8))
            return;
        const qint64 estimated = Money::wholeDollars(worksheet);
        const qint64 taxable = line(ComputationRow::Line8);
        if (estimated != taxable) {
            // The worksheet cell is a grid cell, not a Field, so its Place is built here rather
            // than by fieldPlace.
            Place place;
            place.screen = Screen::Extension;
            place.control = QStringLiteral("grdEstimatedCost");
            place.row = EstimatedCostCells::Line1Row;
            place.column = EstimatedCostCells::AmountColumn;
            place.label = QStringLiteral("Extension, worksheet line 1");
            add(Rule::ExtensionLine1Differs, Severity::Warning,
                QStringLiteral("Line 1 of the extension worksheet, %1, differs from line 8 of page 2, %2.")
                    .arg(dollars(estimated), dollars(taxable)),
                place);
        }
    }

    void latePenalties()
    {
        // Penalties and interest are computed as if filed and paid on m_today, with the other
        // inputs taken from the return by defaults.
        const auto result = PenaltiesAndInterest::compute(PenaltiesAndInterest::defaults(m_fields, m_today));
        if (result.extensionWithoutPayment)
            add(Rule::ExtensionWithoutPayment, Severity::Warning,
                PenaltiesAndInterest::extensionText(result).chopped(1) +
                    QStringLiteral(", and line 10 paid %1 of the tax of %2 by then.")
                        .arg(dollars(line(ComputationRow::Line10)), dollars(line(ComputationRow::Line9))),
                page2LinePlace(ComputationRow::Line10, 10));
        if (!lineEmpty(ComputationRow::Line12) || !lineEmpty(ComputationRow::Line13))
            return;
        if (result.line12Dollars == 0 && result.line13Dollars == 0)
            return;
        add(Rule::LatePenaltiesMissing, Severity::Warning,
            QStringLiteral("Filed and paid on %1: %2 Lines 12 and 13 are empty: penalties of %3 and interest of %4 "
                           "are due (Return > Penalties and Interest...).")
                .arg(m_today.toString(QStringLiteral("MM/dd/yyyy")), PenaltiesAndInterest::latenessText(result),
                     dollars(result.line12Dollars), dollars(result.line13Dollars)),
            page2LinePlace(ComputationRow::Line12, 12));
    }

    const ReturnFields& m_fields;
    QDate m_today;
    Counts* m_counts;
    std::vector<Finding> m_found;
};

} // namespace

// The screen follows the field's group, and the label joins the screen name and the given label.
// For example, Page1_txtName with "business name" gives "Page 1, business name".
Place fieldPlace(Field f, const char* label)
{
    Place place;
    switch (fieldDef(f).group) {
    case FieldGroup::Page1: place.screen = Screen::Page1; break;
    case FieldGroup::Page2: place.screen = Screen::Page2; break;
    case FieldGroup::Extension: place.screen = Screen::Extension; break;
    case FieldGroup::NoteGeneral: place.screen = Screen::Notes; break;
    }
    place.control = fieldDef(f).name.toString();
    place.label = screenName(place.screen) + QStringLiteral(", ") + QString::fromUtf8(label);
    return place;
}

// row is the grid row of the computation grid, and line is the line number printed on the form,
// used only in the label.
Place page2LinePlace(int row, int line)
{
    Place place;
    place.screen = Screen::Page2;
    place.control = QStringLiteral("grdComputationOfPPT");
    place.row = row;
    place.column = ComputationColumn::B;
    place.label = QStringLiteral("Page 2, line %1").arg(line);
    return place;
}

// row is the row within the location, not the stored row of the shared sheet. The label reads, for
// example, "Location 2, <schedule name>, row 3".
Place scheduleCellPlace(Schedule s, int location, int row, int column)
{
    Place place;
    place.screen = Screen::Schedules;
    place.control = gridName(s);
    place.schedule = s;
    place.location = location;
    place.row = row;
    place.column = column;
    place.label = QStringLiteral("Location %1, %2, row %3").arg(location).arg(scheduleName(s)).arg(row);
    return place;
}

// Points at the location's address frame, with no row or column.
Place locationAddressPlace(int location)
{
    Place place;
    place.screen = Screen::Schedules;
    place.control = QStringLiteral("frmLocation");
    place.location = location;
    place.label = QStringLiteral("Location %1, address").arg(location);
    return place;
}

// Stable sort by Severity's declared order. Findings of equal severity keep the order in which
// Reviewer::run made them.
std::vector<Finding> review(const ReturnFields& fields, QDate today)
{
    std::vector<Finding> findings = Reviewer(fields, today).run();
    std::stable_sort(findings.begin(), findings.end(),
                     [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
    return findings;
}

// Last year's findings are sorted among themselves and placed after all of this year's, each in
// the ComparedWithLastYear section. With no last-year return, the result equals review.
std::vector<Finding> review(const ReturnFields& fields, QDate today, const ReturnFields* lastYear)
{
    std::vector<Finding> findings = review(fields, today);
    if (!lastYear)
        return findings;
    std::vector<Finding> compared = YearComparison::compare(fields, *lastYear);
    std::stable_sort(compared.begin(), compared.end(),
                     [](const Finding& a, const Finding& b) { return a.severity < b.severity; });
    for (Finding& f : compared) {
        f.section = Section::ComparedWithLastYear;
        findings.push_back(std::move(f));
    }
    return findings;
}

// Runs the same checks in counting mode, so the counts match the severities review would list for
// this year's return alone.
Counts count(const ReturnFields& fields, QDate today)
{
    Counts counts;
    Reviewer(fields, today, &counts).run();
    return counts;
}

qsizetype errorCount(const std::vector<Finding>& findings)
{
    return std::count_if(findings.begin(), findings.end(),
                         [](const Finding& f) { return f.severity == Severity::Error; });
}

QString severityName(Severity severity)
{
    switch (severity) {
    case Severity::Error: return QStringLiteral("error");
    case Severity::Warning: return QStringLiteral("warning");
    case Severity::Reminder: return QStringLiteral("reminder");
    }
    return {};
}

// Gives each rule a fixed hyphenated identifier. A value outside the switch gives an empty string.
QString ruleName(Rule rule)
{
    switch (rule) {
    case Rule::TaxpayerIdMissing: return QStringLiteral("taxpayer-id-missing");
    case Rule::IdKindUnmarked: return QStringLiteral("id-kind-unmarked");
    case Rule::BusinessNameMissing: return QStringLiteral("business-name-missing");
    case Rule::AddressMissing: return QStringLiteral("address-missing");
    case Rule::AddressIncomplete: return QStringLiteral("address-incomplete");
    case Rule::ScheduleARowNotComputed: return QStringLiteral("schedule-a-row-not-computed");
    case Rule::ScheduleARateZero: return QStringLiteral("schedule-a-rate-zero");
    case Rule::ScheduleADepreciationTypedOver: return QStringLiteral("schedule-a-depreciation-typed-over");
    case Rule::LocationRowsWithoutAddress: return QStringLiteral("location-rows-without-address");
    case Rule::LocationAddressWithoutRows: return QStringLiteral("location-address-without-rows");
    case Rule::SmallReturnMarkedWrongly: return QStringLiteral("small-return-marked-wrongly");
    case Rule::SmallReturnNotMarked: return QStringLiteral("small-return-not-marked");
    case Rule::AmountPaidDiffers: return QStringLiteral("amount-paid-differs");
    case Rule::BalanceSheetToAttach: return QStringLiteral("balance-sheet-to-attach");
    case Rule::QuestionDUnanswered: return QStringLiteral("question-d-unanswered");
    case Rule::QuestionDSchedulesEmpty: return QStringLiteral("question-d-schedules-empty");
    case Rule::QuestionEUnanswered: return QStringLiteral("question-e-unanswered");
    case Rule::TenantListToAttach: return QStringLiteral("tenant-list-to-attach");
    case Rule::SignatureTitleMissing: return QStringLiteral("signature-title-missing");
    case Rule::SignatureDateMissing: return QStringLiteral("signature-date-missing");
    case Rule::PreparerPtinMissing: return QStringLiteral("preparer-ptin-missing");
    case Rule::ExtensionLine1Differs: return QStringLiteral("extension-line1-differs");
    case Rule::ExtensionCopyToAttach: return QStringLiteral("extension-copy-to-attach");
    case Rule::ExtensionWithoutPayment: return QStringLiteral("extension-without-payment");
    case Rule::LatePenaltiesMissing: return QStringLiteral("late-penalties-missing");
    case Rule::LastYearLocationGone: return QStringLiteral("last-year-location-gone");
    case Rule::LastYearRowMissing: return QStringLiteral("last-year-row-missing");
    case Rule::LastYearRowChanged: return QStringLiteral("last-year-row-changed");
    case Rule::LastYearCostLower: return QStringLiteral("last-year-cost-lower");
    case Rule::LastYearLineChanged: return QStringLiteral("last-year-line-changed");
    case Rule::LastYearIdentityChanged: return QStringLiteral("last-year-identity-changed");
    }
    return {};
}

QString sectionName(Section section)
{
    switch (section) {
    case Section::Return: return QStringLiteral("The return");
    case Section::ComparedWithLastYear: return QStringLiteral("Compared with last year");
    }
    return {};
}

QString screenName(Screen screen)
{
    switch (screen) {
    case Screen::Page1: return QStringLiteral("Page 1");
    case Screen::Page2: return QStringLiteral("Page 2");
    case Screen::Schedules: return QStringLiteral("Schedules");
    case Screen::Extension: return QStringLiteral("Extension");
    case Screen::Notes: return QStringLiteral("Preparation Notes");
    }
    return {};
}

// Counts each severity, using the singular for exactly one and "no" for none. For example, one
// error and three reminders give "1 error, no warnings, 3 reminders".
QString summary(const std::vector<Finding>& findings)
{
    const auto count = [&findings](Severity s, const char* one, const char* many) -> QString {
        const auto n =
            std::count_if(findings.begin(), findings.end(), [s](const Finding& f) { return f.severity == s; });
        if (n == 0)
            return QStringLiteral("no ") + QLatin1String(many);
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
    };
    return count(Severity::Error, "error", "errors") + QStringLiteral(", ") +
           count(Severity::Warning, "warning", "warnings") + QStringLiteral(", ") +
           count(Severity::Reminder, "reminder", "reminders");
}

} // namespace ReturnReview
