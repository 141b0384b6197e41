#include "MainWindowFixture.h"

#include "gui/screens/PenaltiesWindow.h"
#include "gui/screens/PreparerDialog.h"
#include "gui/widgets/MaskedEdit.h"
#include "model/ComputationGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <functional>
#include <optional>

namespace {

class MaskedFieldsTest : public MainWindowFixture {
protected:
    // A click into the field, as a preparer starts typing there.
    static void clickInto(MaskedEdit* edit)
    {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
    }
    // The middle of the shown character at index, where a click lands on it.
    static QPoint placeOf(MaskedEdit* edit, int index)
    {
        const QString shown = edit->displayText();
        const QFontMetrics metrics = edit->fontMetrics();
        const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        const int x = frame + edit->textMargins().left() + 2 + metrics.horizontalAdvance(shown.left(index)) +
                      metrics.horizontalAdvance(shown.at(index)) / 2;
        return {x, edit->height() / 2};
    }
    // A place inside each run of digits of the mask (month, day and year;
    // area code, exchange and line), where a double click selects a part.
    static QList<int> partsOf(const MaskedEdit* edit)
    {
        const QString pattern = Masks::pattern(edit->mask());
        QList<int> parts;
        for (int i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == QLatin1Char('#') && (i == 0 || pattern[i - 1] != QLatin1Char('#')))
                parts.append(i + 1);
        }
        return parts;
    }
    // Selects by Ctrl+A (no part), or by a double click on the part's place,
    // and types over the selection.
    static void typeOver(MaskedEdit* edit, std::optional<int> part, const QString& keys)
    {
        clickInto(edit);
        if (part)
            QTest::mouseDClick(edit, Qt::LeftButton, {}, placeOf(edit, *part));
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
// selected whole by Ctrl+A, or a part of it double-clicked (month, day or
// year; area code, exchange or line), and typed over whole, with and without
// its separators, gives the new value.
TEST_F(MaskedFieldsTest, TypingOverASelectionReplacesItFromItsFirstPlace)
{
    struct Case {
        const char* name;
        std::function<MaskedEdit*()> reach;
        const char* first;
        const char* typedOver;
    };
    const auto onTab = [this](MainWindow::Tab tab, const char* name) {
        return [this, tab, name] {
            clickTab(tab);
            return shown<MaskedEdit>(name);
        };
    };
    const Case cases[] = {
        {"page 1, identification number", onTab(MainWindow::Page1Tab, "TaxpayerIDNo"), "987654321", "123456789"},
        {"page 2, signature date", onTab(MainWindow::Page2Tab, "mskOwnerDate"), "12132014", "11/20/2015"},
        {"page 2, telephone", onTab(MainWindow::Page2Tab, "mskDayTimePhone"), "9999999999", "(202) 555-3015"},
        {"extension, owner's date", onTab(MainWindow::ExtensionsTab, "mskOwnerDate"), "12132014", "11/20/2015"},
        {"extension, preparer's date", onTab(MainWindow::ExtensionsTab, "mskPreparerDate"), "12132014", "11/20/2015"},
        {"extension, preparer's telephone", onTab(MainWindow::ExtensionsTab, "mskDayTimePhonePreparer"), "9999999999",
         "(202) 555-3015"},
        {"notes, date filed", onTab(MainWindow::NotesTab, "mskDateReturnFiled"), "12132014", "11/20/2015"},
        {"penalties, date filed", [this] { return penaltiesDate(openPenalties(), "dtFiled"); }, "", "11/20/2015"},
        {"penalties, date paid", [this] { return penaltiesDate(openPenalties(), "dtPaid"); }, "", "11/20/2015"},
        {"preferences, preparer's telephone",
         [this] {
             window.command(QStringLiteral("mnuPrepareInfo"))->trigger();
             EXPECT_TRUE(QTest::qWaitForWindowActive(window.preparerDialog()));
             return find<MaskedEdit>(window.preparerDialog(), "mskPreparerPhone");
         },
         "9999999999", "(202) 555-3015"},
    };
    for (const Case& c : cases) {
        const QString value = QString::fromLatin1(c.typedOver);
        const QString digits = QString(value).remove(QRegularExpression(QStringLiteral("[^0-9]")));
        std::vector<std::optional<int>> selections{std::nullopt};
        for (const int part : partsOf(c.reach()))
            selections.emplace_back(part);
        if (QWidget* dialog = c.reach()->window(); dialog != &window)
            dialog->close();
        for (const std::optional<int>& part : selections) {
            for (const QString& keys : {value, digits}) {
                SCOPED_TRACE(std::string(c.name) +
                             (part ? ", double click at place " + std::to_string(*part) : std::string(", Ctrl+A")) +
                             ", typed " + keys.toStdString());
                MaskedEdit* edit = c.reach();
                ASSERT_NE(edit, nullptr);
                if (*c.first) {
                    clickInto(edit);
                    QTest::keyClicks(edit, QString::fromLatin1(c.first));
                }
                typeOver(edit, part, keys);
                EXPECT_EQ(edit->value(), value);
                if (QWidget* dialog = edit->window(); dialog != &window)
                    dialog->close();
            }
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
    typeOver(penaltiesDate(penalties, "dtFiled"), std::nullopt, QStringLiteral("12/10/2015"));
    typeOver(penaltiesDate(penalties, "dtPaid"), 4, QStringLiteral("08/15/2015"));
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
    typeOver(penaltiesDate(penalties, "dtFiled"), std::nullopt, QStringLiteral("07/31/2016"));
    typeOver(penaltiesDate(penalties, "dtPaid"), std::nullopt, QStringLiteral("07/31/2016"));
    EXPECT_TRUE(totals(penalties).contains(
        QStringLiteral("failure to pay $250.00 (5 of 12 month(s) late counted, 5 % a month, cap 25 % reached)")))
        << totals(penalties).toStdString();

    // A date not typed in full computes nothing and fills nothing.
    typeOver(penaltiesDate(penalties, "dtPaid"), std::nullopt, {});
    QTest::keyClick(penaltiesDate(penalties, "dtPaid"), Qt::Key_Delete);
    EXPECT_FALSE(penalties->findChild<QPushButton*>(QStringLiteral("cmdFill"))->isEnabled());
}

// A year the calculator does not take, typed after a double click on the
// year, is refused with the reason and fills nothing; an extension date of
// the notes that cannot be read (from a file) is said, not passed over.
TEST_F(MaskedFieldsTest, PenaltiesRefuseAYearOutOfRangeAndSayAnUnreadableExtensionDate)
{
    clock.set(QDateTime(QDate(2015, 12, 20), QTime(10, 0)));
    taxOfAThousand();
    clientReturn.fields().setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/32/2015"));

    PenaltiesWindow* penalties = openPenalties();
    auto* fill = penalties->findChild<QPushButton*>(QStringLiteral("cmdFill"));
    EXPECT_FALSE(penalties->findChild<QCheckBox*>(QStringLiteral("chkExtension"))->isChecked());
    EXPECT_TRUE(penalties->findChild<QLabel*>(QStringLiteral("lblDueDates"))
                    ->text()
                    .startsWith(QStringLiteral("The date of extension request in the preparation notes, 07/32/2015, "
                                               "cannot be read, so no extension is taken.")));
    EXPECT_TRUE(fill->isEnabled());

    MaskedEdit* filed = penaltiesDate(penalties, "dtFiled");
    typeOver(filed, 7, QStringLiteral("12141120"));
    EXPECT_EQ(filed->value(), QStringLiteral("12/14/1120"));
    EXPECT_EQ(totals(penalties),
              QStringLiteral("The date 12/14/1120 is not taken: type a date in the years 2015 to 2030."));
    EXPECT_FALSE(fill->isEnabled());

    typeOver(filed, std::nullopt, QStringLiteral("12/10/2015"));
    EXPECT_TRUE(totals(penalties).startsWith(QStringLiteral("Line 12, penalties:")));
    EXPECT_TRUE(fill->isEnabled());
}
