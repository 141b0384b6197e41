/*
 * Tests the letter editor over a client return's preparer and billing letters. The fixture builds
 * a scripted interaction, the return, ClientLetters reading the shipped template folder, a
 * preparer profile, a fake clock and the editor, in that order, because letters and editor take
 * the earlier members. Tests queue answers and file choices on ui before each command, then check
 * the questions shown, the client's letter text and file name, editChanged and the editor's text.
 * LetterEditorPrintTest places the editor beside the main window so that it prints with File >
 * Print's printer.
 */
#include "gui/screens/LetterEditor.h"
#include "document/ClientLetters.h"
#include "document/LetterTemplates.h"
#include "gui/screens/FilePrintCommand.h"
#include "gui/screens/FontDialog.h"
#include "gui/screens/MarginsDialog.h"
#include "io/PreparerProfile.h"
#include "model/ClientReturn.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"
#include "Find.h"
#include "MainWindowFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using Answer = Interaction::Answer;

namespace {

class LetterEditorTest : public testing::Test {
protected:
    // Gives the return its default letters. The business name is what a filled letter shows in
    // place of <Business Name>.
    LetterEditorTest()
    {
        letters.attachToReturn();
        letters.loadDefaults();
        clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("Acme Supply"));
    }

    void type(const QString& text)
    {
        // Keys go to the text edit itself. Focus first makes it the active input, as a user's
        // typing would.
        editor.textEdit()->setFocus();
        QTest::keyClicks(editor.textEdit(), text);
    }
    QString shownText() const { return editor.textEdit()->toPlainText(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    const LetterValues& preparer() const { return clientReturn.fields().preparerLetter; }

    QTemporaryDir m_dir;
    ScriptedInteraction ui;
    ClientReturn clientReturn;
    // Declared after ui and clientReturn because members are built in declaration order and this
    // one binds to both.
    ClientLetters letters{clientReturn, ui, QStringLiteral(VARNO_SHIPPED_DIR)};
    PreparerProfile profile;
    FakeClock clock;
    // Built last, because it takes letters, profile and clock.
    LetterEditor editor{letters, profile, clock};
};

} // namespace

TEST_F(LetterEditorTest, ShowsTheLetterWithItsCaptionAndPrintedLineWidth)
{
    editor.showLetter(LetterKind::Preparer);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Preparer Letter - FORMLET1.ctp"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("Dear <Business Name>:")));
    // 8.5 inches less two 1-inch margins: a 6.5-inch line.
    EXPECT_EQ(editor.lineWidthPixels(), qRound(6.5 * editor.logicalDpiX()));
    EXPECT_EQ(editor.textEdit()->lineWrapColumnOrWidth(), editor.lineWidthPixels());
    EXPECT_FALSE(letters.editChanged());
    EXPECT_FALSE(clientReturn.isChanged());

    editor.showLetter(LetterKind::Billing);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Billing Letter - BILLLET1.ctb"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("<Charge Total>")));
    const QList<QAction*> fields = find<QMenu>(&editor, "mnuFields")->actions();
    // The Fields menu has 26 entries, and "Charge Time" is the thirteenth.
    ASSERT_EQ(fields.size(), 26);
    EXPECT_EQ(fields[12]->text(), QStringLiteral("Charge Time"));
}

TEST_F(LetterEditorTest, TypingMarksTheReturnAndClosingAsksWhatBecomesOfIt)
{
    // Each way out of the close question, by the close box and the menu:
    // the typing is saved, assigned, thrown away only when said, or kept in
    // the open editor.
    enum class Ends { Saved, Assigned, Dropped, StillOpen };
    // Each case lists the answers to the close questions, the file chosen in the save dialog
    // (nullopt when it is cancelled) and how the letter ends up. Every case runs once by the close
    // box and once by the menu.
    const struct {
        const char* name;
        std::vector<Answer> answers;
        std::optional<QString> saveTo;
        Ends ends;
    } cases[] = {
        {"save as template", {Answer::Yes}, QStringLiteral("kept.ctp"), Ends::Saved},
        {"save dialog cancelled", {Answer::Yes}, std::nullopt, Ends::StillOpen},
        {"cancel", {Answer::Cancel}, std::nullopt, Ends::StillOpen},
        {"assign to the client", {Answer::No, Answer::Yes}, std::nullopt, Ends::Assigned},
        {"throw away", {Answer::No, Answer::No}, std::nullopt, Ends::Dropped},
        {"cancel at the second question", {Answer::No, Answer::Cancel}, std::nullopt, Ends::StillOpen},
    };
    const QString before = preparer().text;
    for (const bool byCloseBox : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (byCloseBox ? " (close box)" : " (menu)"));
            // Each round starts from the default preparer letter, so typing from an earlier round
            // is not carried in.
            letters.loadDefault(LetterKind::Preparer);
            editor.showLetter(LetterKind::Preparer);
            // Clears the record of earlier questions, so shown() holds only this round's.
            ui.forget();
            type(QStringLiteral("Say \"hello\" "));
            // The typed double quotes show up as single quotes.
            EXPECT_TRUE(shownText().startsWith(QStringLiteral("Say 'hello'")));
            EXPECT_TRUE(letters.editChanged());
            EXPECT_TRUE(clientReturn.isChanged());

            for (const Answer answer : c.answers)
                ui.queueAnswer(answer);
            // A Yes at the first question opens a save dialog. nullopt answers it as cancelled,
            // which leaves the editor open.
            if (c.answers.front() == Answer::Yes)
                ui.queueSaveFile(c.saveTo ? std::optional<QString>(path(*c.saveTo)) : std::nullopt);
            if (byCloseBox)
                editor.close();
            else
                editor.command(QStringLiteral("mnuClose"))->trigger();
            // A No leads to the assign question, so the number of questions equals the number of
            // answers.
            ASSERT_EQ(ui.shown().size(), c.answers.size());
            EXPECT_EQ(ui.shown()[0].question.text,
                      QStringLiteral("Letter has changed, do you want to save it as a Template?"));
            EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Letter Changed"));
            EXPECT_EQ(ui.shown()[0].question.buttons, Interaction::Buttons::YesNoCancel);
            if (c.answers.size() > 1) {
                EXPECT_TRUE(ui.shown()[1].question.text.startsWith(
                    QStringLiteral("Do you want to assign the changed letter to this client?")));
            }

            EXPECT_EQ(editor.isVisible(), c.ends == Ends::StillOpen);
            EXPECT_EQ(letters.editChanged(), c.ends == Ends::StillOpen);
            EXPECT_EQ(preparer().text.contains(QStringLiteral("hello")),
                      c.ends == Ends::Saved || c.ends == Ends::Assigned);
            if (c.ends == Ends::Dropped) {
                EXPECT_EQ(preparer().text, before);
            }
            if (c.ends == Ends::Saved) {
                EXPECT_EQ(letters.letter(LetterKind::Preparer).fileName, QStringLiteral("kept.ctp"));
            }
            // Two No answers queued here let the closeCommand below throw the typing away and
            // close the editor, so the next round starts closed.
            if (c.ends == Ends::StillOpen) {
                EXPECT_TRUE(shownText().contains(QStringLiteral("hello")));
                ui.queueAnswer(Answer::No);
                ui.queueAnswer(Answer::No);
            } else {
                // Opened again, the editor shows what the client keeps.
                editor.showLetter(LetterKind::Preparer);
                EXPECT_EQ(shownText().contains(QStringLiteral("hello")), c.ends != Ends::Dropped);
            }
            // Every round ends with the editor closed.
            editor.closeCommand();
        }
    }
}

// tbSave assigns the typing to the client, which clears editChanged, so closing has nothing to
// ask.
TEST_F(LetterEditorTest, AfterAssignClosingAsksNothingMore)
{
    editor.showLetter(LetterKind::Preparer);
    type(QStringLiteral("PS "));
    editor.command(QStringLiteral("tbSave"))->trigger();
    EXPECT_TRUE(preparer().text.contains(QStringLiteral("PS ")));
    EXPECT_FALSE(letters.editChanged());
    // No question is queued: one would fail the test.
    editor.command(QStringLiteral("mnuClose"))->trigger();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(preparer().text.contains(QStringLiteral("PS ")));
    editor.showLetter(LetterKind::Preparer);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("PS ")));
}

TEST_F(LetterEditorTest, SwitchingLettersAsksAboutTheTyping)
{
    editor.showLetter(LetterKind::Preparer);
    type(QStringLiteral("draft "));
    // Letters > Billing... over unsaved typing: Cancel keeps it on screen.
    ui.queueAnswer(Answer::Cancel);
    editor.showLetter(LetterKind::Billing);
    EXPECT_EQ(letters.current(), LetterKind::Preparer);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("draft ")));
    // Assigned at the question, it stays with the client's preparer letter.
    ui.queueAnswer(Answer::No);
    ui.queueAnswer(Answer::Yes);
    editor.showLetter(LetterKind::Billing);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Billing Letter - BILLLET1.ctb"));
    EXPECT_TRUE(preparer().text.contains(QStringLiteral("draft ")));
}

TEST_F(LetterEditorTest, TemplateCommandsAskBeforeReplacingTheClientsLetter)
{
    // The client's preparer text before any template command, compared later to show it was not
    // replaced.
    const QString assigned = preparer().text;
    LetterValues margins;
    ASSERT_TRUE(LetterTemplates::WriteLetter(path("other.ctp"), margins, QStringLiteral("{\\rtf1 Other letter}"), ui));
    editor.showLetter(LetterKind::Preparer);
    const QString replaceQuestion =
        QStringLiteral("This client already has a letter assigned. Do you want to replace it with the template?");

    // New Template and Open Template..., answered No: the client keeps the letter.
    ui.queueAnswer(Answer::No);
    editor.command(QStringLiteral("mnuNew"))->trigger();
    ui.queueOpenFile(path("other.ctp"));
    ui.queueAnswer(Answer::No);
    editor.command(QStringLiteral("tbOpen"))->trigger();
    // One replace question for New and one for Open, both answered No.
    ASSERT_EQ(ui.shown().size(), 2u);
    for (const auto& shown : ui.shown()) {
        EXPECT_EQ(shown.question.text, replaceQuestion);
        EXPECT_EQ(shown.question.title, QStringLiteral("Replace Letter"));
    }
    EXPECT_EQ(preparer().text, assigned);
    EXPECT_EQ(letters.letter(LetterKind::Preparer).fileName, QStringLiteral("FORMLET1.ctp"));
    EXPECT_TRUE(shownText().contains(QStringLiteral("Dear <Business Name>:")));

    // Typing, then a template command cancelled at the question about it:
    // the typing stays in the editor and the letter with the client.
    type(QStringLiteral("draft "));
    // With unsaved typing, the first question is about the typing, and Cancel ends New before the
    // replace question.
    ui.queueAnswer(Answer::Cancel);
    editor.command(QStringLiteral("mnuNew"))->trigger();
    ui.queueAnswer(Answer::No);
    ui.queueAnswer(Answer::Cancel);
    // For Open, No then Cancel stop it at the assign question. The open-file dialog is never
    // reached, so fileRequests still holds only the earlier tbOpen request.
    editor.command(QStringLiteral("mnuOpen"))->trigger();
    EXPECT_TRUE(ui.fileRequests().size() == 1u);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("draft ")));
    EXPECT_EQ(preparer().text, assigned);

    // Typing assigned at the question, then the open template replaces it
    // once the user agrees.
    ui.queueAnswer(Answer::No);
    // The answers in order: No to saving as a template, Yes to assigning, then the file to open
    // and Yes to replacing.
    ui.queueAnswer(Answer::Yes);
    ui.queueOpenFile(path("other.ctp"));
    ui.queueAnswer(Answer::Yes);
    editor.command(QStringLiteral("mnuOpen"))->trigger();
    EXPECT_EQ(ui.shown().back().question.text, replaceQuestion);
    EXPECT_TRUE(preparer().text.contains(QStringLiteral("Other letter")));
    EXPECT_EQ(letters.letter(LetterKind::Preparer).fileName, QStringLiteral("other.ctp"));
    EXPECT_EQ(shownText().trimmed(), QStringLiteral("Other letter"));

    // New Template, agreed: the client's letter is empty.
    ui.queueAnswer(Answer::Yes);
    editor.command(QStringLiteral("tbNew"))->trigger();
    EXPECT_EQ(preparer().text, QString());
    EXPECT_EQ(shownText(), QString());
    // With no letter left to lose, nothing is asked.
    const size_t asked = ui.shown().size();
    // The client's letter is now empty, so New asks nothing.
    editor.command(QStringLiteral("mnuNew"))->trigger();
    EXPECT_EQ(ui.shown().size(), asked);
}

TEST_F(LetterEditorTest, NewTemplateThenAssignAsksWhereToSave)
{
    // A New on the billing letter leaves it with no file name, which the empty part of the title
    // after the dash shows.
    editor.showLetter(LetterKind::Billing);
    ui.queueAnswer(Answer::Yes);
    editor.command(QStringLiteral("mnuNew"))->trigger();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Billing Letter - "));
    EXPECT_EQ(clientReturn.fields().billingLetter.text, QString());
    EXPECT_EQ(shownText(), QString());

    // The field inserted after a typed "<" gives "<<Charge Total>".
    type(QStringLiteral("Our bill <"));
    editor.insertField(QStringLiteral("Charge Total"));
    ui.queueSaveFile(path("mine.ctb"));
    // Assign needs a file name first, so it asks where to save, offering only .ctb files for a
    // billing letter, and the title then takes the chosen name.
    editor.command(QStringLiteral("mnuAssign"))->trigger();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].filters, QStringList{QStringLiteral("Template Files (*.ctb)")});
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Billing Letter - mine.ctb"));
    EXPECT_TRUE(clientReturn.fields().billingLetter.text.contains(QStringLiteral("Our bill <<Charge Total>")));
    EXPECT_FALSE(letters.editChanged());
    EXPECT_TRUE(QFile::exists(path("mine.ctb")));
}

// The preview fills the fields and disables inserting, assigning and saving; insertField changes
// nothing.
TEST_F(LetterEditorTest, PreviewShowsValuesAndClosingInPreviewSavesThePlaceholders)
{
    editor.showLetter(LetterKind::Preparer);
    type(QStringLiteral("Hi "));
    editor.command(QStringLiteral("mnuView"))->trigger();
    EXPECT_TRUE(editor.isPreview());
    EXPECT_TRUE(shownText().contains(QStringLiteral("Dear Acme Supply:")));
    EXPECT_FALSE(find<QMenu>(&editor, "mnuInsert")->menuAction()->isEnabled());
    EXPECT_FALSE(editor.command(QStringLiteral("mnuAssign"))->isEnabled());
    EXPECT_FALSE(editor.command(QStringLiteral("tbSave"))->isEnabled());
    editor.insertField(QStringLiteral("Tax Year"));
    EXPECT_FALSE(shownText().contains(QStringLiteral("<Tax Year>")));

    // Edits in the preview are dropped when it ends.
    type(QStringLiteral("lost"));
    // Leaving the preview brings back the template text from before it, placeholders and earlier
    // typing included, and drops what was typed in the preview.
    editor.setPreview(false);
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("Hi ")));
    EXPECT_FALSE(shownText().contains(QStringLiteral("lost")));
    EXPECT_TRUE(shownText().contains(QStringLiteral("Dear <Business Name>:")));
    EXPECT_TRUE(editor.command(QStringLiteral("mnuAssign"))->isEnabled());

    editor.setPreview(true);
    ui.queueAnswer(Answer::Yes);
    ui.queueSaveFile(path("saved.ctp"));
    // Closing in preview: Yes saves the letter as a template. The file holds the placeholders, not
    // the filled values, and it becomes the client's letter file. The shipped file is proposed as
    // the name.
    editor.closeCommand();
    EXPECT_EQ(ui.fileRequests().back().proposedName, QStringLiteral(VARNO_SHIPPED_DIR "/FORMLET1.ctp"));
    EXPECT_FALSE(editor.isPreview());
    EXPECT_FALSE(editor.isVisible());
    LetterValues saved;
    const QString text = LetterTemplates::LoadLetter(path("saved.ctp"), saved, ui);
    EXPECT_TRUE(text.contains(QStringLiteral("Dear <Business Name>:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Hi ")));
    EXPECT_EQ(letters.letter(LetterKind::Preparer).fileName, QStringLiteral("saved.ctp"));
}

TEST_F(LetterEditorTest, UndoAfterPasteBringsBackThePlainText)
{
    editor.showLetter(LetterKind::Preparer);
    const QString before = shownText();
    QApplication::clipboard()->setText(QStringLiteral("pasted words"));
    // The paste goes at the start, so startsWith can find it.
    editor.textEdit()->moveCursor(QTextCursor::Start);
    editor.command(QStringLiteral("tbPaste"))->trigger();
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("pasted words")));
    editor.command(QStringLiteral("mnuUndo"))->trigger();
    // Undo takes the paste back out, leaving the text as it was.
    EXPECT_EQ(shownText(), before);
    EXPECT_EQ(editor.editorRtf().count(QStringLiteral("\\b ")), 0) << "the formatting is gone";
}

TEST_F(LetterEditorTest, MarginsDialogRefusesWhatCannotBeLaidOut)
{
    // Entry order for box(i) is left, right, top, bottom.
    MarginsDialog& dialog = *editor.marginsDialog();
    const struct {
        const char* values[4];
        const char* message;
        int box;
    } cases[] = {
        {{"-1", "1", "1", "1"}, "Please enter a valid number for the left margin.", 0},
        {{"1", "x", "1", "1"}, "Please enter a valid number for the right margin.", 1},
        {{"1", "1", "1", ""}, "Please enter a valid number for the bottom margin.", 3},
        {{"4", "4", "1", "1"},
         "The left and right margins leave less than one inch of line. Please enter a smaller number for the right "
         "margin.",
         1},
        {{"1", "1", "5", "5.5"},
         "The top and bottom margins leave less than one inch of page. Please enter a smaller number for the bottom "
         "margin.",
         3},
    };
    for (const auto& c : cases) {
        dialog.show();
        for (int i = 0; i < 4; ++i)
            dialog.box(i)->setText(QString::fromLatin1(c.values[i]));
        // accept() refuses while a value is bad: it shows the message, keeps the dialog open and
        // focuses the box at fault.
        dialog.accept();
        EXPECT_EQ(ui.shown().back().question.text, QString::fromLatin1(c.message));
        EXPECT_TRUE(dialog.isVisible()) << c.message;
        EXPECT_EQ(dialog.focusWidget(), dialog.box(c.box)) << c.message;
    }
    for (int i = 0; i < 4; ++i)
        dialog.box(i)->setText(QStringLiteral("0.75"));
    const size_t messages = ui.shown().size();
    dialog.accept();
    EXPECT_EQ(ui.shown().size(), messages);
    EXPECT_FALSE(dialog.isVisible());
    LetterValues taken;
    dialog.takeMargins(taken);
    // 0.75 is exact in float, so comparing with == is sound.
    EXPECT_EQ(taken.leftMargin, 0.75f);
    EXPECT_EQ(taken.bottomMargin, 0.75f);
}

TEST_F(LetterEditorTest, FormattingCommandsAndFieldsReachTheLetter)
{
    editor.showLetter(LetterKind::Preparer);
    // Yes to the replace question empties the letter before typing.
    ui.queueAnswer(Answer::Yes);
    editor.command(QStringLiteral("mnuNew"))->trigger();
    type(QStringLiteral("Total "));
    editor.insertField(QStringLiteral("Total Taxes Due"));
    // The formatting applies to the whole selection, the field included. The RTF then holds
    // centring (\qc), bullets (\pnlvlblt) and bold text.
    editor.textEdit()->selectAll();
    editor.command(QStringLiteral("mnuBold"))->trigger();
    editor.command(QStringLiteral("tbCenter"))->trigger();
    editor.command(QStringLiteral("tbBullets"))->trigger();
    const QString rtf = editor.editorRtf();
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\qc")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\pnlvlblt")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\b Total <Total Taxes Due>")));
    EXPECT_TRUE(editor.command(QStringLiteral("mnuBold"))->isChecked());
    // A second press takes the bullets off again.
    editor.command(QStringLiteral("tbBullets"))->trigger();
    EXPECT_FALSE(editor.editorRtf().contains(QStringLiteral("\\pnlvlblt")));
}

TEST_F(LetterEditorTest, NewReturnAsksAboutUnsavedEditsAndLoadsTheDefaults)
{
    editor.showLetter(LetterKind::Preparer);
    ui.queueAnswer(Answer::Yes);
    editor.command(QStringLiteral("mnuNew"))->trigger();
    type(QStringLiteral("draft"));
    // Gives the return a file before MakeNew.
    clientReturn.opened(QStringLiteral("/clients/ACME.D16"));
    // No answers the question about the unsaved edits, which are dropped; the new return loads the
    // default letters and the editor is hidden.
    ui.queueAnswer(Answer::No);
    ASSERT_TRUE(clientReturn.MakeNew(ui));
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(preparer().text.contains(QStringLiteral("<Business Name>")));
    EXPECT_EQ(letters.letter(LetterKind::Preparer).fileName, QStringLiteral("FORMLET1.ctp"));
    // The hidden editor takes the new letter in once it is shown again.
    editor.show();
    // Showing the editor again reloads it, matching what showLetter of the current letter
    // displays.
    const QString shownOnShow = shownText();
    EXPECT_FALSE(shownOnShow.contains(QStringLiteral("draft")));
    editor.showLetter(letters.current());
    EXPECT_EQ(shownOnShow, shownText());
}

TEST_F(LetterEditorTest, PrintPrintsTheLetterAsTheClientReceivesIt)
{
    QStringList printed;
    // The hook takes each printed RTF in place of a printer.
    editor.setPrintHook([&](const QString& rtf, LetterKind kind) {
        EXPECT_EQ(kind, LetterKind::Billing);
        printed << rtf;
    });
    editor.showLetter(LetterKind::Billing);
    ui.queueAnswer(Answer::Yes);
    editor.command(QStringLiteral("mnuNew"))->trigger();
    // A "<" that starts no field stays as typed, while the field after it is filled.
    type(QStringLiteral("a < b <Business Name> end"));
    // In the template view and in the preview alike, the fields are filled.
    editor.command(QStringLiteral("tbPrint"))->trigger();
    editor.command(QStringLiteral("mnuView"))->trigger();
    editor.command(QStringLiteral("mnuPrint"))->trigger();
    ASSERT_EQ(printed.size(), 2);
    for (const QString& rtf : printed)
        EXPECT_TRUE(rtf.contains(QStringLiteral("a < b Acme Supply end"))) << qPrintable(rtf);
    editor.command(QStringLiteral("mnuView"))->trigger();
    // Leaving the preview brings the placeholders back.
    EXPECT_TRUE(shownText().startsWith(QStringLiteral("a < b <Business Name> end")));
}

TEST_F(LetterEditorTest, StatusAndFontBoxTellWhatIsTyped)
{
    // The default letters name Arial, which fontconfig stands in for.
    editor.showLetter(LetterKind::Preparer);
    EXPECT_EQ(find<QComboBox>(&editor, "cbofonts")->currentText(), QStringLiteral("Arial"));

    auto* caps = find<QLabel>(&editor, "lblCapsLock");
    // Typing a capital shows CAPS. Pressing Caps Lock clears it, and a shifted or lower-case
    // letter afterwards leaves it clear.
    type(QStringLiteral("A"));
    EXPECT_EQ(caps->text(), QStringLiteral("CAPS"));
    QTest::keyClick(editor.textEdit(), Qt::Key_CapsLock);
    EXPECT_EQ(caps->text(), QString());
    QTest::keyClick(editor.textEdit(), 'A', Qt::ShiftModifier);
    EXPECT_EQ(caps->text(), QString());
    type(QStringLiteral("a"));
    EXPECT_EQ(caps->text(), QString());
}

TEST_F(LetterEditorTest, APreviewFillsTheFieldsAfterAStrayLessThan)
{
    editor.showLetter(LetterKind::Preparer);
    ui.queueAnswer(Answer::Yes);
    editor.command(QStringLiteral("mnuNew"))->trigger();
    type(QStringLiteral("c < 5 d <Tax Year> e, cost < $225,000, due <Tax Due Date>"));
    editor.command(QStringLiteral("mnuView"))->trigger();
    // Fields after a stray "<" are still filled, and a "<" followed by a space or a digit stays as
    // written.
    EXPECT_EQ(shownText().trimmed(), QStringLiteral("c < 5 d 2016 e, cost < $225,000, due July 31 2015"));
}

TEST_F(LetterEditorTest, TheFontDialogOpensOnTheLettersFontAndChangesOnlyWhatWasChanged)
{
    // The shipped letter names Arial, which this system lacks under that name.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Arial")));
    editor.showLetter(LetterKind::Preparer);
    editor.activateWindow();
    // The second paragraph (plain, not bold), selected from the keyboard.
    QTest::keyClick(editor.textEdit(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(editor.textEdit(), Qt::Key_Down);
    QTest::keyClick(editor.textEdit(), Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(editor.textEdit()->textCursor().hasSelection());
    const QString before = editor.editorRtf();

    struct Seen {
        QString listed;
        QString standIn;
        QString sampleFace;
    } seen;
    // Format > Fonts..., `change` made in the dialog, then Accept.
    const auto fonts = [&](const std::function<void(FontDialog&)>& change) {
        // Runs inside the dialog's modal loop, because trigger() waits for the dialog; the editor
        // is the timer's context object.
        QTimer::singleShot(0, &editor, [&] {
            auto* dialog = qobject_cast<FontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // currentItem may be null when no face is selected, and the listed name is then empty.
            const QListWidgetItem* face = find<QListWidget>(dialog, "lstFonts")->currentItem();
            seen.listed = face ? face->text() : QString();
            seen.standIn = find<QLabel>(dialog, "lblStandIn")->text();
            seen.sampleFace = QFontInfo(find<QLabel>(dialog, "lblSample")->font()).family();
            change(*dialog);
            QTest::mouseClick(find<QPushButton>(dialog, "cmdAccept"), Qt::LeftButton);
        });
        editor.command(QStringLiteral("mnuFonts"))->trigger();
    };

    // Accepting without changes leaves the RTF identical and editChanged clear.
    fonts([](FontDialog&) {});
    EXPECT_EQ(seen.listed, QStringLiteral("Arial"));
    EXPECT_NE(seen.sampleFace, QStringLiteral("Arial"));
    EXPECT_EQ(seen.standIn,
              QStringLiteral("Arial is not installed: shown and printed with ") + seen.sampleFace + QLatin1Char('.'));
    EXPECT_EQ(editor.editorRtf(), before);
    EXPECT_FALSE(letters.editChanged());

    // Only Bold ticked: the selection turns bold and keeps its Arial.
    fonts([](FontDialog& dialog) {
        QCheckBox* bold = nullptr;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->text() == u"Bold")
                bold = box;
        ASSERT_NE(bold, nullptr);
        QTest::mouseClick(bold, Qt::LeftButton);
    });
    EXPECT_EQ(seen.listed, QStringLiteral("Arial"));
    const QTextCharFormat format = editor.textEdit()->textCursor().charFormat();
    // The selection keeps the face named Arial and only gains bold.
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(find<QComboBox>(&editor, "cbofonts")->currentText(), QStringLiteral("Arial"));
}

namespace {

// The editor beside the main window, whose File > Print printer it uses.
class LetterEditorPrintTest : public testing::Test, protected MainWindowScene {
protected:
    // Hooks the editor into the window and its printer the way the program does at start.
    LetterEditorPrintTest()
    {
        letters.attachToReturn();
        letters.loadDefaults();
        // As the program starts it.
        window.setLetterEditor(&editor);
        // The editor uses the same QPrinter as File > Print, so setting it up there applies here.
        editor.setPrinter(&window.printCommand().printer());
        clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("Acme Supply"));
    }
    // Runs before the members, editor included, are destroyed, so the window holds no pointer to a
    // destroyed editor.
    ~LetterEditorPrintTest() override { window.setLetterEditor(nullptr); }

    // A printer dialog of the editor's own would wait for a hand: closed.
    void printFromTheToolbar()
    {
        // Any modal dialog during the print fails the test and is closed, so the run does not
        // hang.
        QTimer::singleShot(0, &editor, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog opened: " << qPrintable(modal->windowTitle());
                modal->close();
            }
        });
        editor.command(QStringLiteral("tbPrint"))->trigger();
    }

    ClientLetters letters{clientReturn, ui, QStringLiteral(VARNO_SHIPPED_DIR)};
    LetterEditor editor{letters, profile, clock};
};

} // namespace

TEST_F(LetterEditorPrintTest, PrintUsesThePrinterOfSetupOrSaysToChooseOne)
{
    QPrinter& printer = window.printCommand().printer();
    editor.showLetter(LetterKind::Preparer);

    // No printer installed and no PDF chosen: said, as File > Print says it.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    printFromTheToolbar();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Print Error"));
    EXPECT_TRUE(ui.shown()[0].question.text.startsWith(QStringLiteral("No printer is installed")));
    EXPECT_TRUE(ui.shown()[0].question.text.contains(QStringLiteral("with Setup...")));

    // Setup... > Print to File (PDF) > clientA.pdf: the letter goes to the
    // PDF named after this client, and the user is told where.
    const QString clientA = QDir::homePath() + QStringLiteral("/clientA.pdf");
    printer.setOutputFileName(clientA);
    // With the return at ACME.D16, the PDF is named after it: ACME.pdf is proposed and clientA.pdf
    // is never written.
    clientReturn.opened(QDir::homePath() + QStringLiteral("/ACME.D16"));
    const QString acme = QDir::homePath() + QStringLiteral("/ACME.pdf");
    ui.queueSaveFile(acme);
    printFromTheToolbar();
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    EXPECT_EQ(ui.fileRequests()[0].proposedName, acme);
    EXPECT_FALSE(QFile::exists(clientA));
    QProcess text;
    // pdftotext writes the PDF's text to standard output, given "-" as the output.
    text.start(QStringLiteral("pdftotext"), {acme, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    // The letter as the client receives it, its fields filled.
    const QString printedText = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printedText.contains(QStringLiteral("Dear Acme Supply:"))) << qPrintable(printedText);
    EXPECT_FALSE(printedText.contains(QStringLiteral("<Business Name>")));
    // A second message tells where the PDF was written.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].question.title, QStringLiteral("Print to File (PDF)"));
}
