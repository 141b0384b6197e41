/*
 * Drives a shown NotesScreen and checks what each edit leaves both in its widgets and in the
 * ClientReturn's stored fields. The screen is built over the return, a FakeClock fixed at
 * 07/05/2016 09:30 and a ScriptedInteraction that records each message it is asked to show. Input
 * goes through QTest clicks, keys and clipboard pastes, so the screen's own key, focus and paste
 * handling runs. Stored values are read back through r.fields(), where a line break is "\r\n"
 * although the widget shows "\n". The last test compares the box's wrapped lines with displayLines
 * for the same font and width.
 */
#include "gui/screens/NotesScreen.h"
#include "engine/NotesBox.h"
#include "gui/widgets/MaskedEdit.h"
#include "model/ClientReturn.h"
#include "print/DisplayLines.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"
#include "Find.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The stored length limit of the general notes; a line break counts as two of these characters
// because it is stored as "\r\n".
constexpr int NotesLimit = 4800;

// Members are built in declaration order, so r, clock and ui exist before screen, which is built
// from all three; moving screen above them would give it unconstructed objects.
class NotesScreenTest : public testing::Test {
protected:
    // The window must be active for focus and QTest key events to reach its children; the assert
    // ends the test here if it never becomes active.
    void SetUp() override
    {
        screen.resize(620, 380);
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    // Looks a child up by object name through the shared helper from Find.h; the global qualifier
    // is needed because this member has the same name.
    template <typename W> W* find(const char* name) const { return ::find<W>(&screen, name); }
    MaskedEdit* completed() const { return find<MaskedEdit>("mskDateReturnCompleted"); }
    QPlainTextEdit* notes() const { return find<QPlainTextEdit>("txtGeneralNotes"); }
    // The record's copy of the notes, with "\r\n" line breaks, unlike notes()->toPlainText().
    QString storedNotes() const { return r.fields().text(Field::NoteGeneral_txtGeneralNotes); }

    // Goes through the system clipboard so that the screen's paste handling (quote replacement,
    // length limit) runs as for a user's paste.
    static void paste(QPlainTextEdit* edit, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        edit->paste();
    }

    ClientReturn r;
    FakeClock clock{QDateTime(QDate(2016, 7, 5), QTime(9, 30))};
    ScriptedInteraction ui;
    NotesScreen screen{r, clock, ui};
};

} // namespace

// "12" leaves the date half typed; Today must overwrite it with the clock's date, 07/05/2016, show
// no invalid-date message, keep the focus in the field and mark the return changed.
TEST_F(NotesScreenTest, TodayReplacesAHalfTypedDateWithoutCheckingIt)
{
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Preparation Notes"));
    completed()->setFocus();
    completed()->home(false);
    QTest::keyClicks(completed(), QStringLiteral("12"));
    QTest::mouseClick(find<QPushButton>("cmdTodayReturnCompleted"), Qt::LeftButton);
    // Lets queued handlers run before the field and the record are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(completed()->value(), QStringLiteral("07/05/2016"));
    EXPECT_EQ(r.fields().text(Field::NoteGeneral_mskDateReturnCompleted), QStringLiteral("07/05/2016"));
    EXPECT_TRUE(completed()->hasFocus());
    EXPECT_TRUE(ui.shownTexts().isEmpty());
    EXPECT_TRUE(r.isChanged());
}

// Each date, left by Enter, is checked as page 2's dates are: a date that is
// not a calendar date is told, cleared and keeps the focus; a calendar date
// or an untouched field moves on.
TEST_F(NotesScreenTest, ADateThatIsNotACalendarDateIsToldAndClearedWhenLeft)
{
    // Per case: the date field, its stored field, the widget that should take focus when the date
    // is accepted, the keys typed, the date as the message quotes it (empty when no message is
    // expected) and the value left in both widget and record.
    const struct {
        const char* name;
        Field field;
        const char* next;
        const char* typed;
        const char* told; // the date in the message, or none
        const char* kept;
    } cases[] = {
        {"mskDateReturnCompleted", Field::NoteGeneral_mskDateReturnCompleted, "mskDateReturnFiled", "13452015",
         "13/45/2015", "__/__/____"},
        {"mskDateReturnFiled", Field::NoteGeneral_mskDateReturnFiled, "mskDateOfExtensionRequest", "07322015",
         "07/32/2015", "__/__/____"},
        {"mskDateOfExtensionRequest", Field::NoteGeneral_mskDateOfExtensionRequest, "txtGeneralNotes", "0229201",
         "02/29/201_", "__/__/____"},
        {"mskDateReturnFiled", Field::NoteGeneral_mskDateReturnFiled, "mskDateOfExtensionRequest", "02292016", "",
         "02/29/2016"},
        {"mskDateOfExtensionRequest", Field::NoteGeneral_mskDateOfExtensionRequest, "txtGeneralNotes", "", "",
         "__/__/____"},
    };
    // The cases share one screen; they run in order and ui.forget() clears the recorded messages
    // before the next one. "0229201" shows that an incomplete year is refused with its underscores
    // quoted, while 02/29/2016, a leap day, is kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed);
        auto* date = find<MaskedEdit>(c.name);
        // A click near the left edge puts the caret on the first place of the mask.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(4, date->height() / 2));
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
        QTest::keyClick(date, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(date->value(), QString::fromLatin1(c.kept));
        EXPECT_EQ(r.fields().text(c.field), QString::fromLatin1(c.kept));
        if (*c.told) {
            EXPECT_EQ(ui.shownTexts(),
                      QStringList{QStringLiteral("The Date %1 is invalid. \r\n\r\nPlease enter a valid date.\n")
                                      .arg(QString::fromLatin1(c.told))});
            EXPECT_TRUE(date->hasFocus());
        } else {
            EXPECT_TRUE(ui.shownTexts().isEmpty());
            EXPECT_TRUE(find<QWidget>(c.next)->hasFocus());
        }
        ui.forget();
    }
}

// A typed quote and a pasted one both become apostrophes; the Return typed in between is shown as
// "\n" but stored as "\r\n".
TEST_F(NotesScreenTest, NotesTakeLineBreaksAndApostrophesInsteadOfQuotes)
{
    notes()->setFocus();
    QTest::keyClicks(notes(), QStringLiteral("say \"hi\""));
    QTest::keyClick(notes(), Qt::Key_Return);
    paste(notes(), QStringLiteral("the \"pasted\" line"));
    EXPECT_EQ(notes()->toPlainText(), QStringLiteral("say 'hi'\nthe 'pasted' line"));
    EXPECT_EQ(storedNotes(), QStringLiteral("say 'hi'\r\nthe 'pasted' line"));
    EXPECT_TRUE(r.isChanged());
}

// Traced: the paste fills 4799 places, so of "bc" only b fits (4800, ending "ab"), and "more" adds
// nothing. One Backspace frees one place, too few for a "\r\n", so Return leaves 4799; a second
// Backspace frees two and Return then fits, giving 4800 ending "\r\n".
TEST_F(NotesScreenTest, NotesHoldAtMost4800StoredCharacters)
{
    notes()->setFocus();
    paste(notes(), QString(NotesLimit - 1, QLatin1Char('a')));
    QTest::keyClicks(notes(), QStringLiteral("bc"));
    EXPECT_EQ(storedNotes().size(), NotesLimit);
    EXPECT_TRUE(storedNotes().endsWith(QStringLiteral("ab")));

    paste(notes(), QStringLiteral("more"));
    EXPECT_EQ(storedNotes().size(), NotesLimit);

    // A line break is stored as two characters: one free place is not room
    // enough for it.
    QTest::keyClick(notes(), Qt::Key_Backspace);
    QTest::keyClick(notes(), Qt::Key_Return);
    EXPECT_EQ(storedNotes().size(), NotesLimit - 1);
    QTest::keyClick(notes(), Qt::Key_Backspace);
    QTest::keyClick(notes(), Qt::Key_Return);
    EXPECT_EQ(storedNotes().size(), NotesLimit);
    EXPECT_TRUE(storedNotes().endsWith(QStringLiteral("\r\n")));

    // Typing over a selection replaces it within the limit.
    notes()->selectAll();
    QTest::keyClicks(notes(), QStringLiteral("x"));
    EXPECT_EQ(storedNotes(), QStringLiteral("x"));
}

// Setting the fields directly and emitting fieldsReplaced stands for a file read: the screen must
// show the stored "\r\n" as "\n" and leave the return unchanged; MakeNew then shows the empty date
// mask and empty notes.
TEST_F(NotesScreenTest, ReloadShowsTheRecordAndANewReturnClearsIt)
{
    r.fields().setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("04/15/2016"));
    r.fields().setText(Field::NoteGeneral_txtGeneralNotes, QStringLiteral("first\r\nsecond"));
    Q_EMIT r.fieldsReplaced();
    EXPECT_EQ(find<MaskedEdit>("mskDateOfExtensionRequest")->value(), QStringLiteral("04/15/2016"));
    EXPECT_EQ(notes()->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(storedNotes(), QStringLiteral("first\r\nsecond"));
    EXPECT_FALSE(r.isChanged());

    ASSERT_TRUE(r.MakeNew(ui));
    EXPECT_EQ(find<MaskedEdit>("mskDateOfExtensionRequest")->value(), QStringLiteral("__/__/____"));
    EXPECT_EQ(notes()->toPlainText(), QString());
}

// Twelve long sentences, a word with no space wider than the box, and an empty line make the box
// wrap between words, break inside a word and keep a blank line.
TEST_F(NotesScreenTest, TheBoxBreaksItsLinesWhereThePrintedNotesDo)
{
    QString text;
    for (int i = 1; i <= 12; ++i)
        text += QStringLiteral("Item %1: the lessor's address changed to 1200 Wisconsin Avenue NW, Washington; "
                               "the copier moved to the second floor. ")
                    .arg(i);
    text += QStringLiteral("\r\nAVeryLongWordWithoutAnySpaceThatTheBoxMustBreakSomewhereInTheMiddleBecauseItIsWider"
                           "ThanTheBoxCanShowOnOneLineOfText\r\n\r\nLast line.");
    r.fields().setText(Field::NoteGeneral_txtGeneralNotes, text);
    screen.reload();
    QCoreApplication::processEvents();

    EXPECT_EQ(notes()->font(), NotesBox::font());
    // The box's usable width, its viewport less the document margin on each side, must equal the
    // width the printed lines are broken at.
    EXPECT_EQ(notes()->viewport()->width() - 2 * notes()->document()->documentMargin(), NotesBox::LineWidth);
    QStringList shown;
    // Collects each visual line Qt laid out, block by block, as the substring its QTextLine
    // covers.
    for (QTextBlock block = notes()->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            shown.append(block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    }
    // More than 14 lines proves that wrapping actually took place before the lists are compared.
    EXPECT_GT(shown.size(), 14);
    EXPECT_EQ(shown, displayLines(text, NotesBox::font(), NotesBox::LineWidth));
}
