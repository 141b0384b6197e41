/*
 * Builds last year's return as a fixture, applies one kind of change to a copy and checks the
 * finding YearComparison::compare gives, with its sentence, place and warning severity. The
 * remaining tests check that ReturnReview lists those findings after the return's own in a section
 * of their own. They also check that LastYearFile finds and reads the prior-year file, and that
 * the built command-line program's review command prints the section. Schedule A rows are written
 * through LocationSchedules; page 2 lines go straight into column B of the computation grid.
 */
#include "engine/YearComparison.h"
#include "document/LastYearFile.h"
#include "engine/LocationSchedules.h"
#include "engine/ReturnReview.h"
#include "engine/ScheduleARow.h"
#include "io/ClientFileWriter.h"
#include "model/ComputationGrid.h"
#include "model/ReturnFields.h"

#include "../support/CliRunner.h"
#include "../support/PriorYearFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

using ReturnReview::Rule;
using namespace ScheduleAColumn;

namespace {

// Writes the five Schedule A columns of one row at one location, each text as given with no
// formatting applied.
void setRow(ReturnFields& f, int location, int row, const char* category, const char* what, const char* date,
            const char* rate, const char* cost)
{
    const LocationSchedules schedules(f.schedules, location);
    for (const auto& [column, text] :
         {std::pair{Category, category}, std::pair{TypeOfProperty, what}, std::pair{DateAcquired, date},
          std::pair{Rate, rate}, std::pair{OriginalCost, cost}})
        schedules.setCell(Schedule::A, row, column, QString::fromLatin1(text));
}

// Blanking all five columns is what the comparison treats as the row no longer being on the
// return.
void clearRow(ReturnFields& f, int location, int row)
{
    setRow(f, location, row, "", "", "", "", "");
}

void setLine(ReturnFields& f, int row, const char* text)
{
    f.grdComputationOfPPT.setCell(row, ComputationColumn::B, QString::fromLatin1(text));
}

// Last year's return of the prior-year fixture's client: three rows at the
// business address, one at a second location.
ReturnFields lastYear()
{
    // The prior-year client supplies the name and both addresses. The taxpayer number and rows are
    // added so the identity and row rules have something to compare.
    ReturnFields f = PriorYearFiles::client(QStringLiteral("ACME"));
    f.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("123456789"));
    LocationSchedules(f.schedules, 1).setAddressLine(AddressLine1, QStringLiteral("100 Main St NW"));
    // Location 1's costs sum to 26,200 and location 2 adds 800, giving the 27,000 total the
    // lower-cost sentence quotes.
    setRow(f, 1, 1, "2", "Desk", "06-2013", "10", "1,200.00");
    setRow(f, 1, 2, "1", "Lathe", "03-2012", "20", "5,000.00");
    setRow(f, 1, 3, "2", "Truck", "01-2014", "20", "20,000.00");
    LocationSchedules(f.schedules, 2).setAddressLine(AddressLine1, QStringLiteral("200 K St NW"));
    setRow(f, 2, 1, "2", "Shelves", "05-2011", "10", "800.00");
    setLine(f, ComputationRow::Line6, "100,000");
    setLine(f, ComputationRow::Line9, "0");
    return f;
}

// Returns the first finding of the rule, or nullptr. Each case looks only at its own rule, so
// findings of other rules are ignored.
const ReturnReview::Finding* find(const std::vector<ReturnReview::Finding>& findings, Rule rule)
{
    for (const auto& f : findings)
        if (f.rule == rule)
            return &f;
    return nullptr;
}

} // namespace

// This year's return made from last year's with one kind of change each: the
// finding it gives, its sentence and the place "Go to" shows.
TEST(YearComparison, EachKindOfChange)
{
    // An empty sentence means the rule must not fire for this change, and place is then unused.
    struct Case {
        const char* name;
        std::function<void(ReturnFields&)> change;
        Rule rule;
        const char* sentence; // empty: the rule does not fire
        const char* place;
    };
    const Case cases[] = {
        {"location 2 emptied",
         [](ReturnFields& f) {
             clearRow(f, 2, 1);
             // Both the row and the address line are blanked, so location 2 has neither.
             LocationSchedules(f.schedules, 2).setAddressLine(AddressLine1, {});
         },
         Rule::LastYearLocationGone,
         "Location 2 (200 K St NW) had schedule rows or an address last year; this year it has neither.",
         "Location 2, address"},
        {"a row removed", [](ReturnFields& f) { clearRow(f, 1, 2); }, Rule::LastYearRowMissing,
         "Last year's Schedule A row \"Lathe\" acquired 03-2012 (location 1, row 2, original cost 5,000.00) is not on "
         "this return: disposed of?",
         "Location 1, Schedule A, row 2"},
        {"a row moved to another place, unchanged",
         [](ReturnFields& f) {
             // The moved row differs only in letter case, a trailing blank and number formatting
             // (20.00 for 10's neighbour 20, 5000 for 5,000.00). It still matches last year's row,
             // so nothing is reported missing.
             clearRow(f, 1, 2);
             setRow(f, 2, 5, "1", "lathe ", "03-2012", "20.00", "5000");
         },
         Rule::LastYearRowMissing, "", ""},
        {"a cost changed", [](ReturnFields& f) { setRow(f, 1, 1, "2", "Desk", "06-2013", "10", "1,500.00"); },
         Rule::LastYearRowChanged,
         "Schedule A row \"Desk\" acquired 06-2013 carried from last year changed: original cost 1,200.00 last year, "
         "1,500.00 now.",
         "Location 1, Schedule A, row 1"},
        {"a date changed in place", [](ReturnFields& f) { setRow(f, 1, 1, "2", "Desk", "07-2013", "10", "1,200.00"); },
         Rule::LastYearRowChanged,
         "Schedule A row \"Desk\" acquired 06-2013 carried from last year changed: date acquired 06-2013 last year, "
         "07-2013 now.",
         "Location 1, Schedule A, row 1"},
        {"category and rate changed",
         [](ReturnFields& f) { setRow(f, 1, 1, "3", "Desk", "06-2013", "30", "1,200.00"); }, Rule::LastYearRowChanged,
         "Schedule A row \"Desk\" acquired 06-2013 carried from last year changed: category 2 last year, 3 now; rate "
         "10 last year, 30 now.",
         "Location 1, Schedule A, row 1"},
        {"a date changed in place is not a removal",
         [](ReturnFields& f) { setRow(f, 1, 1, "2", "Desk", "07-2013", "10", "1,200.00"); }, Rule::LastYearRowMissing,
         "", ""},
        {"total cost lower, no row removed",
         [](ReturnFields& f) { setRow(f, 1, 3, "2", "Truck", "01-2014", "20", "2,000.00"); }, Rule::LastYearCostLower,
         "Schedule A's total original cost is $9,000, lower than last year's $27,000, though no row of last year was "
         "removed.",
         "Location 1, Schedule A, row 1"},
        {"total cost lower with a row removed", [](ReturnFields& f) { clearRow(f, 1, 3); }, Rule::LastYearCostLower, "",
         ""},
        {"line 6 up 30 %", [](ReturnFields& f) { setLine(f, ComputationRow::Line6, "130,000"); },
         Rule::LastYearLineChanged, "Line 6 of page 2 is $130,000 against $100,000 last year (+30 %).",
         "Page 2, line 6"},
        {"line 6 down 25 %: not more than a quarter",
         [](ReturnFields& f) { setLine(f, ComputationRow::Line6, "75,000"); }, Rule::LastYearLineChanged, "", ""},
        {"line 9 from nothing", [](ReturnFields& f) { setLine(f, ComputationRow::Line9, "340"); },
         Rule::LastYearLineChanged, "Line 9 of page 2 is $340 against $0 last year.", "Page 2, line 9"},
        {"name changed", [](ReturnFields& f) { f.setText(Field::Page1_txtName, QStringLiteral("ACME Holdings")); },
         Rule::LastYearIdentityChanged, "The business name is \"ACME Holdings\"; last year it was \"ACME\".",
         "Page 1, business name"},
        {"FEIN changed", [](ReturnFields& f) { f.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("987654321")); },
         Rule::LastYearIdentityChanged, "The FEIN/SSN is \"987654321\"; last year it was \"123456789\".",
         "Page 1, taxpayer identification number"},
        {"address changed", [](ReturnFields& f) { f.setText(Field::Page1_txtZipCode1, QStringLiteral("22202")); },
         Rule::LastYearIdentityChanged,
         "The mailing address is \"ACME Mail Box, Arlington, VA, 22202\"; last year it was \"ACME Mail Box, "
         "Arlington, VA, 22201\".",
         "Page 1, mailing address"},
        {"only blanks and letter case differ",
         [](ReturnFields& f) { f.setText(Field::Page1_txtCity, QStringLiteral(" ARLINGTON ")); },
         Rule::LastYearIdentityChanged, "", ""},
    };
    // A return compared with itself gives no findings, so every finding below comes from its
    // case's change.
    const ReturnFields before = lastYear();
    EXPECT_TRUE(YearComparison::compare(before, before).empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so changes never accumulate.
        ReturnFields now = lastYear();
        c.change(now);
        const auto findings = YearComparison::compare(now, before);
        const ReturnReview::Finding* found = find(findings, c.rule);
        if (QByteArrayView(c.sentence).isEmpty()) {
            // Googletest streams the message only when the expectation fails, which is when found
            // is not null.
            EXPECT_EQ(found, nullptr) << found->sentence.toStdString();
            continue;
        }
        // ASSERT ends this case before a null found could be dereferenced.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->sentence, QString::fromUtf8(c.sentence));
        EXPECT_EQ(found->place.label, QString::fromUtf8(c.place));
        EXPECT_EQ(found->severity, ReturnReview::Severity::Warning);
    }
}

// The review lists the comparison after the return's own findings, in its
// own section, only when last year's return is given.
TEST(YearComparison, IsTheReviewsLastSection)
{
    // Removing the lathe row gives the comparison at least one finding, so the compared review
    // must come out longer.
    ReturnFields now = lastYear();
    clearRow(now, 1, 2);
    // The same day goes to both reviews, so their own-return findings can match.
    const QDate today(2016, 7, 15);
    const auto alone = ReturnReview::review(now, today);
    const ReturnFields before = lastYear();
    const auto compared = ReturnReview::review(now, today, &before);
    // The first alone.size() findings must be in the Return section, and each one after them in
    // the comparison's.
    ASSERT_GT(compared.size(), alone.size());
    for (size_t i = 0; i < compared.size(); ++i)
        EXPECT_EQ(compared[i].section,
                  i < alone.size() ? ReturnReview::Section::Return : ReturnReview::Section::ComparedWithLastYear);
    EXPECT_EQ(ReturnReview::sectionName(ReturnReview::Section::ComparedWithLastYear),
              QStringLiteral("Compared with last year"));
}

// Last year's file is the one of the same name beside this year's, else in
// last year's folder; it is read as last year wrote it.
TEST(YearComparison, FindsAndReadsLastYearsFile)
{
    // Lookup order checked below: nothing when no prior-year file exists, then the folder's file,
    // then the file beside this year's once both exist.
    QTemporaryDir dir;
    const QString thisYear = dir.filePath(QStringLiteral("clients/ACME.D16"));
    PriorYearFiles::write(thisYear, clientFileBytes(lastYear()));
    // Only this year's file exists and no folder is given, so nothing is found.
    EXPECT_TRUE(LastYearFile::find(thisYear, {}).isEmpty());

    // The folder's file has a lower-case name, yet it is still matched to this year's upper-case
    // one.
    const QString inFolder = dir.filePath(QStringLiteral("2015/acme.d15"));
    PriorYearFiles::write(inFolder, PriorYearFiles::priorYearBytes(lastYear()));
    EXPECT_EQ(LastYearFile::find(thisYear, dir.filePath(QStringLiteral("2015"))), inFolder);

    const QString beside = dir.filePath(QStringLiteral("clients/ACME.D15"));
    PriorYearFiles::write(beside, PriorYearFiles::priorYearBytes(lastYear()));
    EXPECT_EQ(LastYearFile::find(thisYear, dir.filePath(QStringLiteral("2015"))), beside);

    // Reading back a file written as last year's gives fields that compare equal to the fixture.
    const std::optional<ReturnFields> read = LastYearFile::read(beside);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(YearComparison::compare(*read, lastYear()).empty());
    // This year's file is not last year's return.
    EXPECT_FALSE(LastYearFile::read(thisYear).has_value());
}

// Runs the built command-line program on a temporary folder. The first run has no file beside this
// year's, so no comparison section is printed.
TEST(YearComparison, ReviewCommandPrintsTheSection)
{
    QTemporaryDir dir;
    ReturnFields now = lastYear();
    clearRow(now, 1, 2);
    const QString thisYear = dir.filePath(QStringLiteral("ACME.D16"));
    // This year's return lacks the lathe row, which the comparison reports once last year's file
    // is found.
    PriorYearFiles::write(thisYear, clientFileBytes(now));
    const QString onlyLathe = QStringLiteral(
        "Location 1, Schedule A, row 2: Last year's Schedule A row \"Lathe\" acquired 03-2012 (location 1, row 2, "
        "original cost 5,000.00) is not on this return: disposed of?\n");

    // --on fixes the review day for each run.
    const QStringList review{QStringLiteral("review"), QStringLiteral("--on"), QStringLiteral("2016-07-15")};
    const CliRun alone = runCli(review + QStringList{thisYear});
    EXPECT_FALSE(alone.out.contains("Compared with last year")) << alone.out.toStdString();

    const QString beside = dir.filePath(QStringLiteral("ACME.D15"));
    PriorYearFiles::write(beside, PriorYearFiles::priorYearBytes(lastYear()));
    // Same arguments as the first run. Only the file now beside this year's makes the program
    // print the section header with its path, then the warning prefixed by this year's file.
    const CliRun compared = runCli(review + QStringList{thisYear});
    EXPECT_TRUE(QString::fromUtf8(compared.out)
                    .contains(thisYear + QStringLiteral(": Compared with last year (") + beside +
                              QStringLiteral("):\n") + thisYear + QStringLiteral(": warning: ") + onlyLathe))
        << compared.out.toStdString();

    // --last-year names another file; one that is not last year's return is an error.
    const QString elsewhere = dir.filePath(QStringLiteral("old/ACME 2015.D15"));
    // The named file holds this year's own fields under last year's tag, so the comparison has
    // nothing to report.
    PriorYearFiles::write(elsewhere, PriorYearFiles::priorYearBytes(now));
    const CliRun named = runCli(review + QStringList{QStringLiteral("--last-year"), elsewhere, thisYear});
    EXPECT_TRUE(named.out.contains(": Compared with last year (") && named.out.contains("): no findings\n"))
        << named.out.toStdString();
    // Naming this year's file as last year's fails with exit code 1 and a message, because its tag
    // is not last year's.
    const CliRun notLastYears = runCli(review + QStringList{QStringLiteral("--last-year"), thisYear, thisYear});
    EXPECT_EQ(notLastYears.exitCode, 1);
    EXPECT_TRUE(notLastYears.out.contains("could not be read as last year's return")) << notLastYears.out.toStdString();
    // Two return files after the --last-year file give exit code 2, distinct from the 1 of an
    // unreadable last-year file.
    EXPECT_EQ(runCli(review + QStringList{QStringLiteral("--last-year"), beside, thisYear, thisYear}).exitCode, 2);
}
