/*
 * Tests the general preparation notes page: its title, the completed and filed dates, the wrapped
 * note lines, and a footer of page number and client name on every page. The note lines must come
 * out exactly as displayLines wraps them for the notes box, continuing on new pages that each
 * begin with the title. A last test checks that the schedules, extension and notes routines each
 * report a printer failure with their own sentence.
 */
#include "engine/LocationSchedules.h"
#include "engine/NotesBox.h"
#include "model/ReturnFields.h"
#include "print/DisplayLines.h"
#include "print/PrintForms.h"
#include "print/RecordingSurface.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Step = RecordingSurface::Step;
using Kind = RecordingSurface::Kind;

constexpr double Tolerance = 1e-6;
// The date label and every note line start here, in surface coordinates.
constexpr double LeftMargin = 19.05; // 0.75 inch

class PrintPrepNotesTest : public testing::Test {
protected:
    // Prints onto a fresh default surface and hands it back. EXPECT_TRUE, unlike an assertion,
    // lets the test go on inspecting the surface even if the routine reported failure.
    std::unique_ptr<RecordingSurface> print()
    {
        auto surface = std::make_unique<RecordingSurface>();
        ScriptedInteraction ui;
        EXPECT_TRUE(PrintPrepNotes(*surface, fields, ui));
        return surface;
    }

    ReturnFields fields;
};

TEST_F(PrintPrepNotesTest, EmptyNotesPrintTheTitleTheSetDatesAndTheFooter)
{
    fields.setText(Field::Page1_txtName, QStringLiteral("Acme Widgets"));
    fields.setText(Field::NoteGeneral_mskDateReturnCompleted, QStringLiteral("07/20/2015"));
    fields.setText(Field::NoteGeneral_mskDateReturnFiled, QStringLiteral("07/28/2015"));
    const std::unique_ptr<RecordingSurface> printed = print();
    const RecordingSurface& all = *printed;
    EXPECT_EQ(all.pageCount(), 1);
    // The recorded texts in drawing order: the title, each date label followed by its date, then
    // the footer's page number and client name.
    EXPECT_EQ(all.texts(), (QStringList{"General Preparation Notes", "Return Completed:  ", "07/20/2015",
                                        "Return Filed:", "07/28/2015", "Page 1", "Acme Widgets"}));
    const Step title = *all.findText(QStringLiteral("General Preparation Notes"));
    // The title's midpoint, x plus half its width, equals half the printable width, so the title
    // is centred.
    EXPECT_NEAR(title.x + (title.x2 - title.x) / 2, all.scaleWidth() / 2, Tolerance);
    EXPECT_FALSE(title.font.bold);
    EXPECT_NEAR(all.findText(QStringLiteral("Return Filed:"))->x, LeftMargin, Tolerance);
    const Step completed = *all.findText(QStringLiteral("07/20/2015"));
    // Both dates share one x column.
    EXPECT_NEAR(all.findText(QStringLiteral("07/28/2015"))->x, completed.x, Tolerance);
    const Step page = *all.findText(QStringLiteral("Page 1"));
    const Step name = *all.findText(QStringLiteral("Acme Widgets"));
    EXPECT_NEAR(name.y, page.y, Tolerance);
    EXPECT_NEAR(name.x2, all.scaleWidth(), Tolerance);
    // The footer sits one text height above the bottom of the printable area, with the client name
    // ending at its right edge.
    EXPECT_NEAR(page.y, all.scaleHeight() - all.textHeight(), Tolerance);

    // Only the filed date: its label alone, the date where it stood.
    fields.setText(Field::NoteGeneral_mskDateReturnCompleted, QStringLiteral("__/__/____"));
    const std::unique_ptr<RecordingSurface> filed = print();
    EXPECT_FALSE(filed->findText(QStringLiteral("Return Completed:  ")));
    EXPECT_NEAR(filed->findText(QStringLiteral("07/28/2015"))->x, completed.x, Tolerance);
}

TEST_F(PrintPrepNotesTest, LongNotesContinueOnPagesThatStartWithTheTitle)
{
    fields.setText(Field::Page1_txtName, QStringLiteral("Acme Widgets"));
    QString notes;
    // Sixty notes of about 130 characters each, separated by CR LF, are far more than one page
    // holds.
    for (int i = 1; i <= 60; ++i)
        notes += QStringLiteral("Note %1: called the client about the copier lease and the furniture bought in "
                                "March, which goes on Schedule A at its full cost.\r\n")
                     .arg(i);
    fields.setText(Field::NoteGeneral_txtGeneralNotes, notes);
    const std::unique_ptr<RecordingSurface> printedPages = print();
    const RecordingSurface& surface = *printedPages;

    ASSERT_GE(surface.pageCount(), 2);
    // The box's lines, in order, across the pages; nothing else but the
    // titles and the footers.
    QStringList expected = displayLines(notes, NotesBox::font(), NotesBox::LineWidth);
    expected.removeAll(QString()); // an empty line draws nothing
    QStringList printed;
    int page = -1;
    // The first text on each page must be the title, and footer texts are skipped. Every other
    // text is a note line that must start at the left margin and end inside the printable width.
    for (const Step& s : surface.steps(Kind::Text)) {
        if (s.page != page) {
            page = s.page;
            EXPECT_EQ(s.text, QStringLiteral("General Preparation Notes")) << page;
            continue;
        }
        if (s.text == QStringLiteral("Page %1").arg(page + 1) || s.text == QStringLiteral("Acme Widgets"))
            continue;
        EXPECT_NEAR(s.x, LeftMargin, Tolerance);
        EXPECT_LT(s.x2, surface.scaleWidth());
        printed.append(s.text);
    }
    EXPECT_EQ(printed, expected);
    // Each footer reads "Page n", where n is one more than its zero-based page index.
    for (int p = 1; p <= surface.pageCount(); ++p) {
        const std::optional<Step> footer = surface.findText(QStringLiteral("Page %1").arg(p));
        ASSERT_TRUE(footer) << p;
        EXPECT_EQ(footer->page, p - 1);
    }
}

TEST(PrintFormFailuresTest, EachFormNamesItselfWhenThePrinterFails)
{
    using Routine = bool (*)(PrintSurface&, const ReturnFields&, Interaction&);
    const struct {
        Routine routine;
        const char* sentence;
    } forms[] = {
        {PrintSchedules, "The error occurred while printing schedules."},
        {PrintExtensionWorksheet, "The error occurred while printing extensions."},
        {PrintExtensionInstructions, "The error occurred while printing extensions."},
        {PrintPrepNotes, "The error occurred while printing general notes page."},
    };
    ReturnFields fields;
    // A location with an address gives the schedules routine something to draw, so its failure
    // path is reached.
    LocationSchedules(fields.schedules, 1).setAddressLine(AddressLine1, QStringLiteral("100 Main St NW"));
    for (const auto& form : forms) {
        RecordingSurface surface;
        // One step is recorded before drawing fails; each routine must then return false and show
        // exactly one message.
        surface.failAfter(1);
        ScriptedInteraction ui;
        EXPECT_FALSE(form.routine(surface, fields, ui)) << form.sentence;
        ASSERT_EQ(ui.shown().size(), 1u) << form.sentence;
        EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Print Error"));
        // The sentence follows a blank line, after whatever text comes before it in the message.
        EXPECT_TRUE(ui.shown()[0].question.text.endsWith(QLatin1String("\n\n") + QLatin1String(form.sentence)))
            << ui.shown()[0].question.text.toStdString();
        EXPECT_EQ(surface.steps().size(), 1u);
    }
}

} // namespace
