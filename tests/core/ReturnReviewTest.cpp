/*
 * Tests ReturnReview by starting from a return built to have no findings and changing one thing at
 * a time. cleanReturn fills fields directly and types its Schedule A row through a TaxEngine;
 * setLine and setScheduleA write grid cells directly, while typeRow2 types row 2 through a fresh
 * engine. Each case checks whether its one rule appears among the findings of review on a fixed
 * date. Further tests check the wording and place of findings, the late-filing and extension
 * dates, the command-line output and exit codes, and that count agrees with review.
 */
#include "engine/ReturnReview.h"
#include "engine/LocationSchedules.h"
#include "engine/ScheduleARow.h"
#include "engine/TaxEngine.h"
#include "io/ClientFileWriter.h"
#include "model/ComputationGrid.h"
#include "model/ReturnFields.h"

#include "../support/CliRunner.h"
#include "../support/FullReturn.h"
#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

using ReturnReview::Rule;
using ReturnReview::Severity;
using namespace ScheduleAColumn;

namespace {

const QDate Today(2016, 7, 15);

// A small return with nothing to find: identified, one desk on Schedule A
// well under the exclusion (so no tax is due), questions answered, signed.
ReturnFields cleanReturn()
{
    ReturnFields f;
    ScriptedInteraction ui;
    // The row is typed through the engine, as a preparer would type it, so row 1 holds what the
    // engine derives from it. Writing Accumulated directly instead is what the typed-over rule
    // catches.
    TaxEngine engine(f, ui);
    // A full nine-digit number. Cases blank it with the mask's underscores, whole or in part.
    f.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("123456789"));
    // Marking FEIN keeps IdKindUnmarked quiet; the cases clear it or switch to SSN.
    f.setOption(Field::Page1_chkFEIN, true);
    f.setText(Field::Page1_txtName, QStringLiteral("Acme Books"));
    f.setText(Field::Page1_txtPrincipalDCBusinessAddress, QStringLiteral("1 Main St NW"));
    f.setText(Field::Page1_txtBusinessCity, QStringLiteral("Washington"));
    f.setText(Field::Page1_txtBusinessState, QStringLiteral("DC"));
    f.setText(Field::Page1_txtZipCode2, QStringLiteral("20001"));
    f.setCheck(Field::Page1_chkUnder50000, 1);
    // chkBox2 answers question D; the Yes cases set chkBox1 and clear this one.
    f.setCheck(Field::Page1_chkBox2, 1);
    // chkBox2No answers question E; clearing it leaves E unanswered, and chkBox2Yes answers it
    // Yes.
    f.setCheck(Field::Page1_chkBox2No, 1);
    for (const auto& [column, text] :
         {std::pair{Category, "2"}, std::pair{TypeOfProperty, "Desk"}, std::pair{DateAcquired, "06-2015"},
          std::pair{Rate, "10"}, std::pair{OriginalCost, "1200"}})
        engine.onScheduleACellEdited(1, 1, column, QString::fromLatin1(text));
    // Title and a valid date complete the signature block; the cases blank or break each one.
    f.setText(Field::Page2_txtTitle, QStringLiteral("Owner"));
    f.setText(Field::Page2_mskOwnerDate, QStringLiteral("07/15/2015"));
    return f;
}

void setLine(ReturnFields& f, int row, const char* text)
{
    // Writes column B of the computation grid without the engine, so one line can be set apart
    // from the lines it would otherwise be computed from.
    f.grdComputationOfPPT.setCell(row, ComputationColumn::B, QString::fromLatin1(text));
}

void setScheduleA(ReturnFields& f, int location, int row, int column, const char* text)
{
    // Writes straight into the location's schedule, with no engine, so no derived cell changes
    // with it.
    LocationSchedules(f.schedules, location).setCell(Schedule::A, row, column, QString::fromLatin1(text));
}

// Schedule A row 2 of location 1, typed as a preparer types it.
void typeRow2(ReturnFields& f, const char* category, const char* date, const char* rate, const char* cost)
{
    ScriptedInteraction ui;
    // A fresh engine over the same fields overwrites all four cells of row 2 on every call,
    // including with empty text. A later call therefore clears whatever an earlier one typed.
    TaxEngine engine(f, ui);
    for (const auto& [column, text] : {std::pair{Category, category}, std::pair{DateAcquired, date},
                                       std::pair{Rate, rate}, std::pair{OriginalCost, cost}})
        engine.onScheduleACellEdited(1, 2, column, QString::fromLatin1(text));
}

// Returns the first finding of the rule, or nullptr when it is absent. The pointer lives only as
// long as the vector passed in.
const ReturnReview::Finding* find(const std::vector<ReturnReview::Finding>& findings, Rule rule)
{
    for (const auto& f : findings)
        if (f.rule == rule)
            return &f;
    return nullptr;
}

} // namespace

TEST(ReturnReview, CleanReturnHasNoFindings)
{
    const auto findings = ReturnReview::review(cleanReturn(), Today);
    // Each stray finding is reported with its sentence, so a failure names the rule that fired.
    for (const auto& f : findings)
        ADD_FAILURE() << f.sentence.toStdString();
    EXPECT_EQ(ReturnReview::summary(findings), QStringLiteral("no errors, no warnings, no reminders"));
}

TEST(ReturnReview, EachRuleFiresOnItsFaultAndNotBesideIt)
{
    struct Case {
        const char* name;
        Rule rule;
        // Whether the rule must be among the findings once the change is made.
        bool fires;
        std::function<void(ReturnFields&)> change;
    };
    const Case cases[] = {
        {"no identification number", Rule::TaxpayerIdMissing, true,
         [](ReturnFields& f) { f.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("_________")); }},
        {"half an identification number", Rule::TaxpayerIdMissing, true,
         [](ReturnFields& f) { f.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("1234_____")); }},
        {"SSN marked instead", Rule::IdKindUnmarked, false,
         [](ReturnFields& f) {
             // Switching the mark to SSN still marks a kind of number, so the rule stays quiet.
             f.setOption(Field::Page1_chkFEIN, false);
             f.setOption(Field::Page1_chkSSN, true);
         }},
        {"neither FEIN nor SSN", Rule::IdKindUnmarked, true,
         [](ReturnFields& f) { f.setOption(Field::Page1_chkFEIN, false); }},
        {"blank business name", Rule::BusinessNameMissing, true,
         [](ReturnFields& f) { f.setText(Field::Page1_txtName, QStringLiteral("  ")); }},
        {"no address at all", Rule::AddressMissing, true,
         [](ReturnFields& f) { f.setText(Field::Page1_txtPrincipalDCBusinessAddress, {}); }},
        {"mailing address in place of the business address", Rule::AddressMissing, false,
         [](ReturnFields& f) {
             // A mailing address stands in for the business address, so nothing counts as missing.
             f.setText(Field::Page1_txtPrincipalDCBusinessAddress, {});
             f.setText(Field::Page1_txtMailingAddress, QStringLiteral("PO Box 1"));
         }},
        {"no ZIP code", Rule::AddressIncomplete, true,
         [](ReturnFields& f) { f.setText(Field::Page1_txtZipCode2, {}); }},
        {"mailing address without its city", Rule::AddressIncomplete, true,
         [](ReturnFields& f) { f.setText(Field::Page1_txtMailingAddress, QStringLiteral("PO Box 1")); }},
        {"invalid date", Rule::ScheduleARowNotComputed, true,
         [](ReturnFields& f) { typeRow2(f, "2", "13-2014", "10", "500"); }},
        {"two-digit year", Rule::ScheduleARowNotComputed, true,
         [](ReturnFields& f) { typeRow2(f, "2", "12-14  ", "10", "500"); }},
        {"no category", Rule::ScheduleARowNotComputed, true,
         [](ReturnFields& f) { typeRow2(f, "", "12-2014", "10", "500"); }},
        {"no rate", Rule::ScheduleARowNotComputed, true,
         [](ReturnFields& f) { typeRow2(f, "2", "12-2014", "", "500"); }},
        {"cost 0 with category, date and rate", Rule::ScheduleARowNotComputed, true,
         [](ReturnFields& f) { typeRow2(f, "2", "12-2014", "10", "0.00"); }},
        {"cost 0 with a date only", Rule::ScheduleARowNotComputed, true,
         [](ReturnFields& f) { typeRow2(f, "", "12-2014", "", "0"); }},
        {"cost 0 alone", Rule::ScheduleARowNotComputed, false,
         [](ReturnFields& f) { typeRow2(f, "", "", "", "0.00"); }},
        {"complete row", Rule::ScheduleARowNotComputed, false,
         [](ReturnFields& f) { typeRow2(f, "2", "12-2014", "10", "500"); }},
        {"rate 0", Rule::ScheduleARateZero, true, [](ReturnFields& f) { typeRow2(f, "2", "12-2014", "0", "500"); }},
        {"depreciation typed over", Rule::ScheduleADepreciationTypedOver, true,
         [](ReturnFields& f) { setScheduleA(f, 1, 1, Accumulated, "500.00"); }},
        {"rows at location 2 without its address", Rule::LocationRowsWithoutAddress, true,
         [](ReturnFields& f) {
             // Location 2 gets a Schedule C row but no address lines.
             LocationSchedules(f.schedules, 2).setCell(Schedule::C, 1, 1, QStringLiteral("Copier"));
         }},
        {"rows at location 2 with its address", Rule::LocationRowsWithoutAddress, false,
         [](ReturnFields& f) {
             LocationSchedules(f.schedules, 2).setCell(Schedule::C, 1, 1, QStringLiteral("Copier"));
             // The address on location 2 pairs with its row, so the rule stays quiet.
             LocationSchedules(f.schedules, 2).setAddressLine(AddressLine1, QStringLiteral("9 Elm St"));
         }},
        {"address at location 3 without rows", Rule::LocationAddressWithoutRows, true,
         [](ReturnFields& f) {
             LocationSchedules(f.schedules, 3).setAddressLine(AddressLine2, QStringLiteral("9 Elm St"));
         }},
        {"marked, line 6 above the exclusion", Rule::SmallReturnMarkedWrongly, true,
         [](ReturnFields& f) { setLine(f, ComputationRow::Line6, "225,001"); }},
        {"marked, line 6 at the exclusion", Rule::SmallReturnMarkedWrongly, false,
         [](ReturnFields& f) { setLine(f, ComputationRow::Line6, "225,000"); }},
        {"not marked, line 6 at the exclusion", Rule::SmallReturnNotMarked, true,
         [](ReturnFields& f) {
             // At exactly 225,000 the box is still expected, so leaving it unmarked fires the
             // rule.
             setLine(f, ComputationRow::Line6, "225,000");
             f.setCheck(Field::Page1_chkUnder50000, 0);
         }},
        {"line 15 empty, line 14 due", Rule::AmountPaidDiffers, true,
         [](ReturnFields& f) { setLine(f, ComputationRow::Line14, "340"); }},
        {"line 15 equal to line 14", Rule::AmountPaidDiffers, false,
         [](ReturnFields& f) {
             setLine(f, ComputationRow::Line14, "340");
             setLine(f, ComputationRow::Line15, "340");
         }},
        {"line 14 an overpayment, nothing paid", Rule::AmountPaidDiffers, false,
         [](ReturnFields& f) { setLine(f, ComputationRow::Line14, "-5"); }},
        {"Schedule A cost above the exclusion", Rule::BalanceSheetToAttach, true,
         [](ReturnFields& f) { setScheduleA(f, 4, 7, OriginalCost, "223,800.01"); }},
        {"Schedule A cost at the exclusion", Rule::BalanceSheetToAttach, false,
         [](ReturnFields& f) { setScheduleA(f, 4, 7, OriginalCost, "223,800.00"); }},
        {"question D unanswered", Rule::QuestionDUnanswered, true,
         [](ReturnFields& f) { f.setCheck(Field::Page1_chkBox2, 0); }},
        {"question D Yes, D-1 and D-2 empty", Rule::QuestionDSchedulesEmpty, true,
         [](ReturnFields& f) {
             f.setCheck(Field::Page1_chkBox1, 1);
             f.setCheck(Field::Page1_chkBox2, 0);
         }},
        {"question D Yes with a D-2 row", Rule::QuestionDSchedulesEmpty, false,
         [](ReturnFields& f) {
             f.setCheck(Field::Page1_chkBox1, 1);
             f.setCheck(Field::Page1_chkBox2, 0);
             // A single D-2 row is enough to quiet the rule.
             LocationSchedules(f.schedules, 1).setCell(Schedule::D2, 3, 1, QStringLiteral("Copier"));
         }},
        {"question D Yes for a QHTC", Rule::QuestionDSchedulesEmpty, false,
         [](ReturnFields& f) {
             f.setCheck(Field::Page1_chkBox1, 1);
             f.setCheck(Field::Page1_chkBox2, 0);
             // Marking QHTC quiets the rule even with both D-1 and D-2 empty.
             f.setCheck(Field::Page1_chkQHTC, 1);
         }},
        {"question E unanswered", Rule::QuestionEUnanswered, true,
         [](ReturnFields& f) { f.setCheck(Field::Page1_chkBox2No, 0); }},
        {"question E Yes", Rule::TenantListToAttach, true,
         [](ReturnFields& f) {
             f.setCheck(Field::Page1_chkBox2No, 0);
             f.setCheck(Field::Page1_chkBox2Yes, 1);
         }},
        {"no title", Rule::SignatureTitleMissing, true, [](ReturnFields& f) { f.setText(Field::Page2_txtTitle, {}); }},
        {"no date", Rule::SignatureDateMissing, true,
         [](ReturnFields& f) { f.setText(Field::Page2_mskOwnerDate, QStringLiteral("__/__/____")); }},
        {"impossible date", Rule::SignatureDateMissing, true,
         [](ReturnFields& f) { f.setText(Field::Page2_mskOwnerDate, QStringLiteral("02/30/2015")); }},
        {"firm without PTIN", Rule::PreparerPtinMissing, true,
         [](ReturnFields& f) { f.setText(Field::Page2_txtFirmName, QStringLiteral("Smith CPA")); }},
        {"firm with PTIN", Rule::PreparerPtinMissing, false,
         [](ReturnFields& f) {
             f.setText(Field::Page2_txtFirmName, QStringLiteral("Smith CPA"));
             f.setText(Field::Page2_txtPreparerPTIN, QStringLiteral("P01234567"));
         }},
        {"worksheet line 1 differs from line 8", Rule::ExtensionLine1Differs, true,
         [](ReturnFields& f) {
             f.grdEstimatedCost.setCell(1, 3, QStringLiteral("100,000"));
             setLine(f, ComputationRow::Line8, "100,001");
         }},
        {"worksheet line 1 equal to line 8", Rule::ExtensionLine1Differs, false,
         [](ReturnFields& f) {
             f.grdEstimatedCost.setCell(1, 3, QStringLiteral("100,000"));
             setLine(f, ComputationRow::Line8, "100,000");
         }},
        {"extension requested", Rule::ExtensionCopyToAttach, true,
         [](ReturnFields& f) {
             // An extension date alone is enough for the reminder to attach its copy.
             f.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/20/2015"));
         }},
        {"late with tax due, lines 12 and 13 empty", Rule::LatePenaltiesMissing, true,
         [](ReturnFields& f) { setLine(f, ComputationRow::Line9, "340"); }},
        {"late with line 12 filled", Rule::LatePenaltiesMissing, false,
         [](ReturnFields& f) {
             setLine(f, ComputationRow::Line9, "340");
             setLine(f, ComputationRow::Line12, "85");
         }},
        {"late, tax paid with the extension request", Rule::LatePenaltiesMissing, false,
         [](ReturnFields& f) {
             setLine(f, ComputationRow::Line9, "340");
             setLine(f, ComputationRow::Line10, "340");
         }},
        {"extension requested, tax unpaid", Rule::ExtensionWithoutPayment, true,
         [](ReturnFields& f) {
             f.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/20/2015"));
             setLine(f, ComputationRow::Line9, "340");
             setLine(f, ComputationRow::Line12, "85");
         }},
        {"extension requested, tax paid with it", Rule::ExtensionWithoutPayment, false,
         [](ReturnFields& f) {
             f.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/20/2015"));
             setLine(f, ComputationRow::Line9, "340");
             setLine(f, ComputationRow::Line10, "340");
         }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh clean return, so its one change is the only difference.
        ReturnFields f = cleanReturn();
        c.change(f);
        const auto findings = ReturnReview::review(f, Today);
        EXPECT_EQ(find(findings, c.rule) != nullptr, c.fires) << c.name;
    }
}

TEST(ReturnReview, FindingsNameTheirPlaceAndWhy)
{
    ReturnFields f = cleanReturn();
    // Two faults: a two-digit year in row 2 and no ID kind marked. Both remain in f for the
    // summary checked at the end.
    typeRow2(f, "2", "12-14  ", "10", "500");
    f.setOption(Field::Page1_chkFEIN, false);
    ReturnReview::Finding row = *find(ReturnReview::review(f, Today), Rule::ScheduleARowNotComputed);
    EXPECT_EQ(row.severity, Severity::Error);
    EXPECT_EQ(row.sentence, QStringLiteral("No remaining cost can be computed for the original cost 500.00, because "
                                           "the year of its date acquired 12-14 has two digits instead of four."));
    EXPECT_EQ(row.place.label, QStringLiteral("Location 1, Schedule A, row 2"));
    EXPECT_EQ(row.place.screen, ReturnReview::Screen::Schedules);
    EXPECT_EQ(row.place.control, QStringLiteral("grdScheduleA"));
    // The place points at the date-acquired cell of location 1, row 2, because the year is at
    // fault.
    EXPECT_EQ(std::tuple(row.place.location, row.place.row, row.place.column), std::tuple(1, 2, DateAcquired));

    // A cost below 0 is never depreciated, whatever the other cells hold.
    typeRow2(f, "", "", "", "-500");
    row = *find(ReturnReview::review(f, Today), Rule::ScheduleARowNotComputed);
    EXPECT_EQ(row.sentence, QStringLiteral("No remaining cost can be computed for the original cost -500.00, because "
                                           "the original cost must be above 0."));
    EXPECT_EQ(row.place.column, OriginalCost);

    ReturnFields late = cleanReturn();
    setLine(late, ComputationRow::Line9, "1,000");
    const auto findings = ReturnReview::review(late, QDate(2015, 8, 31));
    const ReturnReview::Finding* penalties = find(findings, Rule::LatePenaltiesMissing);
    ASSERT_NE(penalties, nullptr);
    EXPECT_EQ(penalties->sentence,
              QStringLiteral("Filed and paid on 08/31/2015: The return is filed late and the tax paid late (both due "
                             "July 31, 2015). Lines 12 and 13 are empty: penalties of $100 and interest of $9 are due "
                             "(Return > Penalties and Interest...)."));
    EXPECT_EQ(penalties->place.label, QStringLiteral("Page 2, line 12"));
    // Reviewed on July 31 itself, nothing is late, because the due day still counts as on time.
    EXPECT_EQ(find(ReturnReview::review(late, QDate(2015, 7, 31)), Rule::LatePenaltiesMissing), nullptr);

    // An extension request without the tax leaves the return due July 31.
    late.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/20/2015"));
    const auto unextended = ReturnReview::review(late, QDate(2015, 10, 15));
    const ReturnReview::Finding* extension = find(unextended, Rule::ExtensionWithoutPayment);
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->sentence,
              QStringLiteral("The extension request was not accompanied by the tax: the return was due July 31, "
                             "2015, and line 10 paid $0 of the tax of $1,000 by then."));
    EXPECT_EQ(extension->place.label, QStringLiteral("Page 2, line 10"));
    EXPECT_TRUE(find(unextended, Rule::LatePenaltiesMissing)
                    ->sentence.contains(QStringLiteral("filed late and the tax paid late (both due July 31, 2015)")));

    // With the tax paid by July 31 the return is due Monday, November 2:
    // filed that day, nothing is late.
    setLine(late, ComputationRow::Line10, "1,000");
    const auto extended = ReturnReview::review(late, QDate(2015, 11, 2));
    EXPECT_EQ(find(extended, Rule::ExtensionWithoutPayment), nullptr);
    EXPECT_EQ(find(extended, Rule::LatePenaltiesMissing), nullptr);
    // f still holds its two errors: the negative cost in row 2 and the unmarked ID kind.
    EXPECT_EQ(ReturnReview::summary(ReturnReview::review(f, Today)),
              QStringLiteral("2 errors, no warnings, no reminders"));
}

TEST(ReturnReviewCli, ListsFindingsAndFailsOnErrors)
{
    QTemporaryDir dir;
    // Saves the fields in client-file form under the temporary directory and returns the path for
    // the command line.
    const auto write = [&dir](const QString& name, const ReturnFields& fields) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(clientFileBytes(fields));
        return file.fileName();
    };
    const QString clean = write(QStringLiteral("clean.D16"), cleanReturn());
    ReturnFields faulty = cleanReturn();
    // One error and one warning, so the warning's line follows the error's in the output.
    faulty.setText(Field::Page1_txtName, {});
    faulty.setText(Field::Page2_txtTitle, {});
    const QString bad = write(QStringLiteral("faulty.D16"), faulty);

    // --on sets the review date as Today does. A file with no findings prints one line and exits
    // 0.
    const CliRun ok = runCli({QStringLiteral("review"), QStringLiteral("--on"), QStringLiteral("2016-07-15"), clean});
    EXPECT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(ok.out), clean + QStringLiteral(": no findings\n"));

    const CliRun failed =
        runCli({QStringLiteral("review"), QStringLiteral("--on"), QStringLiteral("2016-07-15"), clean, bad});
    // Exit code 1 when any file has an error. Each finding prints as path, severity, place and
    // sentence, one line each, after the clean file's line.
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(failed.out),
              clean + QStringLiteral(": no findings\n") + bad +
                  QStringLiteral(": error: Page 1, business name: Page 1 has no business name.\n") + bad +
                  QStringLiteral(": warning: Page 2, title: The signature block on page 2 has no title.\n"));

    // With --json, each finding is one JSON object per line, giving the file, severity, rule as a
    // hyphenated name and the control.
    const CliRun json = runCli({QStringLiteral("review"), QStringLiteral("--json"), bad});
    EXPECT_EQ(json.exitCode, 1);
    const QList<QByteArray> lines = json.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first[QStringLiteral("file")], QJsonValue(bad));
    EXPECT_EQ(first[QStringLiteral("severity")], QJsonValue(QStringLiteral("error")));
    EXPECT_EQ(first[QStringLiteral("rule")], QJsonValue(QStringLiteral("business-name-missing")));
    EXPECT_EQ(first[QStringLiteral("control")], QJsonValue(QStringLiteral("txtName")));

    // A file that cannot be read is reported as an error finding placed at "file", and the exit
    // code is 1.
    const CliRun missing = runCli({QStringLiteral("review"), dir.filePath(QStringLiteral("none.D16"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.out.contains(": error: file: ")) << missing.out.toStdString();
}

TEST(ReturnReview, CountsAreThoseOfTheReview)
{
    // The full return has a finding on each of its thousands of Schedule A rows.
    for (const ReturnFields& fields : {ReturnFields(), FullReturn::fullReturn()}) {
        const std::vector<ReturnReview::Finding> findings = ReturnReview::review(fields, Today);
        // count must agree with tallying review's findings by severity, for both an empty return
        // and the full one.
        const ReturnReview::Counts counts = ReturnReview::count(fields, Today);
        const auto of = [&](ReturnReview::Severity severity) {
            return std::count_if(findings.begin(), findings.end(),
                                 [&](const ReturnReview::Finding& f) { return f.severity == severity; });
        };
        EXPECT_EQ(counts.errors, of(ReturnReview::Severity::Error));
        EXPECT_EQ(counts.warnings, of(ReturnReview::Severity::Warning));
        EXPECT_EQ(counts.reminders, of(ReturnReview::Severity::Reminder));
    }
}
