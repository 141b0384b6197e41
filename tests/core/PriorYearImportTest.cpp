/*
 * Tests importing last year's client files into this year's return. ClientFiles opens a prior-year
 * file, asks whether to import unless a batch is running, rolls each Schedule A row forward to the
 * new valuation date, recomputes location totals and page 2, drops what belonged to last year's
 * filing, and leaves a return that must be saved under a new name; FileCommands and the command
 * line's convert reach the same import. The fixture ties ClientFiles to a ScriptedInteraction
 * whose queued answers reply in order and which records everything shown, so tests read back both
 * questions and messages. Prior-year input is either a fixture file or this year's layout
 * relabelled with last year's tag.
 */
#include "document/ClientFiles.h"
#include "document/FileCommands.h"
#include "engine/ComputationLayout.h"
#include "engine/LocationSchedules.h"
#include "io/ClientFileReader.h"
#include "io/ClientFileWriter.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/Paths.h"

#include "../support/CliRunner.h"
#include "../support/ScriptedInteraction.h"
#include "../support/TestPaths.h"
#include "ClientFileSamples.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <set>

using namespace ClientFileSamples;
using Answer = Interaction::Answer;

namespace {

// One fixture has rows covering the roll-forward cases; the other is in the earliest layout, which
// imports as last year's files do.
const QString RollForward = QStringLiteral("prior-year-roll-forward.D15");
const QString Earliest = QStringLiteral("earliest-layout.D15");

// Exact texts the import shows, line ends included; the tests compare them whole.
const QString Question = QStringLiteral("Do you wish to import 2015 data into 2016?");
const QString Negative = QStringLiteral("Warning, the accumulated depreciation is negative.\r\n\r\n"
                                        "Check your date and cost.\r\n\r\n\n");
// The message for a row whose date is invalid or in the future, with that date filled in.
QString dateMessage(const QString& date)
{
    return QStringLiteral("The date %1 is invalid or the date is in the future. \r\n\r\nPlease enter a valid date.\n")
        .arg(date);
}

// A prior-year file holding `fields`: this year's layout under last year's tag.
QByteArray priorYearBytes(const ReturnFields& fields)
{
    // A client file's first line is its tag, ending at the first CRLF; replacing the bytes before
    // it with the quoted prior-year tag makes the reader take the rest as last year's file.
    QByteArray bytes = clientFileBytes(fields);
    bytes.replace(0, bytes.indexOf("\r\n"), QByteArray('"' + Edition::priorYearFileTag().toLatin1() + '"'));
    return bytes;
}

LetterValues templateLetter()
{
    return {QStringLiteral("{\\rtf1 Dear <Client Name>,\\par}"), 1.0f, 1.0f, 0.75f, 0.75f};
}

class PriorYearImport : public testing::Test {
protected:
    PriorYearImport()
    {
        // Every return this ClientReturn fills gets both letters from templateLetter, so tests can
        // compare letters against it.
        clientReturn.setLetterTemplateLoader(
            [](ReturnFields& f) { f.preparerLetter = f.billingLetter = templateLetter(); });
    }

    // A copy of a fixture, or a file of `bytes`, in the temporary folder.
    QString copyOf(const QString& fixture, const QString& name) { return fileOf(name, readFile(testData(fixture))); }
    // Writes the bytes under the given name in the temporary folder and returns the full path.
    QString fileOf(const QString& name, const QByteArray& bytes)
    {
        const QString p = m_dir.filePath(name);
        EXPECT_TRUE(writeFile(p, bytes));
        return p;
    }

    // Imports as the batch does: no question.
    void importInBatch(const QString& path)
    {
        // A running batch answers the import question itself, so nothing is asked; the flag is
        // cleared afterwards so later opens ask again.
        clientReturn.setBatchRunning(true);
        ASSERT_TRUE(files.OpenClientFile(path));
        clientReturn.setBatchRunning(false);
    }

    QStringList told() const
    {
        QStringList texts;
        // Entries with asked set are questions; only the others, the messages, are kept.
        for (const ScriptedInteraction::Shown& shown : ui.shown()) {
            if (!shown.asked)
                texts << shown.question.text;
        }
        return texts;
    }

    const GridSheet& scheduleA() const { return clientReturn.fields().schedules.sheet(Schedule::A); }
    // A view of one location's schedules by its number, 1 to LocationCount.
    ConstLocationSchedules location(int n) const { return ConstLocationSchedules(clientReturn.fields().schedules, n); }
    QString page2(int row, int column) const
    {
        return clientReturn.fields().grdComputationOfPPT.cell(row, column).toString();
    }

    // Members are built in declaration order, so ClientFiles receives a return, interaction,
    // settings and folders that already exist.
    QTemporaryDir m_dir;
    ScriptedInteraction ui;
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    ClientReturn clientReturn;
    ClientFiles files{clientReturn, ui, settings, folders};
};

} // namespace

TEST_F(PriorYearImport, ScheduleARowsRollForwardToTheNewValuationDate)
{
    // Yes answers the import question asked while the file opens.
    ui.queueAnswer(Answer::Yes);
    ASSERT_TRUE(files.OpenClientFile(testData(RollForward)));

    struct Case {
        int location;
        int row;
        const char* accumulated;
        const char* remaining;
        const char* what;
    };
    // Columns 6 and 7 hold accumulated depreciation and remaining cost. For row 1, 20 % of
    // 1,000.00 over twelve months is 200.00, leaving 800.00; capped rows stop at 90 % or 75 % of
    // cost; rows that cannot roll are left empty; rounding goes to the even cent, so 1000.005
    // counts as 1,000.00.
    const Case cases[] = {
        {1, 1, "200.00", "800.00", "07-2014 at 20 % of 1,000.00: twelve months"},
        {1, 2, "900.00", "100.00", "01-2005 at 30 %: capped at 90 % of cost"},
        {1, 3, "750.00", "250.00", "01-2005 at 12 %: capped at 75 % of cost"},
        {1, 4, "-50.00", "1,250.00", "12-2015: negative, kept"},
        {1, 5, "", "", "category 4: incomplete"},
        {1, 6, "", "", "13-2014: invalid date"},
        {1, 7, "0.02", "0.13", "a half cent goes to the even cent"},
        {1, 8, "200.00", "800.00", "a cost of 1000.005 counts as 1,000.00"},
        {1, 9, "0.00", "400.00", "a rate that is text counts as 0"},
        {3, 1, "0.00", "1,000.00", "no accumulated depreciation last year: none now"},
        {3, 2, "-50.00", "1,250.00", "12-2015 in another location: negative, kept"},
        {3, 3, "1,500.00", "500.00", "01-2010 at 20 %: capped at 75 % of cost"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(location(c.location).cell(Schedule::A, c.row, 6), QString::fromLatin1(c.accumulated));
        EXPECT_EQ(location(c.location).cell(Schedule::A, c.row, 7), QString::fromLatin1(c.remaining));
    }
    // The other columns come as they were.
    EXPECT_EQ(location(1).cell(Schedule::A, 8, 5), QStringLiteral("1000.005"));
    EXPECT_EQ(location(3).cell(Schedule::A, 3, 2), QStringLiteral("Forklift"));

    // The first thing shown is the import question, offering Yes, No and Cancel, with a question
    // icon and Cancel as the default.
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_TRUE(ui.shown().front().asked);
    EXPECT_EQ(ui.shown().front().question.text, Question);
    EXPECT_EQ(ui.shown().front().question.title, QStringLiteral("Import Prior Year Data?"));
    EXPECT_EQ(ui.shown().front().question.buttons, Interaction::Buttons::YesNoCancel);
    EXPECT_EQ(ui.shown().front().question.icon, Interaction::Icon::Question);
    EXPECT_EQ(ui.shown().front().question.defaultAnswer, Answer::Cancel);
    // Once for each row as every location rolls forward: location 1's van and
    // its invalid date, then location 3's van. Location 1, the one shown, is
    // brought forward by the roll alone.
    EXPECT_EQ(told(), (QStringList{Negative, dateMessage(QStringLiteral("13-2014")), Negative}));
    EXPECT_EQ(ui.shown().back().question.title, QStringLiteral("Personal Property Tax - 2016"));
}

// A location 1 row that shows a remaining cost but no accumulated depreciation
// is recomputed as the location shown after a read of an older file, so it
// rolls forward with its depreciation; the same row elsewhere, or without a
// remaining cost, starts the year with none. Location 1 rolls forward alone
// when it has an address line, and is first recomputed when it has none: the
// rows come out the same.
TEST_F(PriorYearImport, ALocationOneRowThatShowsARemainingCostRollsWithItsDepreciation)
{
    // Run once with an address line for location 1 and once without, since both paths must give
    // the same rows.
    for (const bool locationOneAddress : {true, false}) {
        SCOPED_TRACE(locationOneAddress ? "location 1 with an address line" : "location 1 without one");
        ReturnFields file;
        // Locations 1 and 3 each get two equal rows: category 1, 07-2014, 20 %, cost 1,000.00;
        // only row 1 shows a remaining cost.
        for (const int n : {1, 3}) {
            const LocationSchedules schedules(file.schedules, n);
            for (const int row : {1, 2}) {
                schedules.setCell(Schedule::A, row, 1, QStringLiteral("1"));
                schedules.setCell(Schedule::A, row, 3, QStringLiteral("07-2014"));
                schedules.setCell(Schedule::A, row, 4, QStringLiteral("20.00"));
                schedules.setCell(Schedule::A, row, 5, QStringLiteral("1,000.00"));
            }
            schedules.setCell(Schedule::A, 1, 7, QStringLiteral("1,000.00"));
        }
        // Two other locations in use, so that location 1 gets no address of
        // its own when it has none.
        LocationSchedules(file.schedules, 2).setAddressLine(AddressLine1, QStringLiteral("200 M St NW"));
        LocationSchedules(file.schedules, 3).setAddressLine(AddressLine1, QStringLiteral("300 K St NW"));
        LocationSchedules(file.schedules, 1)
            .setAddressLine(AddressLine1, locationOneAddress ? QStringLiteral("100 Main St NW") : QString());
        // A batch import, so no answer is queued.
        importInBatch(fileOf(QStringLiteral("ROWS.D15"), priorYearBytes(file)));

        // Only location 1's row 1 rolls, 20 % of 1,000.00 giving 200.00 and 800.00; every other
        // row starts at 0.00 with its whole cost remaining.
        const struct {
            int location;
            int row;
            const char* accumulated;
            const char* remaining;
        } cases[] = {{1, 1, "200.00", "800.00"},
                     {1, 2, "0.00", "1,000.00"},
                     {3, 1, "0.00", "1,000.00"},
                     {3, 2, "0.00", "1,000.00"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "location " << c.location << ", row " << c.row);
            EXPECT_EQ(location(c.location).cell(Schedule::A, c.row, 6), QString::fromLatin1(c.accumulated));
            EXPECT_EQ(location(c.location).cell(Schedule::A, c.row, 7), QString::fromLatin1(c.remaining));
        }
        // Location 1's total is checked only when it has an address line: 800.00 + 1,000.00 =
        // 1,800.00.
        if (locationOneAddress) {
            EXPECT_EQ(location(1).totalRemainingCost(), QStringLiteral("1,800.00"));
        }
        // Location 3 totals 1,000.00 + 1,000.00.
        EXPECT_EQ(location(3).totalRemainingCost(), QStringLiteral("2,000.00"));
        // Page 2 sums every location in whole dollars, 1,800 + 2,000 = 3,800, in both passes.
        EXPECT_EQ(page2(ComputationRow::Line1, ComputationColumn::B), QStringLiteral("3,800"));
        // These rows roll without a negative or invalid-date message.
        EXPECT_EQ(told(), QStringList());
    }
}

// Sound behaviour: every location that has an address line gets totals of its
// rolled rows, though location 2 between them has none; and page 2 carries
// the rolled rows of every location, not last year's remaining cost.
TEST_F(PriorYearImport, TotalsOfEveryLocationAndPageTwoFollowTheRolledRows)
{
    // RollForward in a batch, so no question is asked.
    importInBatch(testData(RollForward));

    EXPECT_EQ(location(1).totalOriginalCost(), QStringLiteral("6,400.15"));
    EXPECT_EQ(location(1).totalRemainingCost(), QStringLiteral("3,600.13"));
    EXPECT_EQ(location(3).totalOriginalCost(), QStringLiteral("4,200.00"));
    EXPECT_EQ(location(3).totalRemainingCost(), QStringLiteral("2,750.00"));
    // Location 2 has no address line, so it gets no total at all.
    EXPECT_EQ(location(2).totalRemainingCost(), QString());

    using namespace ComputationRow;
    using ComputationColumn::A;
    using ComputationColumn::B;
    const struct {
        int row;
        const char* original;
        const char* remaining;
    } lines[] = {{Line1, "2,900", "1,900"}, {Line2, "6,000", "3,200"}, {Line3, "1,700", "1,250"}};
    for (const auto& line : lines) {
        EXPECT_EQ(page2(line.row, A), QString::fromLatin1(line.original));
        EXPECT_EQ(page2(line.row, B), QString::fromLatin1(line.remaining));
    }
    EXPECT_EQ(page2(Line4, B), QStringLiteral("150"));
    // 6,500 is 1,900 + 3,200 + 1,250 + 150.
    EXPECT_EQ(page2(Line6, B), QStringLiteral("6,500"));
    EXPECT_EQ(page2(Line7, B), QStringLiteral("225,000"));
}

TEST_F(PriorYearImport, AnInteractiveImportIsNewWorkToBeSavedUnderANewName)
{
    // A copy, so that the test can check last year's file stays byte for byte as it was.
    const QString old = copyOf(RollForward, QStringLiteral("ACME.D15"));
    const QByteArray oldBytes = readFile(old);
    ui.queueAnswer(Answer::Yes);
    ASSERT_TRUE(files.OpenClientFile(old));

    // The title names last year's file and the path stays on it, yet the return must be saved
    // under a new name; the Open dialog and recent files now point at that file.
    EXPECT_EQ(clientReturn.title(), QStringLiteral("VARNO - 2016 using ") + old + QStringLiteral(" (Changed)"));
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_TRUE(clientReturn.tracksChanges());
    EXPECT_TRUE(clientReturn.mustSaveAs());
    EXPECT_EQ(clientReturn.filePath(), old);
    EXPECT_EQ(files.dialogs().DialogDirectory(DialogAction::Get, DialogKind::Open), m_dir.path() + QLatin1Char('/'));
    EXPECT_EQ(files.recentFiles().entries().front(), old);
    EXPECT_FALSE(ui.busy());

    // The save dialog is cancelled; the request it made proposed the .D15 name as .D16, in the
    // documents folder rather than beside last year's file.
    ui.queueSaveFile(std::nullopt);
    files.SaveReturn();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests().back().proposedName, QStringLiteral("ACME.D16"));
    EXPECT_EQ(ui.fileRequests().back().directory, Paths::documentsFolder());

    // Last year's file is never overwritten.
    EXPECT_FALSE(files.WriteClientFile(old));
    EXPECT_EQ(readFile(old), oldBytes);
    EXPECT_TRUE(clientReturn.isChanged());
}

TEST(PriorYearImportCommand, SingleClientAsksForLastYearsFileAndImportsIt)
{
    ScriptedInteraction ui;
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    ClientReturn clientReturn;
    FileCommands commands(clientReturn, ui, settings, folders);
    const QString old = testData(RollForward);
    // The file dialog returns the fixture, then Yes answers the import question.
    ui.queueOpenFile(old);
    ui.queueAnswer(Answer::Yes);

    commands.ImportSingleClient();

    ASSERT_EQ(ui.fileRequests().size(), 1u);
    // The dialog offers last year's files by their extension.
    EXPECT_EQ(ui.fileRequests().front().filters.front(), QStringLiteral("Company Files (D15) (*.D15)"));
    EXPECT_EQ(clientReturn.title(), QStringLiteral("VARNO - 2016 using ") + old + QStringLiteral(" (Changed)"));
    EXPECT_TRUE(clientReturn.mustSaveAs());
    EXPECT_EQ(clientReturn.fields().schedules.sheet(Schedule::A).cell(1, 7), QStringLiteral("800.00"));

    // Declined, the import leaves a new return with nothing to save.
    ui.queueAnswer(Answer::No);
    ui.queueOpenFile(old);
    ui.queueAnswer(Answer::No);
    commands.ImportSingleClient();
    // The return holds none of the rows imported before.
    EXPECT_FALSE(clientReturn.isChanged());
    EXPECT_EQ(clientReturn.fields().schedules.sheet(Schedule::A).cell(1, 7), QString());
}

TEST_F(PriorYearImport, ABatchIsNotAskedAndTheReturnIsNotMarkedChanged)
{
    const QString old = copyOf(RollForward, QStringLiteral("ACME.D15"));
    // A batch run shows only messages, titles the return Unchanged and leaves it unmarked, yet it
    // must still be saved under a new name.
    importInBatch(old);

    ASSERT_FALSE(ui.shown().empty());
    for (const ScriptedInteraction::Shown& shown : ui.shown())
        EXPECT_FALSE(shown.asked) << shown.question.text.toStdString();
    EXPECT_EQ(clientReturn.title(), QStringLiteral("VARNO - 2016 using ") + old + QStringLiteral(" (Unchanged)"));
    EXPECT_FALSE(clientReturn.isChanged());
    EXPECT_TRUE(clientReturn.mustSaveAs());
    EXPECT_EQ(location(1).cell(Schedule::A, 1, 7), QStringLiteral("800.00"));
}

TEST_F(PriorYearImport, DecliningTheQuestionLeavesTheReturnAsItWas)
{
    // A current-year file opened first, whose return must survive the declined import.
    const QString acme = fileOf(QStringLiteral("ACME.D16"), clientFileBytes(distinctReturn()));
    ASSERT_TRUE(files.OpenClientFile(acme));
    const QString title = clientReturn.title();

    // No and Cancel both decline: the open fails, and the fields, path, title and flags stay those
    // of ACME.D16.
    for (const Answer answer : {Answer::No, Answer::Cancel}) {
        ui.queueAnswer(answer);
        EXPECT_FALSE(files.OpenClientFile(testData(RollForward)));
        EXPECT_EQ(ui.shown().back().question.text, Question);
        EXPECT_EQ(clientReturn.fields(), distinctReturn());
        EXPECT_EQ(clientReturn.filePath(), acme);
        EXPECT_EQ(clientReturn.title(), title);
        EXPECT_FALSE(clientReturn.isChanged());
        EXPECT_FALSE(clientReturn.mustSaveAs());
    }
}

TEST_F(PriorYearImport, ADamagedFileLeavesTheEmptyReturn)
{
    // Each fixture is cut to its first lines; the message must name the item where the file ends
    // and where that item belongs in the layout.
    const struct {
        QString fixture;
        int lines;
        const char* where;
    } cases[] = {
        {RollForward, 9000, "Item 9001 of 20177 (grdScheduleA of location 5, row 121, column 5)"},
        {Earliest, 3, "Item 4 of 20125 (unused item)"},
    };
    // What a failed open leaves: a new return holding the template letters.
    ReturnFields empty;
    empty.preparerLetter = empty.billingLetter = templateLetter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // A current-year return is opened first, so the failed import must clear it rather than
        // keep it.
        ASSERT_TRUE(files.OpenClientFile(fileOf(QStringLiteral("ACME.D16"), clientFileBytes(distinctReturn()))));
        const QString cut = fileOf(QStringLiteral("CUT.D15"), firstLines(readFile(testData(c.fixture)), c.lines));
        ui.queueAnswer(Answer::Yes);

        EXPECT_FALSE(files.OpenClientFile(cut));

        EXPECT_EQ(ui.shown().back().question.text,
                  QStringLiteral("The file is either corrupted, outdated, or not a supported file type.\n") +
                      QLatin1String(c.where) +
                      QStringLiteral(": the file ends before this item; expected a text.\nError = 61\n"
                                     "No data available\n\nBecause of this error, no data was loaded."));
        // The title keeps its trailing space.
        EXPECT_EQ(ui.shown().back().question.title, QStringLiteral("Incorrect or Corrupted File "));
        EXPECT_EQ(clientReturn.fields(), empty);
        EXPECT_EQ(clientReturn.filePath(), QString());
        EXPECT_FALSE(clientReturn.isChanged());
    }
}

TEST_F(PriorYearImport, WhatBelongsToLastYearsFilingIsDropped)
{
    // A return with every field set and Schedule A emptied, written under last year's tag.
    ReturnFields file = distinctReturn();
    file.schedules.sheet(Schedule::A).clear();
    importInBatch(fileOf(QStringLiteral("ALL.D15"), priorYearBytes(file)));
    const ReturnFields& imported = clientReturn.fields();

    ReturnFields fresh;
    // Fields of last year's filing, its marks and dates, come in as a new return has them.
    const std::set<Field> dropped = {Field::Page1_chkAddressChange,
                                     Field::Page1_chkUnder50000,
                                     Field::Page1_chkFinalReturn,
                                     Field::Page1_chkAmendedReturn,
                                     Field::Page2_mskOwnerDate,
                                     Field::Page2_mskPreparerDate,
                                     Field::Page2_rdoOutSideUSYes,
                                     Field::Page2_rdoOutSideUSNo,
                                     Field::Extension_chkAddressChange,
                                     Field::Extension_mskOwnerDate,
                                     Field::Extension_mskPreparerDate,
                                     Field::NoteGeneral_mskDateReturnCompleted,
                                     Field::NoteGeneral_mskDateReturnFiled,
                                     Field::NoteGeneral_mskDateOfExtensionRequest};
    // Identification comes from the separate fields, the SSN winning; the
    // extension is in page 1's business name.
    ReturnFields expected = file;
    expected.setText(Field::Page1_TaxpayerIDNo, Masks::withoutDashes(file.text(Field::Page1_mskSSN)));
    expected.setOption(Field::Page1_chkSSN, true);
    expected.setOption(Field::Page1_chkFEIN, false);
    expected.setText(Field::Extension_txtName, file.text(Field::Page1_txtName));
    // Each field in the table is compared by its kind, against the fresh return if dropped and
    // against the expected one otherwise.
    for (const FieldDef& def : FieldTable) {
        SCOPED_TRACE(QString(groupName(def.group).toString() + QLatin1Char('.') + def.name).toStdString());
        const ReturnFields& source = dropped.contains(def.id) ? fresh : expected;
        switch (def.kind) {
        case FieldKind::Text:
        case FieldKind::Masked: EXPECT_EQ(imported.text(def.id), source.text(def.id)); break;
        case FieldKind::Check: EXPECT_EQ(imported.check(def.id), source.check(def.id)); break;
        case FieldKind::Option: EXPECT_EQ(imported.option(def.id), source.option(def.id)); break;
        }
    }

    // The clock is reset, and both letters come from the template rather than from the file.
    EXPECT_EQ(imported.clock, ClockValues());
    EXPECT_EQ(imported.preparerLetter, templateLetter());
    EXPECT_EQ(imported.billingLetter, templateLetter());
    EXPECT_EQ(imported.grdEstimatedCost, file.grdEstimatedCost);
    for (const Schedule s : {Schedule::A, Schedule::B, Schedule::D1, Schedule::D2})
        EXPECT_EQ(imported.schedules.sheet(s), file.schedules.sheet(s));
    // Schedule C is not carried over; it comes in as an empty GridSheet(300, 7).
    EXPECT_EQ(imported.schedules.sheet(Schedule::C), GridSheet(300, 7));
    EXPECT_EQ(imported.schedules.scheduleBTotals, file.schedules.scheduleBTotals);
    EXPECT_EQ(imported.schedules.locationAddresses, file.schedules.locationAddresses);
    // Schedule A was emptied, so every location's remaining cost totals 0.00.
    for (int n = 1; n <= LocationCount; ++n)
        EXPECT_EQ(location(n).totalRemainingCost(), QStringLiteral("0.00"));
    // Page 2 as last year's file had it (row r holds "r,000.00" and "r.50"),
    // but for the lines the emptied schedules feed and the lines computed
    // from them.
    GridSheet page2 = file.grdComputationOfPPT;
    using namespace ComputationRow;
    using ComputationColumn::A, ComputationColumn::B;
    // Lines fed by the emptied schedules come to 0, and the other listed values replace what the
    // file held; row 5's 5,000.00, for example, shows as 5,000.
    const struct {
        int row;
        int column;
        const char* text;
    } carried[] = {
        {Line1, A, "0"},    {Line1, B, "0"},     {Line2, A, "0"},  {Line2, B, "0"},  {Line3, A, "0"},
        {Line3, B, "0"},    {Line5, A, "5,000"}, {Line6, B, "6"},  {Line8, B, "0"},  {Line9, B, "0"},
        {Line11, B, "-13"}, {Line14, B, "18"},   {Line16, B, "0"}, {Line17, B, "0"},
    };
    for (const auto& c : carried)
        page2.setCell(c.row, c.column, QString::fromLatin1(c.text));
    EXPECT_EQ(imported.grdComputationOfPPT, page2);
}

TEST_F(PriorYearImport, TheTaxpayerNumberComesFromTheSeparateFields)
{
    const QString fein = QStringLiteral("52-1234567");
    const QString ssn = QStringLiteral("123-45-6789");
    const QString noFein = Masks::emptyText(Mask::Fein);
    const QString noSsn = Masks::emptyText(Mask::Ssn);
    // FEIN alone gives its digits and the FEIN mark; SSN alone, or both, give the SSN's digits and
    // the SSN mark; with neither, the stored 987654321 and the FEIN mark stay.
    const struct {
        QString fein;
        QString ssn;
        const char* number;
        bool feinMark;
        bool ssnMark;
    } cases[] = {
        {fein, noSsn, "521234567", true, false},
        {noFein, ssn, "123456789", false, true},
        {fein, ssn, "123456789", false, true},
        {noFein, noSsn, "987654321", true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        ReturnFields file;
        file.setText(Field::Page1_mskFedEmployerIDNo, c.fein);
        file.setText(Field::Page1_mskSSN, c.ssn);
        file.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("987654321"));
        file.setOption(Field::Page1_chkFEIN, true);
        // Each case gets its own file, ID1.D15 to ID4.D15.
        importInBatch(fileOf(QStringLiteral("ID%1.D15").arg(++n), priorYearBytes(file)));
        SCOPED_TRACE(n);
        EXPECT_EQ(clientReturn.fields().text(Field::Page1_TaxpayerIDNo), QString::fromLatin1(c.number));
        EXPECT_EQ(clientReturn.fields().option(Field::Page1_chkFEIN), c.feinMark);
        EXPECT_EQ(clientReturn.fields().option(Field::Page1_chkSSN), c.ssnMark);
    }
}

TEST_F(PriorYearImport, TheEarliestLayoutComesInAsLastYearsFilesDoWithoutRollingForward)
{
    ui.queueAnswer(Answer::Yes);
    // The earliest layout asks the same question and leaves a changed return to be saved under a
    // new name.
    ASSERT_TRUE(files.OpenClientFile(testData(Earliest)));
    EXPECT_EQ(ui.shown().front().question.text, Question);
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_TRUE(clientReturn.mustSaveAs());

    const ReturnFields& f = clientReturn.fields();
    EXPECT_EQ(f.text(Field::Page1_txtName), QStringLiteral("ACME HARDWARE"));
    EXPECT_EQ(f.text(Field::Page1_txtNoDCLocation), QStringLiteral("2"));
    EXPECT_EQ(f.text(Field::Page1_TaxpayerIDNo), QStringLiteral("521234567"));
    EXPECT_TRUE(f.option(Field::Page1_chkFEIN));
    EXPECT_EQ(f.check(Field::Page1_chkBox1), 1);
    EXPECT_EQ(f.check(Field::Page1_chkAmendedReturn), 0);
    EXPECT_EQ(f.text(Field::Extension_txtName), QStringLiteral("ACME HARDWARE"));
    // Fields the layout lacks, or that are dropped, come in as empty masks.
    EXPECT_EQ(f.text(Field::Extension_TaxpayerIDNo), Masks::emptyText(Mask::TaxpayerId));
    EXPECT_EQ(f.text(Field::Page2_txtTaxPayerName), QStringLiteral("ACME HARDWARE"));
    EXPECT_EQ(f.text(Field::Page2_txtFirmName), QStringLiteral("Smith CPA"));
    EXPECT_EQ(f.text(Field::Page2_mskOwnerDate), Masks::emptyText(Mask::Date));
    EXPECT_EQ(f.text(Field::Page2_txtPreparerPTIN), QStringLiteral("527654321"));
    EXPECT_EQ(page2(ComputationRow::Line7, ComputationColumn::B), QStringLiteral("225,000"));
    EXPECT_EQ(location(2).addressLine(AddressLine1), QStringLiteral("200 M St NW"));
    EXPECT_EQ(location(1).cell(Schedule::C, 1, 1), QString());

    // Location 1 is brought to the new valuation date as shown; the others
    // keep what the file holds.
    EXPECT_EQ(location(1).cell(Schedule::A, 1, 6), QStringLiteral("200.00"));
    EXPECT_EQ(location(1).totalRemainingCost(), QStringLiteral("800.00"));
    EXPECT_EQ(location(2).cell(Schedule::A, 1, 6), QStringLiteral("0.00"));
    EXPECT_EQ(location(2).totalRemainingCost(), QStringLiteral("1,000.00"));
    EXPECT_EQ(page2(ComputationRow::Line2, ComputationColumn::B), QStringLiteral("1,800"));
    EXPECT_EQ(told(), QStringList());
}

TEST_F(PriorYearImport, TheCommandLineConvertsOlderFilesWithoutQuestions)
{
    for (const QString& fixture : {RollForward, Earliest}) {
        SCOPED_TRACE(fixture.toStdString());
        const QString out = m_dir.filePath(fixture + QStringLiteral(".D16"));
        // convert reads the older file and writes this year's layout to out, asking nothing.
        const CliRun run = runCli({QStringLiteral("convert"), testData(fixture), out});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

        const QByteArray written = readFile(out);
        ClientFileReader reader(written);
        EXPECT_EQ(reader.readTag(), Edition::clientFileTag());
        ReturnFields converted;
        ASSERT_TRUE(reader.readItems(converted));
        EXPECT_EQ(converted.schedules.sheet(Schedule::A).cell(1, 7), QStringLiteral("800.00"));
        // Warnings go to standard error under the return's title; only RollForward has a negative
        // row to warn of.
        EXPECT_EQ(run.err.contains(QStringLiteral("warning: Personal Property Tax - 2016:\n"
                                                  "Warning, the accumulated depreciation is negative.")),
                  fixture == RollForward);
    }

    // Last year's file is not replaced, and the warnings do not hide that.
    const QString old = copyOf(RollForward, QStringLiteral("OLD.D15"));
    // Converting onto a prior-year file fails with exit code 1 and leaves it as it was, even
    // though the conversion also warned.
    const CliRun run = runCli({QStringLiteral("convert"), testData(RollForward), old});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(old + QStringLiteral(" is a prior-year client file; nothing was written")))
        << run.err.toStdString();
    EXPECT_EQ(readFile(old), readFile(testData(RollForward)));
}
