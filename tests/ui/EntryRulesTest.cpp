/*
 * Tests each entry rule on a small bare screen instead of the main window: masked digit entry,
 * Enter moving on, quotes turned to apostrophes, X checking a box, the focus highlight, the date
 * check on leaving, and ChangeWatch marking a ClientReturn changed. Each test turns a rule on for
 * a widget with its apply call before show(), and show() waits for activation so that focus
 * changes and key clicks take effect.
 */
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/ChangeWatch.h"
#include "gui/widgets/GridColours.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/QuoteToApostrophe.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// One screen: a business name, a date, a phone, a check box and notes.
class EntryRulesTest : public testing::Test {
protected:
    EntryRulesTest()
    {
        auto* box = new QVBoxLayout(&screen);
        // The layout makes each member widget a child of screen.
        for (QWidget* w : std::initializer_list<QWidget*>{&name, &date, &phone, &check, &notes})
            box->addWidget(w);
    }

    void show()
    {
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    // The alpha byte is dropped so that colours compare as 24-bit RGB values.
    QRgb base(const QWidget& w) const { return w.palette().color(QPalette::Base).rgb() & 0xFFFFFFu; }

    // screen is declared first, so it is destroyed last, after its member children have already
    // left it; declared later, it would try to delete them as children.
    QWidget screen;
    QLineEdit name;
    MaskedEdit date{Mask::Date};
    MaskedEdit phone{Mask::Phone};
    QCheckBox check;
    QPlainTextEdit notes;
};

} // namespace

TEST_F(EntryRulesTest, MaskedEditFillsDigitPlacesAndRefusesTheRest)
{
    show();
    // A blank phone field shows every digit place as an underscore.
    EXPECT_EQ(phone.value(), QStringLiteral("(___) ___-____"));
    phone.setFocus();
    // home(false) puts the cursor at the start without selecting anything.
    phone.home(false);
    QTest::keyClicks(&phone, QStringLiteral("20a2-55"));
    // The a and the - are refused, and the digits 2, 0, 2, 5, 5 fill the places in order.
    EXPECT_EQ(phone.value(), QStringLiteral("(202) 55_-____"));

    phone.clearValue();
    EXPECT_EQ(phone.value(), QStringLiteral("(___) ___-____"));
    date.setValue(QStringLiteral("12/__/2015"));
    EXPECT_EQ(date.value(), QStringLiteral("12/__/2015"));
    date.setValue(QStringLiteral("2015-12-01"));
    // A text in the wrong form leaves the blank mask in place of the old value.
    EXPECT_EQ(date.value(), QStringLiteral("__/__/____"));
}

TEST_F(EntryRulesTest, EnterMovesOnWithoutTypingAndQuotesBecomeApostrophes)
{
    applyEnterAsTab(&name);
    applyQuoteToApostrophe(&name);
    show();
    name.setFocus();
    QTest::keyClicks(&name, QStringLiteral("Joe\"s"));
    QTest::keyClick(&name, Qt::Key_Return);
    EXPECT_EQ(name.text(), QStringLiteral("Joe's"));
    // Return adds nothing to the name and moves the focus to the next widget in the layout, the
    // date.
    EXPECT_TRUE(date.hasFocus());
}

TEST_F(EntryRulesTest, NotesTakeEnterAsALineBreakAndNeverHoldADoubleQuote)
{
    applyQuoteToApostrophe(&notes);
    show();
    notes.setFocus();
    QTest::keyClicks(&notes, QStringLiteral("say \"hi\""));
    QTest::keyClick(&notes, Qt::Key_Return);
    QApplication::clipboard()->setText(QStringLiteral("\"pasted\" \u20ac \u4e2d"));
    notes.paste();
    QTest::keyClicks(&notes, QStringLiteral("!"));
    EXPECT_EQ(notes.toPlainText(), QStringLiteral("say 'hi'\n'pasted' \u20ac !"));
}

TEST_F(EntryRulesTest, XChecksTheBoxAndNeverUnchecksIt)
{
    applyCheckOnX(&check);
    show();
    QSignalSpy clicks(&check, &QCheckBox::clicked);
    check.setFocus();
    QTest::keyClick(&check, Qt::Key_X);
    QTest::keyClick(&check, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_TRUE(check.isChecked());
    // Shift+X leaves the box checked, and only the first X counts as a click.
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(EntryRulesTest, FocusedFieldIsCyanAndTakesItsRestColourAfterwards)
{
    applyFocusHighlight(&name);
    // The second argument is the colour the field rests at; name has none and rests at White.
    applyFocusHighlight(&date, GridColours::Grey);
    show();
    EXPECT_EQ(base(date), GridColours::Grey);
    date.setFocus();
    EXPECT_EQ(base(date), GridColours::Cyan);
    name.setFocus();
    EXPECT_EQ(base(date), GridColours::Grey);
    EXPECT_EQ(base(name), GridColours::Cyan);
    date.setFocus();
    // name returns to White once it loses the focus.
    EXPECT_EQ(base(name), GridColours::White);
}

TEST_F(EntryRulesTest, DateCheckOnLeavingTellsClearsAndReturnsTheFocus)
{
    ScriptedInteraction ui;
    applyDateCheckOnLeave(&date, ui);
    show();
    const auto leaveDateWith = [&](const QString& typed) {
        date.setFocus();
        // Each entry starts from a blank date with the cursor at the start.
        date.clearValue();
        date.home(false);
        QTest::keyClicks(&date, typed);
        name.setFocus();
        // Moving the focus to name sets off the check; processEvents lets anything it queued run.
        QCoreApplication::processEvents();
    };

    leaveDateWith(QStringLiteral("02292016"));
    leaveDateWith(QString());
    // A leap-day date and an empty date both pass without a message.
    EXPECT_TRUE(ui.shownTexts().isEmpty());

    leaveDateWith(QStringLiteral("02302015"));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.text,
              QStringLiteral("The Date 02/30/2015 is invalid. \r\n\r\nPlease enter a valid date.\n"));
    EXPECT_EQ(ui.shown()[0].question.title, Edition::applicationTitle());
    EXPECT_EQ(date.value(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(date.hasFocus());

    leaveDateWith(QStringLiteral("12"));
    date.setValue(QStringLiteral("12/__/2015"));
    EXPECT_FALSE(ValidateDateField(&date, ui));
    // The unfinished 12 raised the second message and the direct call the third; each rejection
    // also empties the date.
    EXPECT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(date.value(), QStringLiteral("__/__/____"));
}

TEST_F(EntryRulesTest, ChangeWatchMarksAtTheFirstKeyAndAgainAfterASave)
{
    ClientReturn r;
    ChangeWatch::of(r).watchScreen(&screen);
    show();
    QTest::mouseClick(&name, Qt::LeftButton);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Shift})
        QTest::keyClick(&name, key);
    // Return, the arrows and Shift alone do not count as changes.
    EXPECT_FALSE(r.isChanged());

    QTest::keyClick(&name, Qt::Key_A);
    EXPECT_TRUE(r.isChanged());

    // Saved: the title says unchanged, and the next key marks again.
    r.saved(QStringLiteral("/clients/ACME.D16"));
    EXPECT_FALSE(r.isChanged());
    QTest::mouseClick(notes.viewport(), Qt::LeftButton);
    QTest::keyClick(&notes, Qt::Key_B);
    EXPECT_TRUE(r.isChanged());
    EXPECT_EQ(r.title(), QStringLiteral("VARNO - 2016 using /clients/ACME.D16 (Changed)"));

    // Keys outside the screen do not count.
    r.saved(QStringLiteral("/clients/ACME.D16"));
    QLineEdit elsewhere;
    QTest::keyClick(&elsewhere, Qt::Key_C);
    // Keys in a widget outside any watched screen leave the return unchanged.
    EXPECT_FALSE(r.isChanged());
}

TEST_F(EntryRulesTest, OneChangeWatchServesEveryScreenOfItsReturnAndFieldsMadeLater)
{
    ClientReturn r;
    auto* gone = new QWidget(&screen);
    auto* kept = new QWidget(&screen);
    auto* keptLayout = new QVBoxLayout(kept);
    screen.layout()->addWidget(gone);
    screen.layout()->addWidget(kept);
    ChangeWatch& watch = ChangeWatch::of(r);
    watch.watchScreen(gone);
    watch.watchScreen(kept);
    // of() gives back the same watch for the same return.
    EXPECT_EQ(&ChangeWatch::of(r), &watch);
    // Deleting a screen that was registered must not disturb the watch over the screen that
    // remains.
    delete gone;
    show();

    // A field the screen makes after it registered (as a grid makes its
    // cell editor) is watched once it gets the focus.
    auto* later = new QLineEdit(kept);
    keptLayout->addWidget(later);
    later->show();
    QTest::mouseClick(later, Qt::LeftButton);
    ASSERT_TRUE(later->hasFocus());
    EXPECT_FALSE(r.isChanged());
    QTest::keyClick(later, Qt::Key_A);
    EXPECT_TRUE(r.isChanged());

    // The fixture's fields belong to no registered screen.
    r.saved(QStringLiteral("/clients/ACME.D16"));
    QTest::mouseClick(&name, Qt::LeftButton);
    QTest::keyClick(&name, Qt::Key_A);
    // The fixture's own fields sit directly on screen, which is not registered here, so their keys
    // are ignored.
    EXPECT_FALSE(r.isChanged());
}
