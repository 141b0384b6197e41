#include "MainWindowFixture.h"

#include "gui/screens/PenaltiesWindow.h"
#include "gui/screens/PreparerDialog.h"
#include "gui/widgets/MaskedEdit.h"
#include "model/ComputationGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

namespace {

class MaskedFieldsTest : public MainWindowFixture {
protected:
    // A click into the field, as a preparer starts typing there.
    static void clickInto(MaskedEdit* edit)
    {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
    }
    // Selects the whole value by Ctrl+A, or by a double click on its first
    // places, and types over it.
    static void typeOver(MaskedEdit* edit, bool doubleClick, const QString& keys)
    {
        clickInto(edit);
        if (doubleClick)
            QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        else
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, keys);
    }

    PenaltiesWindow* openPenalties()
    {
        window.command(QStringLiteral("mnuPenalties"))->trigger();
        PenaltiesWindow* penalties = window.penaltiesWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(penalties));
        return penalties;
    }
    static MaskedEdit* penaltiesDate(PenaltiesWindow* penalties, const char* name)
    {
        return find<MaskedEdit>(penalties, name);
    }
    static QString totals(PenaltiesWindow* penalties)
    {
        return penalties->findChild<QLabel*>(QStringLiteral("lblTotals"))->text();
    }
    // Line 9 of page 2 becomes $1,000, typed as line 1.
    void taxOfAThousand()
    {
        clickTab(MainWindow::Page2Tab);
        clickCell(grid("grdComputationOfPPT"), ComputationRow::Line1, ComputationColumn::B);
        enter(QStringLiteral("254412"));
    }
};

} // namespace

// Every masked field of the program, reached by a click: a value typed, then
// selected whole (Ctrl+A, or a double click on its first places) and typed
// over, with or without its separators, gives the new value.
TEST_F(MaskedFieldsTest, TypingOverASelectionReplacesItFromItsFirstPlace)
{
    struct Case {
        const char* name;
        std::function<MaskedEdit*()> reach;
        const char* first;
        const char* typedOver;
        const char* shown;
    };
    const auto onTab = [this](MainWindow::Tab tab, const char* name) {
        return [this, tab, name] {
            clickTab(tab);
            return shown<MaskedEdit>(name);
        };
    };
    const Case cases[] = {
        {"page 1, identification number", onTab(MainWindow::Page1Tab, "TaxpayerIDNo"), "987654321", "123456789",
         "123456789"},
        {"page 2, signature date", onTab(MainWindow::Page2Tab, "mskOwnerDate"), "12132014", "11/20/2015", "11/20/2015"},
        {"page 2, telephone", onTab(MainWindow::Page2Tab, "mskDayTimePhone"), "9999999999", "(202) 555-0101",
         "(202) 555-0101"},
        {"extension, preparer's date", onTab(MainWindow::ExtensionsTab, "mskPreparerDate"), "12132014", "11-20-2015",
         "11/20/2015"},
        {"extension, preparer's telephone", onTab(MainWindow::ExtensionsTab, "mskDayTimePhonePreparer"), "9999999999",
         "(202) 555-0101", "(202) 555-0101"},
        {"notes, date filed", onTab(MainWindow::NotesTab, "mskDateReturnFiled"), "12132014", "11202015", "11/20/2015"},
        {"penalties, date filed", [this] { return penaltiesDate(openPenalties(), "dtFiled"); }, "", "11/20/2015",
         "11/20/2015"},
        {"preferences, preparer's telephone",
         [this] {
             window.command(QStringLiteral("mnuPrepareInfo"))->trigger();
             EXPECT_TRUE(QTest::qWaitForWindowActive(window.preparerDialog()));
             return find<MaskedEdit>(window.preparerDialog(), "mskPreparerPhone");
         },
         "9999999999", "2025550101", "(202) 555-0101"},
    };
    for (const bool doubleClick : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (doubleClick ? ", double click" : ", Ctrl+A"));
            MaskedEdit* edit = c.reach();
            ASSERT_NE(edit, nullptr);
            if (*c.first) {
                clickInto(edit);
                QTest::keyClicks(edit, QString::fromLatin1(c.first));
            }
            typeOver(edit, doubleClick, QString::fromLatin1(c.typedOver));
            EXPECT_EQ(edit->value(), QString::fromLatin1(c.shown));
            if (QWidget* dialog = edit->window(); dialog != &window)
                dialog->close();
        }
    }
}

// Tax paid in August, the return filed in December after an extension
// request without the tax: the window reached by its menu, both dates typed
// over today's, says the return stays due July 31, counts each addition from
// there, and fills line 12 with both.
TEST_F(MaskedFieldsTest, PenaltiesAfterAnExtensionWithoutTheTaxCountFromTheDueDate)
{
    clock.set(QDateTime(QDate(2015, 12, 20), QTime(10, 0)));
    taxOfAThousand();
    clickTab(MainWindow::NotesTab);
    clickInto(shown<MaskedEdit>("mskDateOfExtensionRequest"));
    type(QStringLiteral("07202015"));

    PenaltiesWindow* penalties = openPenalties();
    typeOver(penaltiesDate(penalties, "dtFiled"), false, QStringLiteral("12/10/2015"));
    typeOver(penaltiesDate(penalties, "dtPaid"), true, QStringLiteral("08/15/2015"));
    EXPECT_EQ(totals(penalties),
              QStringLiteral("Line 12, penalties: $300 = failure to file $250.00 (5 month(s) late, 5 % a month, cap 25 "
                             "% reached) + failure to pay $50.00 (1 month(s) late, 5 % a month, cap 25 %).\nLine 13, "
                             "interest: $4 ($4.12)."));
    EXPECT_TRUE(penalties->findChild<QLabel*>(QStringLiteral("lblDueDates"))
                    ->text()
                    .contains(QStringLiteral("The extension request was not accompanied by the tax: the return was "
                                             "due July 31, 2015.")));
    QTest::mouseClick(penalties->findChild<QPushButton*>(QStringLiteral("cmdFill")), Qt::LeftButton);
    EXPECT_EQ(grid("grdComputationOfPPT")->cellText(ComputationRow::Line12, ComputationColumn::B),
              QStringLiteral("300"));

    // A year late: each addition names the months it counted before its cap.
    typeOver(penaltiesDate(penalties, "dtFiled"), false, QStringLiteral("07/31/2016"));
    typeOver(penaltiesDate(penalties, "dtPaid"), false, QStringLiteral("07/31/2016"));
    EXPECT_TRUE(totals(penalties).contains(
        QStringLiteral("failure to pay $250.00 (5 of 12 month(s) late counted, 5 % a month, cap 25 % reached)")))
        << totals(penalties).toStdString();

    // A date not typed in full computes nothing and fills nothing.
    typeOver(penaltiesDate(penalties, "dtPaid"), false, {});
    QTest::keyClick(penaltiesDate(penalties, "dtPaid"), Qt::Key_Delete);
    EXPECT_FALSE(penalties->findChild<QPushButton*>(QStringLiteral("cmdFill"))->isEnabled());
}
