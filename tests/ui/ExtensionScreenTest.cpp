/*
 * Tests the extension screen inside the main window. SetUp opens the Extensions tab, and the tests
 * then click, type and press keys on its controls, checking both the widgets and the return's
 * fields and changed mark. field<T> searches only under the extension screen, so a same-named
 * control on page 1 or page 2 is never picked up. Worksheet cells, copy buttons, date checks,
 * preparer data from the profile and the return-kind boxes are each driven this way.
 */
#include "MainWindowFixture.h"

#include "gui/widgets/GridColours.h"
#include "gui/widgets/MaskedEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ExtensionScreenTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Each test starts with the extension screen as the shown tab.
        clickTab(MainWindow::ExtensionsTab);
    }

    const QString& text(Field f) const { return clientReturn.fields().text(f); }
    // Page 1 and page 2 hold controls of the same names.
    template <typename T> T* field(const char* name) const
    {
        // The search starts at the extension screen's widget, so a same-named control on the
        // return pages cannot be found instead.
        return find<T>(window.screen(MainWindow::ExtensionsTab), name);
    }
};

} // namespace

TEST_F(ExtensionScreenTest, WorksheetLineThreeIsTheRoundedTaxOfLineOne)
{
    SheetView* worksheet = grid("grdEstimatedCost");
    EXPECT_EQ(worksheet->cellText(2, 3), QStringLiteral("0.0340"));
    EXPECT_TRUE(worksheet->isLocked(3, 3));
    const struct {
        const char* typed;
        const char* line1;
        const char* line3;
    } cases[] = {{"100000", "100,000", "3,400"}, {"15", "15", "1"}, {"14", "14", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        clickCell(worksheet, 1, 3);
        enter(QString::fromLatin1(c.typed));
        EXPECT_EQ(worksheet->cellText(1, 3), QString::fromLatin1(c.line1));
        EXPECT_EQ(worksheet->cellText(3, 3), QString::fromLatin1(c.line3));
        // Enter moves on out of the grid.
        EXPECT_NE(focused(), QStringLiteral("grdEstimatedCost"));
    }
    clickCell(worksheet, 1, 3);
    press(Qt::Key_Space);
    EXPECT_EQ(clientReturn.fields().grdEstimatedCost.cell(1, 3), QString());
    EXPECT_EQ(clientReturn.fields().grdEstimatedCost.cell(3, 3), QStringLiteral("0"));
    EXPECT_TRUE(clientReturn.isChanged());
}

// The copy takes the ID, name, SSN choice, business address and city from page 1, and it clears
// the FEIN choice as the SSN one is set.
TEST_F(ExtensionScreenTest, CopyAddressTakesTheMailingAddressWhenPageOneHasOne)
{
    ReturnFields& fields = clientReturn.fields();
    fields.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("521234567"));
    fields.setText(Field::Page1_txtName, QStringLiteral("ACME Supply"));
    fields.setOption(Field::Page1_chkSSN, true);
    fields.setText(Field::Page1_txtPrincipalDCBusinessAddress, QStringLiteral("1 Business Way"));
    fields.setText(Field::Page1_txtBusinessCity, QStringLiteral("Washington"));
    auto* copy = field<QPushButton>("cmdCopyAddress");
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(field<MaskedEdit>("TaxpayerIDNo")->value(), QStringLiteral("521234567"));
    EXPECT_EQ(text(Field::Extension_txtName), QStringLiteral("ACME Supply"));
    EXPECT_TRUE(field<QRadioButton>("chkSSN")->isChecked());
    EXPECT_FALSE(fields.option(Field::Extension_chkFEIN));
    EXPECT_EQ(field<QLineEdit>("txtPrincipalDCBusinessAddress")->text(), QStringLiteral("1 Business Way"));
    EXPECT_EQ(text(Field::Extension_txtBusinessCity), QStringLiteral("Washington"));
    EXPECT_TRUE(clientReturn.isChanged());

    // A mailing address wins, even with an empty city.
    fields.setText(Field::Page1_txtMailingAddress, QStringLiteral("PO Box 7"));
    // The second copy takes the mailing address in place of the business one, and the city follows
    // it, empty here even though page 1 still holds a business city.
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(text(Field::Extension_txtPrincipalDCBusinessAddress), QStringLiteral("PO Box 7"));
    EXPECT_EQ(field<QLineEdit>("txtBusinessCity")->text(), QString());
}

// An impossible date, 30 February, is refused when focus leaves the field: the message is shown,
// the field is set back to its empty mask and focus returns to it.
TEST_F(ExtensionScreenTest, DatesAreCheckedOnLeavingAndPreparerInformationIsCopied)
{
    auto* date = field<MaskedEdit>("mskOwnerDate");
    date->setFocus();
    date->home(false);
    type(QStringLiteral("02302015"));
    press(Qt::Key_Tab);
    // Lets any queued handling of the focus change run before the message is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(ui.shownTexts(),
              QStringList{QStringLiteral("The Date 02/30/2015 is invalid. \r\n\r\nPlease enter a valid date.\n")});
    EXPECT_EQ(text(Field::Extension_mskOwnerDate), QStringLiteral("__/__/____"));
    EXPECT_EQ(focused(), QStringLiteral("mskOwnerDate"));

    clientReturn.opened(QStringLiteral("/clients/ACME.D16"));
    profile.setValue(PreparerProfile::Company, QStringLiteral("Ledger & Sons"));
    profile.setValue(PreparerProfile::Fein, QStringLiteral("12-3456789"));
    profile.setValue(PreparerProfile::Ptin, QStringLiteral("P01234567"));
    // The button copies the firm name, FEIN and PTIN from the preparer profile. The FEIN reaches
    // the return even though its box is hidden.
    QTest::mouseClick(field<QPushButton>("cmdGetPreparerInfo"), Qt::LeftButton);
    EXPECT_EQ(field<QLineEdit>("txtFirmName")->text(), QStringLiteral("Ledger & Sons"));
    EXPECT_EQ(text(Field::Extension_mskPreparerFEIN), QStringLiteral("12-3456789"));
    EXPECT_TRUE(field<MaskedEdit>("mskPreparerFEIN")->isHidden());
    EXPECT_EQ(text(Field::Extension_txtPreparerPTIN), QStringLiteral("P01234567"));
    EXPECT_TRUE(clientReturn.isChanged());
}

// The return-kind boxes act as a pair that may both be clear. Ticking FP33 clears FP31, and
// ticking FP33 again clears it too. The boxes accept clicks while not visible.
TEST_F(ExtensionScreenTest, ReturnMarksExcludeEachOtherAndTheFormIdIsFramed)
{
    auto* fp31 = field<QCheckBox>("chkFP31");
    auto* fp33 = field<QCheckBox>("chkFP33");
    EXPECT_FALSE(fp31->isVisible());
    fp31->click();
    fp33->click();
    EXPECT_EQ(clientReturn.fields().check(Field::Extension_chkFP31), 0);
    EXPECT_EQ(clientReturn.fields().check(Field::Extension_chkFP33), 1);
    fp33->click();
    EXPECT_EQ(clientReturn.fields().check(Field::Extension_chkFP33), 0);
    EXPECT_TRUE(clientReturn.isChanged());
    // The form ID label shows the number between asterisks.
    EXPECT_EQ(field<QLabel>("lblFormId")->text(), QStringLiteral("*161290217341*"));
}
