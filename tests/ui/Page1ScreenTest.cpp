/*
 * Drives a shown Page1Screen bound to a ClientReturn and checks its fixed texts, its check boxes
 * and option buttons, the order in which Return moves focus through its fields, and how a reload
 * or a new return refills it. Edits go through QTest clicks and keys and are read back through
 * r.fields(), where a check is an int (1 or 0) and an option a bool. The vertical value of the
 * page's scroll bar shows whether the page followed the focus down or went back to its top.
 * Colours are compared with GridColours values after masking off the alpha byte of the QRgb.
 */
#include "gui/screens/Page1Screen.h"
#include "gui/widgets/GridColours.h"
#include "gui/widgets/MaskedEdit.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"

#include "../support/ScriptedInteraction.h"
#include "Find.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

class Page1ScreenTest : public testing::Test {
protected:
    // The screen must be active for focus and key events to reach its fields; the assert ends the
    // test if it never is.
    void SetUp() override
    {
        screen.resize(620, 380);
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    // W defaults to QWidget, so find("name") reaches any child without naming its type.
    template <typename W = QWidget> W* find(const char* name) const { return ::find<W>(&screen, name); }
    QCheckBox* box(const char* name) const { return find<QCheckBox>(name); }
    // The stored check of a field: 1 for checked, 0 for clear, as asserted below.
    int checkOf(Field f) const { return r.fields().check(f); }
    // The page scrolls inside its QScrollArea; a value of 0 means it shows its top.
    int scrollPosition() const { return screen.findChild<QScrollArea*>()->verticalScrollBar()->value(); }
    // An empty name stands for no focused widget, so lost focus shows up as a mismatch in the
    // visited list.
    static std::string focusName()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string();
    }
    // A click on the box or button itself, not beside its label.
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

    ClientReturn r;
    // Declared after r, so the screen is built from a return that already exists.
    Page1Screen screen{r};
};

} // namespace

// The labels are built from Edition's years: the year before the program year gives July 1, the
// due date and the tenants' date, the program year gives June 30 and the title, and its last two
// digits open the form id, ahead of the vendor number. The run of spaces in question E is part of
// the expected text.
TEST_F(Page1ScreenTest, FixedTextsComeFromTheEdition)
{
    const QString valuationYear = QString::number(Edition::PriorYear);
    EXPECT_EQ(find<QLabel>("lblTaxYear")->text(),
              QStringLiteral("Tax year beginning July 1, %1       and ending June 30, %2    Due Date: July 31, %1")
                  .arg(valuationYear, QString::number(Edition::ProgramYear)));
    EXPECT_TRUE(
        find<QLabel>("lblQuestionD")
            ->text()
            .startsWith(QStringLiteral(
                "D:  Are you a lessee or lessor of personal property not reported in Schedule A of this return?  "
                "If \"Yes\", complete schedule D-1 or D-2")));
    EXPECT_TRUE(find<QLabel>("lblQuestionE")
                    ->text()
                    .endsWith(QStringLiteral("listing the name of each company.") + QString(157, QLatin1Char(' ')) +
                              QStringLiteral("Office building owners must attach a list of tenants as of July 1, ") +
                              valuationYear +
                              QStringLiteral(".  Include the building address, their taxpayer ID and room numbers.")));
    EXPECT_EQ(find<QLabel>("lblTitle")->text(),
              QString::number(Edition::ProgramYear) + QStringLiteral(" FP-31 Personal"));
    EXPECT_EQ(find<QLabel>("lblFormId")->text(), QStringLiteral("*") + QString::number(Edition::ProgramYear).right(2) +
                                                     QStringLiteral("031021") + Edition::vendorNumber() +
                                                     QStringLiteral("*"));
}

// chkBox1 and chkBox2 exclude each other like option buttons, yet clicking the checked one clears
// it, so both may be clear.
TEST_F(Page1ScreenTest, QuestionAnswersExcludeEachOtherAndMayBothBeCleared)
{
    click(box("chkBox2"));
    click(box("chkBox1"));
    EXPECT_TRUE(box("chkBox1")->isChecked());
    EXPECT_FALSE(box("chkBox2")->isChecked());
    EXPECT_EQ(checkOf(Field::Page1_chkBox1), 1);
    EXPECT_EQ(checkOf(Field::Page1_chkBox2), 0);
    EXPECT_TRUE(r.isChanged());

    click(box("chkBox1"));
    EXPECT_FALSE(box("chkBox1")->isChecked());
    EXPECT_FALSE(box("chkBox2")->isChecked());
    EXPECT_EQ(checkOf(Field::Page1_chkBox1), 0);

    // X checks question E's No and takes the Yes away; X again keeps it.
    click(box("chkBox2Yes"));
    box("chkBox2No")->setFocus();
    QTest::keyClick(box("chkBox2No"), Qt::Key_X);
    QTest::keyClick(box("chkBox2No"), Qt::Key_X);
    EXPECT_TRUE(box("chkBox2No")->isChecked());
    EXPECT_FALSE(box("chkBox2Yes")->isChecked());
    EXPECT_EQ(checkOf(Field::Page1_chkBox2No), 1);
    EXPECT_EQ(checkOf(Field::Page1_chkBox2Yes), 0);

    // The other return marks take no X.
    box("chkAmendedReturn")->setFocus();
    QTest::keyClick(box("chkAmendedReturn"), Qt::Key_X);
    EXPECT_FALSE(box("chkAmendedReturn")->isChecked());
}

TEST_F(Page1ScreenTest, EnterWalksTheFieldsInOrderAndTheLastOneLeavesThePageAtItsTop)
{
    // The option buttons are one stop, as a group: its checked button or
    // the first.
    const std::vector<std::string> expected = {"TaxpayerIDNo",
                                               "chkFEIN",
                                               "chkAmendedReturn",
                                               "chkQHTC",
                                               "chkFinalReturn",
                                               "chkUnder50000",
                                               "txtName",
                                               "txtPrincipalDCBusinessAddress",
                                               "txtBusinessAddress2",
                                               "txtBusinessCity",
                                               "txtBusinessState",
                                               "txtZipCode2",
                                               "txtZipCode2plus4",
                                               "txtMailingAddress",
                                               "txtMailingAddress2",
                                               "txtCity",
                                               "txtState",
                                               "txtZipCode1",
                                               "txtZipCode1plus4",
                                               "txtKindofBusiness",
                                               "txtNoDCLocation",
                                               "txtNoOfRooms",
                                               "chkBox1",
                                               "chkBox2",
                                               "chkBox2Yes",
                                               "chkBox2No"};
    // Counts leftLastField, which must only fire when Return is pressed on the last field.
    QSignalSpy left(&screen, &Page1Screen::leftLastField);
    screen.focusFirstField();
    std::vector<std::string> visited{focusName()};
    // Stops after as many stops as expected, so a focus loop or a stuck field shows as a mismatch
    // rather than an endless loop.
    while (visited.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited.push_back(focusName());
    }
    EXPECT_EQ(visited, expected);
    // The option buttons show grey again, the check boxes white.
    const auto shownBackground = [](QWidget* w) { return w->grab().toImage().pixel(w->width() - 1, 1) & 0xFFFFFFu; };
    EXPECT_EQ(shownBackground(find("chkFEIN")), GridColours::Grey);
    EXPECT_EQ(shownBackground(box("chkBox2Yes")), GridColours::White);
    EXPECT_EQ(shownBackground(box("chkBox2No")), GridColours::Cyan);
    // The Return presses typed nothing into txtName.
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), QString());
    // Focus at the bottom fields scrolled the page down, yet the signal has not fired.
    EXPECT_GT(scrollPosition(), 0);
    EXPECT_EQ(left.count(), 0);

    // Return on the last field emits leftLastField once and scrolls the page back to its top,
    // without checking the box.
    QTest::keyClick(box("chkBox2No"), Qt::Key_Return);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(scrollPosition(), 0);
    EXPECT_FALSE(box("chkBox2No")->isChecked());
}

// "12a3456789012": the letter is dropped and digits past the ninth are ignored, leaving 123456789
// in both widget and record.
TEST_F(Page1ScreenTest, TaxpayerIdTakesNineDigitsAndANewReturnShowsItEmptyAndFocused)
{
    auto* id = find<MaskedEdit>("TaxpayerIDNo");
    screen.focusFirstField();
    QTest::keyClicks(id, QStringLiteral("12a3456789012"));
    EXPECT_EQ(id->value(), QStringLiteral("123456789"));
    EXPECT_EQ(r.fields().text(Field::Page1_TaxpayerIDNo), QStringLiteral("123456789"));
    click(find<QRadioButton>("chkSSN"));
    EXPECT_TRUE(r.fields().option(Field::Page1_chkSSN));
    // A typed double quote is stored as an apostrophe.
    QTest::keyClicks(find<QLineEdit>("txtName"), QStringLiteral("Joe\"s"));
    EXPECT_EQ(r.fields().text(Field::Page1_txtName), QStringLiteral("Joe's"));
    find<QLineEdit>("txtNoOfRooms")->setFocus();
    // Scrolling down first lets the new return prove that the page returns to its top.
    ASSERT_GT(scrollPosition(), 0);

    ScriptedInteraction ui;
    // A No answer is queued for the scripted interaction before MakeNew runs on the changed
    // return. Afterwards the id shows nine empty places, has focus with the cyan background and
    // sits at the top; both options are clear and the return is unchanged.
    ui.queueAnswer(Interaction::Answer::No);
    ASSERT_TRUE(r.MakeNew(ui));
    EXPECT_EQ(id->value(), QStringLiteral("_________"));
    EXPECT_TRUE(id->hasFocus());
    EXPECT_EQ(id->palette().color(QPalette::Base).rgb() & 0xFFFFFFu, GridColours::Cyan);
    EXPECT_EQ(scrollPosition(), 0);
    EXPECT_FALSE(find<QRadioButton>("chkSSN")->isChecked());
    EXPECT_FALSE(find<QRadioButton>("chkFEIN")->isChecked());
    EXPECT_EQ(find<QLineEdit>("txtName")->text(), QString());
    EXPECT_FALSE(r.isChanged());
}

TEST_F(Page1ScreenTest, ReloadShowsTheRecordAndHiddenFieldsKeepTheirValues)
{
    // Fields not shown on the page (the two other ids and the address-change mark) are set along
    // with shown ones; read keeps a copy from before the reload.
    ReturnFields& f = r.fields();
    f.setText(Field::Page1_mskFedEmployerIDNo, QStringLiteral("12-3456789"));
    f.setText(Field::Page1_mskSSN, QStringLiteral("123-45-6789"));
    f.setCheck(Field::Page1_chkAddressChange, 1);
    f.setText(Field::Page1_txtName, QStringLiteral("ACME"));
    f.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("987654321"));
    f.setOption(Field::Page1_chkFEIN, true);
    f.setCheck(Field::Page1_chkBox2Yes, 1);
    const ReturnFields read = f;
    Q_EMIT r.fieldsReplaced();

    EXPECT_EQ(find<QLineEdit>("txtName")->text(), QStringLiteral("ACME"));
    EXPECT_EQ(find<MaskedEdit>("TaxpayerIDNo")->value(), QStringLiteral("987654321"));
    EXPECT_TRUE(find<QRadioButton>("chkFEIN")->isChecked());
    EXPECT_TRUE(box("chkBox2Yes")->isChecked());
    EXPECT_FALSE(r.isChanged());
    // The hidden fields stay invisible yet hold their values.
    for (const char* hidden : {"mskFedEmployerIDNo", "mskSSN", "chkAddressChange"})
        EXPECT_FALSE(find(hidden)->isVisible()) << hidden;
    EXPECT_EQ(find<MaskedEdit>("mskFedEmployerIDNo")->value(), QStringLiteral("12-3456789"));

    // Editing around them leaves the hidden fields as read.
    click(find<QRadioButton>("chkSSN"));
    QTest::keyClicks(find<QLineEdit>("txtCity"), QStringLiteral("Washington"));
    EXPECT_FALSE(r.fields().option(Field::Page1_chkFEIN));
    EXPECT_TRUE(r.fields().option(Field::Page1_chkSSN));
    EXPECT_EQ(r.fields().text(Field::Page1_txtCity), QStringLiteral("Washington"));
    for (const Field hidden : {Field::Page1_mskFedEmployerIDNo, Field::Page1_mskSSN})
        EXPECT_EQ(r.fields().text(hidden), read.text(hidden));
    EXPECT_EQ(checkOf(Field::Page1_chkAddressChange), 1);
}
