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

constexpr int NotesLimit = 4800;

class NotesScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        screen.resize(620, 380);
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    template <typename W> W* find(const char* name) const { return ::find<W>(&screen, name); }
    MaskedEdit* completed() const { return find<MaskedEdit>("mskDateReturnCompleted"); }
    QPlainTextEdit* notes() const { return find<QPlainTextEdit>("txtGeneralNotes"); }
    QString storedNotes() const { return r.fields().text(Field::NoteGeneral_txtGeneralNotes); }

    static void paste(QPlainTextEdit* edit, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        edit->paste();
    }

    ClientReturn r;
    FakeClock clock{QDateTime(QDate(2016, 7, 5), QTime(9, 30))};
    NotesScreen screen{r, clock};
};

} // namespace

TEST_F(NotesScreenTest, TodayReplacesAHalfTypedDateAndTypedDatesAreNotChecked)
{
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("Preparation Notes"));
    completed()->setFocus();
    completed()->home(false);
    QTest::keyClicks(completed(), QStringLiteral("12"));
    QTest::mouseClick(find<QPushButton>("cmdTodayReturnCompleted"), Qt::LeftButton);
    EXPECT_EQ(completed()->value(), QStringLiteral("07/05/2016"));
    EXPECT_EQ(r.fields().text(Field::NoteGeneral_mskDateReturnCompleted), QStringLiteral("07/05/2016"));
    EXPECT_TRUE(r.isChanged());

    auto* filed = find<MaskedEdit>("mskDateReturnFiled");
    filed->setFocus();
    filed->home(false);
    QTest::keyClicks(filed, QStringLiteral("13452015"));
    QTest::keyClick(filed, Qt::Key_Return);
    EXPECT_TRUE(find<MaskedEdit>("mskDateOfExtensionRequest")->hasFocus());
    EXPECT_EQ(filed->value(), QStringLiteral("13/45/2015"));
    EXPECT_EQ(r.fields().text(Field::NoteGeneral_mskDateReturnFiled), QStringLiteral("13/45/2015"));
}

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

TEST_F(NotesScreenTest, ReloadShowsTheRecordAndANewReturnClearsIt)
{
    r.fields().setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("04/15/2016"));
    r.fields().setText(Field::NoteGeneral_txtGeneralNotes, QStringLiteral("first\r\nsecond"));
    Q_EMIT r.fieldsReplaced();
    EXPECT_EQ(find<MaskedEdit>("mskDateOfExtensionRequest")->value(), QStringLiteral("04/15/2016"));
    EXPECT_EQ(notes()->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(storedNotes(), QStringLiteral("first\r\nsecond"));
    EXPECT_FALSE(r.isChanged());

    ScriptedInteraction ui;
    ASSERT_TRUE(r.MakeNew(ui));
    EXPECT_EQ(find<MaskedEdit>("mskDateOfExtensionRequest")->value(), QStringLiteral("__/__/____"));
    EXPECT_EQ(notes()->toPlainText(), QString());
}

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
    EXPECT_EQ(notes()->viewport()->width() - 2 * notes()->document()->documentMargin(), NotesBox::LineWidth);
    QStringList shown;
    for (QTextBlock block = notes()->document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            shown.append(block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    }
    EXPECT_GT(shown.size(), 14);
    EXPECT_EQ(shown, displayLines(text, NotesBox::font(), NotesBox::LineWidth));
}
