/*
 * Tests of ClientReturn, the model of one return. They check that MakeNew resets every field,
 * grid, schedule and the clock to their defaults, asks before discarding changes and then saves,
 * discards or cancels, and runs its reset hooks in a fixed order. They also check that window
 * titles follow the opened and changed state, and that the field table declares each field's kind,
 * limit, mask and visibility. Prompts are answered by a ScriptedInteraction holding queued
 * answers, and fillSome gives a reset something to clear in every kind of storage.
 */
#include "model/ClientReturn.h"
#include "model/Edition.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using Answer = Interaction::Answer;

namespace {

// A return with something typed into every kind of field.
void fillSome(ClientReturn& r)
{
    ReturnFields& f = r.fields();
    f.setText(Field::Page1_txtName, QStringLiteral("ACME"));
    f.setText(Field::Page1_mskSSN, QStringLiteral("123-45-6789"));
    f.setCheck(Field::Page1_chkBox1, 1);
    f.setOption(Field::Page2_rdoOutSideUSYes, true);
    // Cell (2,2) is typed over so the reset test can tell a cleared cell apart from cells such as
    // (8,3) that come back with fixed defaults.
    f.grdComputationOfPPT.setCell(2, 2, QStringLiteral("1,000"));
    // Row 2000, column 7 matches the size of Schedule A checked in SheetsKeepTheirFixedSizes, so
    // the typed value lands in that sheet's far corner.
    f.schedules.sheet(Schedule::A).setCell(2000, 7, QStringLiteral("5.00"));
    f.schedules.scheduleATotals.setCell(10, 2, QStringLiteral("5.00"));
    f.schedules.locationAddresses.setCell(3, 2, QStringLiteral("Suite 3"));
    f.clock.lblClockTime = QStringLiteral("01:30");
    f.clock.accumulatedDays = 0.0625;
    // Location 4 is something a reset must bring back to 1, and a cancelled reset must leave at 4.
    r.setCurrentLocation(4);
}

} // namespace

TEST(ClientReturn, MakeNewGivesTheEmptyReturnsDefaults)
{
    ClientReturn r;
    fillSome(r);
    r.opened(QStringLiteral("/clients/ACME.D16"));
    ScriptedInteraction ui;
    // No answer is queued, yet MakeNew must still succeed here.
    ASSERT_TRUE(r.MakeNew(ui));

    const ReturnFields& f = r.fields();
    // Each field kind has its own empty value. Masked fields take their mask's empty text, for
    // example "(___) ___-____" for the phone field checked below.
    for (const FieldDef& def : FieldTable) {
        // Puts the field's name into any failure from this iteration.
        SCOPED_TRACE(def.name.data());
        switch (def.kind) {
        case FieldKind::Text: EXPECT_EQ(f.text(def.id), QString()); break;
        case FieldKind::Masked: EXPECT_EQ(f.text(def.id), Masks::emptyText(def.mask)); break;
        case FieldKind::Check: EXPECT_EQ(f.check(def.id), 0); break;
        case FieldKind::Option: EXPECT_FALSE(f.option(def.id)); break;
        }
    }
    EXPECT_EQ(f.text(Field::NoteGeneral_mskDateReturnFiled), QStringLiteral("__/__/____"));
    EXPECT_EQ(f.text(Field::Page2_mskDayTimePhone), QStringLiteral("(___) ___-____"));
    // These grid cells are not blanked but refilled with fixed default text, while the typed cell
    // (2,2) comes back empty.
    EXPECT_EQ(f.grdComputationOfPPT.cell(8, 3), QStringLiteral("225,000"));
    EXPECT_EQ(f.grdComputationOfPPT.cell(10, 3), QStringLiteral(".0340"));
    EXPECT_EQ(f.grdComputationOfPPT.cell(2, 2), QString());
    // The first location cell is refilled with padded default text, and the typed cell (3,2) is
    // cleared.
    EXPECT_EQ(f.schedules.locationAddresses.cell(1, 1), QStringLiteral("                  1/1"));
    EXPECT_EQ(f.schedules.locationAddresses.cell(3, 2), QString());
    EXPECT_EQ(f.schedules.sheet(Schedule::A).cell(2000, 7), QString());
    EXPECT_EQ(f.schedules.scheduleATotals.cell(10, 2), QString());
    // The clock is reset both as shown text and as accumulated time.
    EXPECT_EQ(f.clock.lblClockTime, QStringLiteral("00:00"));
    EXPECT_EQ(f.clock.lblBillings, QStringLiteral("$0.00"));
    EXPECT_EQ(f.clock.elapsedDays(), 0.0);

    // After a reset the location goes back to 1, the file path is dropped, the change flag is
    // cleared, tracking is on again and the title reads as a new return.
    EXPECT_EQ(r.currentLocation(), 1);
    EXPECT_EQ(r.filePath(), QString());
    EXPECT_FALSE(r.isChanged());
    EXPECT_TRUE(r.tracksChanges());
    EXPECT_EQ(r.title(), QStringLiteral("VARNO - 2016 NEW -- NOT SAVED!"));
}

TEST(ClientReturn, SheetsKeepTheirFixedSizes)
{
    // A default-constructed ReturnFields already has every sheet at its fixed size.
    const ReturnFields f;
    EXPECT_EQ(f.grdComputationOfPPT.rows(), 19);
    EXPECT_EQ(f.grdComputationOfPPT.columns(), 3);
    const struct {
        Schedule s;
        int rows;
        int columns;
    } sizes[] = {{Schedule::A, 2000, 7},
                 {Schedule::B, 300, 3},
                 {Schedule::C, 300, 7},
                 {Schedule::D1, 300, 5},
                 {Schedule::D2, 300, 5}};
    for (const auto& size : sizes) {
        EXPECT_EQ(f.schedules.sheet(size.s).rows(), size.rows);
        EXPECT_EQ(f.schedules.sheet(size.s).columns(), size.columns);
    }
    // storedRow maps a schedule and two numbers to a stored row: Schedule A with 3 and 5 gives
    // 405, and D2 with 10 and 30 gives 300, which is D2's row count.
    EXPECT_EQ(ScheduleTables::storedRow(Schedule::A, 3, 5), 405);
    EXPECT_EQ(ScheduleTables::storedRow(Schedule::D2, 10, 30), 300);
}

TEST(ClientReturn, CancelledMakeNewChangesNothing)
{
    ClientReturn r;
    fillSome(r);
    r.opened(QStringLiteral("/clients/ACME.D16"));
    // Marking the return changed is what makes MakeNew ask before clearing.
    r.MarkChanged();
    // A copy of the fields, compared after the cancel to show that not one value moved.
    const ReturnFields before = r.fields();
    const QString title = r.title();

    ScriptedInteraction ui;
    // Cancel is also the question's default answer, as checked below.
    ui.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(r.MakeNew(ui));

    EXPECT_TRUE(r.fields() == before);
    EXPECT_EQ(r.filePath(), QStringLiteral("/clients/ACME.D16"));
    EXPECT_TRUE(r.isChanged());
    EXPECT_EQ(r.title(), title);
    EXPECT_EQ(r.currentLocation(), 4);
    // Exactly one question is shown. Its wording, buttons, icon and default answer are checked
    // field by field.
    ASSERT_EQ(ui.shown().size(), 1u);
    const auto& q = ui.shown()[0].question;
    EXPECT_EQ(q.text, QStringLiteral("Tax Forms Changed -- Do you wish to Save before clearing to start again?"));
    EXPECT_EQ(q.title, QStringLiteral("Save Modifications?"));
    EXPECT_EQ(q.buttons, Interaction::Buttons::YesNoCancel);
    EXPECT_EQ(q.icon, Interaction::Icon::Question);
    EXPECT_EQ(q.defaultAnswer, Answer::Cancel);
}

TEST(ClientReturn, MakeNewSavesOnYesAndDiscardsOnNo)
{
    // Yes and No both let the reset go ahead and differ only in whether the save handler runs.
    for (const Answer answer : {Answer::Yes, Answer::No}) {
        ClientReturn r;
        int saves = 0;
        r.setSaveHandler([&] { ++saves; });
        fillSome(r);
        r.MarkChanged();
        ScriptedInteraction ui;
        ui.queueAnswer(answer);
        EXPECT_TRUE(r.MakeNew(ui));
        // Yes runs the save handler exactly once before clearing; No never runs it.
        EXPECT_EQ(saves, answer == Answer::Yes ? 1 : 0);
        EXPECT_EQ(r.fields().text(Field::Page1_txtName), QString());
        EXPECT_FALSE(r.isChanged());
    }
}

TEST(ClientReturn, MakeNewRunsItsHooksInOrder)
{
    ClientReturn r;
    QStringList order;
    // aboutToReset must come first, labelled "clock" here, then the letter loader, then resetDone.
    QObject::connect(&r, &ClientReturn::aboutToReset, [&] { order << QStringLiteral("clock"); });
    // The loader writes into the fields and its values survive MakeNew, so nothing clears the
    // fields after it runs.
    r.setLetterTemplateLoader([&](ReturnFields& f) {
        order << QStringLiteral("letters");
        f.preparerLetter.text = QStringLiteral("{\\rtf1 Dear client}");
        f.preparerLetter.leftMargin = 1.0f;
    });
    QObject::connect(&r, &ClientReturn::resetDone, [&] {
        order << QStringLiteral("screens");
        EXPECT_FALSE(r.tracksChanges());
    });
    ScriptedInteraction ui;
    r.MakeNew(ui);
    EXPECT_EQ(order, (QStringList{QStringLiteral("clock"), QStringLiteral("letters"), QStringLiteral("screens")}));
    EXPECT_EQ(r.fields().preparerLetter.text, QStringLiteral("{\\rtf1 Dear client}"));
    EXPECT_EQ(r.fields().preparerLetter.leftMargin, 1.0f);
}

TEST(ClientReturn, TitlesFollowTheDocumentState)
{
    const QString path = QStringLiteral("/clients/ACME.D16");
    EXPECT_EQ(windowTitle(TitleState::Startup), QStringLiteral("2016 Varno Return"));
    EXPECT_EQ(windowTitle(TitleState::New), QStringLiteral("VARNO - 2016 NEW -- NOT SAVED!"));
    EXPECT_EQ(windowTitle(TitleState::Empty), QStringLiteral("VARNO - 2016 EMPTY -- NOT SAVED!"));
    EXPECT_EQ(windowTitle(TitleState::ChangedNew), QStringLiteral("VARNO - 2016 NEW -- NOT SAVED and HAS CHANGED"));
    // Only ChangedFile and Unchanged take a path, and it is placed inside the title.
    EXPECT_EQ(windowTitle(TitleState::ChangedFile, path),
              QStringLiteral("VARNO - 2016 using /clients/ACME.D16 (Changed)"));
    EXPECT_EQ(windowTitle(TitleState::Unchanged, path),
              QStringLiteral("VARNO - 2016 using /clients/ACME.D16 (Unchanged)"));

    ClientReturn r;
    // A fresh return that was never reset shows the Startup title, not the New one.
    EXPECT_EQ(r.title(), QStringLiteral("2016 Varno Return"));
    r.MarkChanged();
    EXPECT_EQ(r.title(), windowTitle(TitleState::ChangedNew));
    // After opened, the same MarkChanged gives the file-based title instead of ChangedNew.
    r.opened(path);
    r.MarkChanged();
    EXPECT_EQ(r.title(), windowTitle(TitleState::ChangedFile, path));
}

TEST(ClientReturn, MarkChangedIsIgnoredWhileChangesAreNotTracked)
{
    ClientReturn r;
    QStringList titles;
    QObject::connect(&r, &ClientReturn::titleChanged, [&](const QString& t) { titles << t; });
    // With tracking off, MarkChanged leaves the flag and the title alone and emits no
    // titleChanged.
    r.setTrackChanges(false);
    r.MarkChanged();
    EXPECT_FALSE(r.isChanged());
    EXPECT_EQ(r.title(), windowTitle(TitleState::Startup));
    EXPECT_TRUE(titles.isEmpty());
}

TEST(ClientReturn, FieldTableDeclaresEachFieldOnce)
{
    // A field has a mask exactly when its kind is Masked.
    for (const FieldDef& def : FieldTable)
        EXPECT_EQ(def.kind == FieldKind::Masked, def.mask != Mask::None) << def.name.data();

    // Expected definitions for a sample of fields. Names drop the page prefix of the enum, and the
    // check and masked fields here have a limit of 0.
    const struct {
        Field id;
        const char* name;
        FieldKind kind;
        int limit;
        Mask mask;
        bool hidden;
    } fields[] = {
        {Field::Page1_chkAddressChange, "chkAddressChange", FieldKind::Check, 0, Mask::None, true},
        {Field::Page1_mskFedEmployerIDNo, "mskFedEmployerIDNo", FieldKind::Masked, 0, Mask::Fein, true},
        {Field::Page1_txtName, "txtName", FieldKind::Text, 30, Mask::None, false},
        {Field::Page1_txtBusinessState, "txtBusinessState", FieldKind::Text, 2, Mask::None, false},
        {Field::Page1_txtKindofBusiness, "txtKindofBusiness", FieldKind::Text, 38, Mask::None, false},
        {Field::Page2_txtTaxPayerName, "txtTaxPayerName", FieldKind::Text, 29, Mask::None, false},
        {Field::Page2_txtPreparerPTIN, "txtPreparerPTIN", FieldKind::Text, 9, Mask::None, false},
        {Field::Page2_mskPreparerSSN, "mskPreparerSSN", FieldKind::Masked, 0, Mask::Ssn, true},
        {Field::NoteGeneral_txtGeneralNotes, "txtGeneralNotes", FieldKind::Text, 4800, Mask::None, false},
    };
    for (const auto& f : fields) {
        // fieldDef looks a definition up by id, and every column of it must match the sample.
        const FieldDef& def = fieldDef(f.id);
        EXPECT_EQ(def.name, QLatin1StringView(f.name));
        EXPECT_EQ(def.kind, f.kind) << f.name;
        EXPECT_EQ(def.limit, f.limit) << f.name;
        EXPECT_EQ(def.mask, f.mask) << f.name;
        EXPECT_EQ(def.hidden, f.hidden) << f.name;
    }
}
