/*
 * Drives Page2Screen with real key and mouse events against a live ClientReturn, TaxEngine and
 * PreparerProfile, and checks both the widgets and the fields stored in the return. The fixture
 * builds the return first, then the engine over its fields, then the screen over all of them.
 * SetUp shows and activates the window because every typed key goes to
 * QApplication::focusWidget(). Grid colours are read through SheetView's model, whose indices sit
 * one below the Line and column constants. Messages the screen raises are read back from
 * ScriptedInteraction.
 */
#include "gui/screens/Page2Screen.h"
#include "engine/ComputationLayout.h"
#include "engine/TaxEngine.h"
#include "gui/widgets/GridColours.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/SheetView.h"
#include "io/PreparerProfile.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"

#include "../support/ScriptedInteraction.h"
#include "Find.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

using namespace ComputationRow;
using ComputationColumn::A;
using ComputationColumn::B;

class Page2ScreenTest : public testing::Test {
protected:
    // The window must be active before any test types, since type() and press() send keys to
    // whatever widget has focus; if the window never activates, the test fails here.
    void SetUp() override
    {
        // A fixed size gives the scroll assertions a known viewport to work against.
        screen.resize(640, 480);
        screen.show();
        screen.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    // Finds a named child of the screen, with QLineEdit as the default type so plain text fields
    // need no type argument.
    template <typename T = QLineEdit> T* control(const char* name) { return find<T>(&screen, name); }

    // Keys go where the focus is: a field, the grid or the cell's editor.
    static void type(const QString& keys)
    {
        // Focus is looked up again for every character, so if a key moves focus the rest of the
        // text goes to the new widget. Each character is sent as its Latin-1 byte.
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // Reads the text committed to the return's fields, not the widget's text, so assertions check
    // what the screen stored.
    const QString& text(Field f) const { return clientReturn.fields().text(f); }
    QString cell(int row, int column) const
    {
        // Grid values come from the return's fields; tests use SheetView::cellText when they need
        // the displayed text instead.
        return clientReturn.fields().grdComputationOfPPT.cell(row, column).toString();
    }
    QRgb colourOf(int row, int column)
    {
        const QModelIndex index = control<SheetView>("grdComputationOfPPT")->model()->index(row - 1, column - 1);
        // The model index is one less than the Line and column numbers. The mask drops the alpha
        // byte so only red, green and blue are compared with GridColours.
        return index.data(Qt::BackgroundRole).value<QBrush>().color().rgb() & 0xFFFFFFu;
    }
    // Takes the first QScrollArea found under the screen as the page's scroll area.
    int scrollPosition() { return screen.findChild<QScrollArea*>()->verticalScrollBar()->value(); }

    // Declaration order is construction order: the engine needs the return's fields and the
    // interaction, and the screen needs all four, so these members must stay in this order.
    ScriptedInteraction ui;
    ClientReturn clientReturn;
    TaxEngine engine{clientReturn.fields(), ui};
    PreparerProfile profile;
    Page2Screen screen{clientReturn, engine, profile, ui};
};

} // namespace

TEST_F(Page2ScreenTest, ShowingThePageTakesPageOnesNameOverTheTypedOne)
{
    QLineEdit* name = control("txtTaxPayerName");
    name->setFocus();
    type(QStringLiteral("Typed Here"));
    // The return's field follows the keys as they are typed, before the field loses focus.
    EXPECT_EQ(text(Field::Page2_txtTaxPayerName), QStringLiteral("Typed Here"));

    // Page 1 holds 30 characters, page 2 only 29.
    clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("Capitol Hill Hardware Supplies"));
    clientReturn.fields().setText(Field::Page1_TaxpayerIDNo, QStringLiteral("123456789"));
    // refreshFromPage1 copies the page 1 name and identification onto this page; the 30-character
    // name is cut to its first 29 characters.
    screen.refreshFromPage1();
    EXPECT_EQ(name->text(), QStringLiteral("Capitol Hill Hardware Supplie"));
    EXPECT_EQ(text(Field::Page2_txtTaxPayerName), name->text());
    EXPECT_EQ(control<QLabel>("lblFEIN_SSN")->text(), QStringLiteral("123456789"));

    // The identification follows page 1 whenever the name field gets focus.
    control("txtTitle")->setFocus();
    // The ID is changed while another field has focus, so the label can only pick it up on the
    // name field's focus event.
    clientReturn.fields().setText(Field::Page1_TaxpayerIDNo, QStringLiteral("987654321"));
    name->setFocus();
    EXPECT_EQ(control<QLabel>("lblFEIN_SSN")->text(), QStringLiteral("987654321"));
}

TEST_F(Page2ScreenTest, GetPreparersInformationCopiesEachItemThatFitsAndMarksChanged)
{
    profile.setValue(PreparerProfile::Company, QStringLiteral("Ledger & Sons"));
    profile.setValue(PreparerProfile::CityStateZip, QStringLiteral("Washington, DC 20001"));
    profile.setValue(PreparerProfile::Phone, QStringLiteral("(202) 555-0100"));
    profile.setValue(PreparerProfile::Ptin, QStringLiteral("P01234567"));
    profile.setValue(PreparerProfile::Ssn, QStringLiteral("123-45-6789"));
    profile.setValue(PreparerProfile::Fein, QStringLiteral("12-3456789"));
    // When every profile item fits its field, each is copied, the FEIN and SSN go into hidden
    // masked edits, and the return is marked changed.
    QTest::mouseClick(control<QPushButton>("cmdGetPreparerInfo"), Qt::LeftButton);
    EXPECT_EQ(control("txtFirmName")->text(), QStringLiteral("Ledger & Sons"));
    EXPECT_EQ(text(Field::Page2_txtAddress), QStringLiteral("Washington, DC 20001"));
    EXPECT_EQ(text(Field::Page2_mskDayTimePhonePreparer), QStringLiteral("(202) 555-0100"));
    EXPECT_EQ(text(Field::Page2_txtPreparerPTIN), QStringLiteral("P01234567"));
    EXPECT_EQ(text(Field::Page2_mskPreparerSSN), QStringLiteral("123-45-6789"));
    EXPECT_EQ(text(Field::Page2_mskPreparerFEIN), QStringLiteral("12-3456789"));
    EXPECT_TRUE(control<MaskedEdit>("mskPreparerFEIN")->isHidden());
    EXPECT_TRUE(control<MaskedEdit>("mskPreparerSSN")->isHidden());
    EXPECT_TRUE(clientReturn.isChanged());

    // A phone that does not fit its mask is skipped; the rest is copied.
    profile.setValue(PreparerProfile::Phone, QStringLiteral("555-0100"));
    // Double quotes become apostrophes when copied, as the firm name check shows.
    profile.setValue(PreparerProfile::Company, QStringLiteral("Said \"Ledger\""));
    QTest::mouseClick(control<QPushButton>("cmdGetPreparerInfo"), Qt::LeftButton);
    // The phone is unchanged, so the eight-character value that did not fit the mask was skipped.
    EXPECT_EQ(text(Field::Page2_mskDayTimePhonePreparer), QStringLiteral("(202) 555-0100"));
    EXPECT_EQ(text(Field::Page2_txtFirmName), QStringLiteral("Said 'Ledger'"));

    // After reopening, copying an empty profile empties the text fields and resets each masked
    // field to its blank mask, and the return is still marked changed.
    clientReturn.opened(QStringLiteral("/clients/ACME.D16"));
    profile = PreparerProfile();
    QTest::mouseClick(control<QPushButton>("cmdGetPreparerInfo"), Qt::LeftButton);
    EXPECT_EQ(control("txtFirmName")->text(), QString());
    EXPECT_EQ(text(Field::Page2_txtAddress), QString());
    EXPECT_EQ(text(Field::Page2_txtPreparerPTIN), QString());
    EXPECT_EQ(control<MaskedEdit>("mskDayTimePhonePreparer")->value(), QStringLiteral("(___) ___-____"));
    EXPECT_EQ(text(Field::Page2_mskDayTimePhonePreparer), QStringLiteral("(___) ___-____"));
    EXPECT_EQ(text(Field::Page2_mskPreparerSSN), QStringLiteral("___-__-____"));
    EXPECT_EQ(text(Field::Page2_mskPreparerFEIN), QStringLiteral("__-_______"));
    EXPECT_TRUE(clientReturn.isChanged());
}

TEST_F(Page2ScreenTest, EnterInAnInvalidPreparerDateTellsAndKeepsTheEmptiedField)
{
    auto* date = control<MaskedEdit>("mskPreparerDate");
    date->setFocus();
    // Typing starts at the mask's first position, and the eight digits fill the gaps between the
    // slashes.
    date->home(false);
    // The day does not exist in that month, so Enter reports the date, empties the field back to
    // its mask and keeps focus there.
    type(QStringLiteral("02302015"));
    press(Qt::Key_Return);
    // Lets any queued handling of Enter run before the assertions.
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.shownTexts(),
              QStringList{QStringLiteral("The Date 02/30/2015 is invalid. \r\n\r\nPlease enter a valid date.\n")});
    EXPECT_EQ(date->value(), QStringLiteral("__/__/____"));
    EXPECT_EQ(text(Field::Page2_mskPreparerDate), QStringLiteral("__/__/____"));
    EXPECT_TRUE(date->hasFocus());

    date->home(false);
    // A leap-day date is accepted: it is stored with slashes and focus moves on to the PTIN field.
    type(QStringLiteral("02292016"));
    press(Qt::Key_Return);
    QCoreApplication::processEvents();
    // Still one message: only the rejected date was reported.
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(text(Field::Page2_mskPreparerDate), QStringLiteral("02/29/2016"));
    EXPECT_TRUE(control("txtPreparerPTIN")->hasFocus());
}

TEST_F(Page2ScreenTest, EnterInThePreparersPhoneLeavesThePageScrolledToTheTop)
{
    // Counts how often the screen signals that Enter left its last field.
    QSignalSpy left(&screen, &Page2Screen::leftLastField);
    auto* phone = control<MaskedEdit>("mskDayTimePhonePreparer");
    phone->setFocus();
    // Focusing the phone field must scroll the page; otherwise the later check that the page is
    // back at the top would prove nothing.
    ASSERT_GT(scrollPosition(), 0);
    phone->home(false);
    type(QStringLiteral("2025550100"));
    // Enter in the phone field emits leftLastField once and scrolls the page back to the top.
    press(Qt::Key_Return);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(scrollPosition(), 0);
    EXPECT_EQ(phone->value(), QStringLiteral("(202) 555-0100"));
}

TEST_F(Page2ScreenTest, GridEditsRunTheComputationAndSpaceEmptiesAnEnteredLine)
{
    auto* grid = control<SheetView>("grdComputationOfPPT");
    grid->setFocus();
    // setActiveCell takes the same Line and column constants that cell() uses.
    grid->setActiveCell(Line1, B);
    type(QStringLiteral("1225000"));
    press(Qt::Key_Return);
    EXPECT_EQ(cell(Line6, B), QStringLiteral("1,225,000"));
    EXPECT_EQ(cell(Line8, B), QStringLiteral("1,000,000"));
    EXPECT_EQ(cell(Line9, B), QStringLiteral("34,000"));
    EXPECT_EQ(grid->cellText(Line11, B), QStringLiteral("34,000"));

    grid->setActiveCell(Line12, B);
    type(QStringLiteral("500"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->activeCell(), (GridCell{Line13, B}));
    EXPECT_EQ(cell(Line14, B), QStringLiteral("34,500"));
    EXPECT_EQ(grid->cellText(Line16, B), QStringLiteral("34,500"));

    grid->setActiveCell(Line12, B);
    press(Qt::Key_Space);
    EXPECT_EQ(cell(Line12, B), QString());
    EXPECT_EQ(cell(Line14, B), QStringLiteral("34,000"));
    EXPECT_EQ(grid->cellText(Line16, B), QStringLiteral("34,000"));
    EXPECT_EQ(cell(Line17, B), QStringLiteral("0"));

    // Column A: line 5 and the balance only.
    grid->setActiveCell(Line2, A);
    type(QStringLiteral("700"));
    press(Qt::Key_Return);
    EXPECT_EQ(cell(Line5, A), QStringLiteral("700"));
    EXPECT_EQ(cell(Line6, B), QStringLiteral("1,225,000"));
}

TEST_F(Page2ScreenTest, GridStartsInLineOneHighlightsOnlyEditableCellsAndHandsOnAfterTheLast)
{
    auto* grid = control<SheetView>("grdComputationOfPPT");
    grid->setFocus();
    EXPECT_EQ(grid->activeCell(), (GridCell{Line1, A}));
    EXPECT_EQ(colourOf(Line1, A), GridColours::Cyan);

    grid->setActiveCell(Line8, B);
    EXPECT_EQ(colourOf(Line8, B), GridColours::Green);
    EXPECT_EQ(colourOf(Line1, A), GridColours::White);
    grid->setActiveCell(Line12, B);
    EXPECT_EQ(colourOf(Line12, B), GridColours::Cyan);

    grid->setActiveCell(Line17, B);
    press(Qt::Key_Return);
    EXPECT_TRUE(control<QRadioButton>("rdoOutSideUSYes")->hasFocus());
    EXPECT_EQ(grid->activeCell(), (GridCell{Line1, A}));
    EXPECT_EQ(colourOf(Line17, B), GridColours::White);
}

TEST_F(Page2ScreenTest, RefundAnswersExcludeEachOtherAndANewReturnClearsThePage)
{
    auto* yes = control<QRadioButton>("rdoOutSideUSYes");
    auto* no = control<QRadioButton>("rdoOutSideUSNo");
    QTest::mouseClick(yes, Qt::LeftButton);
    EXPECT_TRUE(clientReturn.isChanged());
    QTest::mouseClick(no, Qt::LeftButton);
    // A second click on the checked button leaves it checked instead of toggling it off.
    QTest::mouseClick(no, Qt::LeftButton);
    EXPECT_FALSE(yes->isChecked());
    EXPECT_TRUE(no->isChecked());
    // The options stored in the return follow the buttons.
    EXPECT_FALSE(clientReturn.fields().option(Field::Page2_rdoOutSideUSYes));
    EXPECT_TRUE(clientReturn.fields().option(Field::Page2_rdoOutSideUSNo));

    // Fills a text field, a date mask, the ID label and a grid cell so the new return's clearing
    // can be checked on each kind.
    control("txtTitle")->setFocus();
    type(QStringLiteral("Owner"));
    control<MaskedEdit>("mskOwnerDate")->setValue(QStringLiteral("07/15/2016"));
    clientReturn.fields().setText(Field::Page1_TaxpayerIDNo, QStringLiteral("123456789"));
    screen.refreshFromPage1();
    control<SheetView>("grdComputationOfPPT")->setFocus();
    type(QStringLiteral("5"));
    press(Qt::Key_Return);

    clientReturn.opened(QStringLiteral("/clients/ACME.D16"));
    ASSERT_TRUE(clientReturn.MakeNew(ui));
    EXPECT_FALSE(no->isChecked());
    EXPECT_FALSE(yes->isChecked());
    EXPECT_EQ(control("txtTitle")->text(), QString());
    EXPECT_EQ(control<MaskedEdit>("mskOwnerDate")->value(), QStringLiteral("__/__/____"));
    EXPECT_EQ(control<QLabel>("lblFEIN_SSN")->text(), QString());
    EXPECT_EQ(control<SheetView>("grdComputationOfPPT")->cellText(Line1, A), QString());
    EXPECT_EQ(control<SheetView>("grdComputationOfPPT")->cellText(Line7, B), Edition::exclusionText());
    EXPECT_EQ(scrollPosition(), 0);
}
