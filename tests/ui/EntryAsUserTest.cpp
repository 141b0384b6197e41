// The entry screens driven as a user drives them: the focus arrives by mouse
// clicks, tab switches, after a file is opened and after a message box;
// pastes come by keyboard, toolbar and menu; menus open from the keyboard.

#include "document/ClientFiles.h"
#include "document/FileCommands.h"
#include "engine/ComputationLayout.h"
#include "gui/screens/PreparerDialog.h"
#include "gui/shell/MainWindow.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/SheetView.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"
#include "Find.h"
#include "MainWindowFixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// A 24-bit RGB value with no alpha; base() masks colours to the same 24 bits so that they compare
// equal to it.
constexpr QRgb Cyan = 0x00FFFF;

// The members used below (window, clientReturn, ui, settings, folders, profile) come from
// MainWindowScene, since testing::Test has none of them.
class EntryAsUserTest : public testing::Test, protected MainWindowScene {
protected:
    // Each test starts with the screens loaded, the window shown and active, and Page 1 showing;
    // key clicks go to the focus widget, which only an active window has.
    EntryAsUserTest()
    {
        window.loadScreens();
        window.resize(640, 480);
        window.show();
        window.activateWindow();
        // An inactive window would leave QApplication::focusWidget() null, and type() and key()
        // would then have no target.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        window.showPage1();
    }

    // A field of a tab's screen (the same name may stand on two screens).
    template <typename Control = QWidget> Control* field(MainWindow::Tab tab, const char* name) const
    {
        // The search is limited to the tab's own screen, so a name found on several screens, such
        // as txtFirmName or cmdGetPreparerInfo, resolves to this tab's control.
        return find<Control>(window.screen(tab), name);
    }

    void switchTab(MainWindow::Tab tab)
    {
        QTabBar* bar = window.tabs()->tabBar();
        // The tab is changed by a mouse click on its rectangle, as a user does, and not by
        // setCurrentIndex, so any focus handling tied to the click takes part.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    }

    static void click(QWidget* control, QPoint at = {})
    {
        // A null point stands for the control's centre, so a click at exactly (0,0) cannot be
        // asked for.
        QTest::mouseClick(control, Qt::LeftButton, {}, at.isNull() ? control->rect().center() : at);
    }

    // The text goes to whatever widget has the focus at that moment, so each test shows that the
    // focus arrived where it expected.
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // The key is taken as an int so that a QList<int> of keys can be passed, then cast back to
        // Qt::Key.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // The value is read from the return's record, not from the widget, so a pass shows that the
    // edit reached the model.
    QString fieldText(Field f) const { return clientReturn.fields().text(f); }

    // The alpha byte is dropped: for example, an opaque 0xFF00FFFF becomes 0x00FFFF and matches
    // Cyan.
    static QRgb base(const QWidget* w) { return w->palette().color(QPalette::Base).rgb() & 0xFFFFFFu; }

    // The names of the screen's fields that are highlighted.
    static QStringList cyanFields(const QWidget* screen)
    {
        QStringList names;
        // Only QLineEdit children are looked at; check boxes and plain-text notes are never
        // listed.
        for (const QLineEdit* edit : screen->findChildren<QLineEdit*>()) {
            // Unnamed line edits, such as a grid's cell editor, are skipped.
            if (!edit->objectName().isEmpty() && base(edit) == Cyan)
                names << edit->objectName();
        }
        return names;
    }

    QString clientPath(const char* name) const { return QDir::homePath() + QLatin1Char('/') + QLatin1String(name); }

    // Writes `written` as the client file `name` through a session of its
    // own, which lets the file go as it ends; empty when it failed.
    QString writeClientFile(ClientReturn& written, const char* name)
    {
        // The writing session has its own silent interaction, so it uses none of the answers
        // queued on the window's ui.
        ScriptedInteraction quiet;
        ClientFiles files(written, quiet, settings, folders);
        const QString path = clientPath(name);
        // Callers assert on the empty string this returns when the write fails.
        return files.WriteClientFile(path) ? path : QString();
    }

    // The action is triggered directly, with no menu shown.
    void trigger(const char* command) { window.command(QString::fromLatin1(command))->trigger(); }

    // Chooses the command with the mouse: its menu opens from the menu bar,
    // then the entry is clicked in the popup.
    void chooseFromMenu(const char* command)
    {
        QAction* action = window.command(QString::fromLatin1(command));
        QMenu* menu = nullptr;
        for (QObject* holder : action->associatedObjects()) {
            // The assignment inside the condition stops the loop at the first QMenu found; when
            // the action has no menu, menu stays null and the assertion below fails.
            if ((menu = qobject_cast<QMenu*>(holder)))
                break;
        }
        ASSERT_NE(menu, nullptr);
        QMenuBar* bar = window.menuBar();
        // The menu's title is clicked at the centre of its place on the menu bar.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        // qWaitFor polls until the popup shows or its timeout ends; clicking before then would
        // miss the entry.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // The popup must have closed before the window is activated again.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
        // A window manager gives the activation back to the main window once
        // the popup has gone; the offscreen platform does not.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

} // namespace

TEST_F(EntryAsUserTest, AMaskedFieldTakesDigitsByTabSwitchAndClick)
{
    // The tab switch hands the focus to the first date.
    switchTab(MainWindow::NotesTab);
    // Eight digits fill the date mask in order; the slashes are placed by the mask.
    type(QStringLiteral("07152015"));
    EXPECT_EQ(fieldText(Field::NoteGeneral_mskDateReturnCompleted), QStringLiteral("07/15/2015"));

    // A click past the typed text starts at the first unfilled place; a
    // click among typed digits types over them there.
    auto* filed = field<MaskedEdit>(MainWindow::NotesTab, "mskDateReturnFiled");
    // x = width - 4 lies to the right of any typed text.
    click(filed, QPoint(filed->width() - 4, filed->height() / 2));
    type(QStringLiteral("0731"));
    // After 0731 the year places still show as underscores.
    EXPECT_EQ(filed->value(), QStringLiteral("07/31/____"));
    // The same click past the text puts the cursor at the year, the first unfilled place.
    click(filed, QPoint(filed->width() - 4, filed->height() / 2));
    type(QStringLiteral("2015"));
    EXPECT_EQ(fieldText(Field::NoteGeneral_mskDateReturnFiled), QStringLiteral("07/31/2015"));
    const QPoint firstDigit(2, filed->height() / 2);
    // The click point is asserted to map to place 0, so the overtype check below really starts at
    // the first digit.
    ASSERT_EQ(filed->cursorPositionAt(firstDigit), 0);
    click(filed, firstDigit);
    type(QStringLiteral("1"));
    // The typed 1 replaces the 0 of 07, giving 17; no month check runs while the field keeps the
    // focus.
    EXPECT_EQ(filed->value(), QStringLiteral("17/31/2015"));
}

TEST_F(EntryAsUserTest, AfterAnOpenTypingFillsTheNumberAndOnlyAChangeMarksTheReturn)
{
    ClientReturn other;
    // An empty return is written only so that there is a file to open.
    const QString path = writeClientFile(other, "ACME.D16");
    ASSERT_FALSE(path.isEmpty());

    ui.queueOpenFile(path);
    trigger("mnuOpen");
    // Once the file is open, the focus is on the Page 1 taxpayer ID.
    ASSERT_EQ(QApplication::focusWidget(), field(MainWindow::Page1Tab, "TaxpayerIDNo"));
    const QString unchanged = QStringLiteral("VARNO - 2016 using ") + path + QStringLiteral(" (Unchanged)");
    EXPECT_EQ(window.windowTitle(), unchanged);

    // Moving, selecting, copying and a refused letter change nothing.
    for (const auto& [k, modifiers] :
         std::initializer_list<std::pair<int, Qt::KeyboardModifiers>>{{Qt::Key_Home, {}},
                                                                      {Qt::Key_End, {}},
                                                                      {Qt::Key_Left, {}},
                                                                      {Qt::Key_A, Qt::ControlModifier},
                                                                      {Qt::Key_C, Qt::ControlModifier},
                                                                      {Qt::Key_X, {}},
                                                                      {Qt::Key_Escape, {}}})
        key(k, modifiers);
    // None of the keys above alters the return: moving, selecting all, copying, a letter the
    // digits-only field refuses, and Escape.
    EXPECT_FALSE(clientReturn.isChanged());
    EXPECT_EQ(window.windowTitle(), unchanged);

    // End comes first, so the digits are added after any text the field already shows.
    key(Qt::Key_End);
    type(QStringLiteral("987654321"));
    EXPECT_EQ(fieldText(Field::Page1_TaxpayerIDNo), QStringLiteral("987654321"));
    // The first accepted digit turns the title from Unchanged to Changed.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VARNO - 2016 using ") + path + QStringLiteral(" (Changed)"));
}

TEST_F(EntryAsUserTest, AfterTheDateMessageTheEmptiedDateTakesDigitsAndAloneIsHighlighted)
{
    // The message box takes the activation away from the main window, as a
    // real one does.
    QWidget box;
    ui.setWhileShown([&] {
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.hide();
        // Activation is handed back to the main window so that the focus can return to the date
        // field.
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    });
    switchTab(MainWindow::Page2Tab);
    auto* date = field<MaskedEdit>(MainWindow::Page2Tab, "mskOwnerDate");
    click(date);
    // February 2015 has no 30th, so leaving this date must bring one message.
    type(QStringLiteral("02302015"));
    key(Qt::Key_Return);
    // The short wait lets queued events run before the messages and the focus are read.
    QTest::qWait(50);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), date);
    // The rejected date is emptied back to the blank mask, and the focus stays on it.
    EXPECT_EQ(date->value(), QStringLiteral("__/__/____"));
    // Page 2 must show only the date as highlighted.
    EXPECT_EQ(cyanFields(window.screen(MainWindow::Page2Tab)).join(QLatin1Char(' ')).toStdString(), "mskOwnerDate");

    // 2016 is a leap year, so 02/29/2016 is accepted.
    type(QStringLiteral("02292016"));
    EXPECT_EQ(fieldText(Field::Page2_mskOwnerDate), QStringLiteral("02/29/2016"));
    key(Qt::Key_Return);
    QTest::qWait(50);
    // The count stays at one, so the valid date raised no new message.
    EXPECT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), field(MainWindow::Page2Tab, "mskDayTimePhone"));
}

TEST_F(EntryAsUserTest, EnterRunsThroughPage2FromTheFirstFieldToTheLast)
{
    switchTab(MainWindow::Page2Tab);
    click(field(MainWindow::Page2Tab, "txtTaxPayerName"));
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The cap of 60 presses stops the loop if Return never reaches the preparer's phone.
    for (int presses = 0; presses < 60 && visited.back() != QStringLiteral("mskDayTimePhonePreparer"); ++presses) {
        key(Qt::Key_Return);
        QWidget* now = QApplication::focusWidget();
        // A grid cell's editor counts as the grid.
        while (now && now->objectName().isEmpty())
            now = now->parentWidget();
        const QString name = now ? now->objectName() : QStringLiteral("(nothing)");
        // Repeats in a row are merged, so several Returns inside the grid count as one visit.
        if (name != visited.back())
            visited << name;
    }
    // Return passes over cmdGetPreparerInfo, which Tab reaches in the next test.
    EXPECT_EQ(visited.join(QLatin1Char(' ')).toStdString(),
              "txtTaxPayerName grdComputationOfPPT rdoOutSideUSYes rdoOutSideUSNo txtTitle mskOwnerDate "
              "mskDayTimePhone mskPreparerDate txtPreparerPTIN txtFirmName txtAddress mskDayTimePhonePreparer");
}

TEST_F(EntryAsUserTest, TabOnPage2ReachesGetPreparersInformationBeforeThePreparersPhone)
{
    switchTab(MainWindow::Page2Tab);
    click(field(MainWindow::Page2Tab, "txtAddress"));
    key(Qt::Key_Tab);
    // Tab stops on the button that Return skips, then goes on to the preparer's phone.
    EXPECT_EQ(QApplication::focusWidget(), field(MainWindow::Page2Tab, "cmdGetPreparerInfo"));
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), field(MainWindow::Page2Tab, "mskDayTimePhonePreparer"));
}

TEST_F(EntryAsUserTest, PastedTextTheFileCannotHoldIsCleanedInEveryFieldAndTheReturnSaves)
{
    QApplication::clipboard()->setText(QStringLiteral("A\u03A9B\u20ACC\"D"));
    const QString cleaned = QStringLiteral("AB\u20ACC'D");
    const struct {
        MainWindow::Tab tab;
        const char* name;
        Field field;
        const char* paste; // a command, or nothing for Ctrl+V
    } cases[] = {
        {MainWindow::Page1Tab, "txtName", Field::Page1_txtName, nullptr},
        {MainWindow::Page1Tab, "txtKindofBusiness", Field::Page1_txtKindofBusiness, "tbPaste"},
        {MainWindow::Page2Tab, "txtTitle", Field::Page2_txtTitle, "mnuPaste"},
        {MainWindow::NotesTab, "txtGeneralNotes", Field::NoteGeneral_txtGeneralNotes, "mnuPaste"},
    };
    for (const auto& c : cases) {
        // The trace names the field in any failure message from this round of the loop.
        SCOPED_TRACE(c.name);
        switchTab(c.tab);
        QWidget* control = field(c.tab, c.name);
        click(control);
        if (c.paste)
            trigger(c.paste);
        else
            key(Qt::Key_V, Qt::ControlModifier);
        const auto* line = qobject_cast<QLineEdit*>(control);
        // Any control that is not a QLineEdit is taken to be a QPlainTextEdit, as the notes field
        // in the cases is.
        const QString shown = line ? line->text() : static_cast<QPlainTextEdit*>(control)->toPlainText();
        EXPECT_EQ(shown, cleaned);
        // The record, not just the widget, holds the cleaned text.
        EXPECT_EQ(fieldText(c.field), cleaned);
    }
    EXPECT_TRUE(clientReturn.isChanged());

    const QString path = clientPath("PASTED.D16");
    ui.queueSaveFile(path);
    trigger("mnuSaveAs");
    // The save showed no message, so the cleaned text was written as it is.
    EXPECT_TRUE(ui.shownTexts().isEmpty());
    // Save As clears the changed mark.
    EXPECT_FALSE(clientReturn.isChanged());
    ClientReturn readBack;
    ScriptedInteraction quiet;
    // The file is read into a separate return, so the values checked come from the file and not
    // from the window's record.
    ClientFiles files(readBack, quiet, settings, folders);
    quiet.queueAnswer(Interaction::Answer::Yes); // the window has it open: read-only
    ASSERT_TRUE(files.OpenClientFile(path));
    for (const auto& c : cases)
        EXPECT_EQ(readBack.fields().text(c.field), cleaned) << c.name;
}

TEST_F(EntryAsUserTest, PastedLineBreaksAndTabsBecomeBlanksInAOneLineField)
{
    QApplication::clipboard()->setText(QStringLiteral("LINE1\r\nLINE2\tX"));
    auto* city = field<QLineEdit>(MainWindow::Page1Tab, "txtCity");
    click(city);
    key(Qt::Key_V, Qt::ControlModifier);
    // The CR LF pair becomes two blanks and the tab becomes one: LINE1, two spaces, LINE2, a
    // space, X.
    EXPECT_EQ(city->text(), QStringLiteral("LINE1  LINE2 X"));
    EXPECT_EQ(fieldText(Field::Page1_txtCity), QStringLiteral("LINE1  LINE2 X"));

    window.preparerDialog()->open();
    auto* name = find<QLineEdit>(window.preparerDialog(), "txtSetup(0)");
    click(name);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    // The preparer dialog's name field follows the same rule, and its value goes to the profile.
    EXPECT_EQ(profile.value(PreparerProfile::Name), QStringLiteral("LINE1  LINE2 X"));
}

TEST_F(EntryAsUserTest, APasteFromTheMenuMarksTheReturnChanged)
{
    switchTab(MainWindow::Page2Tab);
    QApplication::clipboard()->setText(QStringLiteral("Owner"));
    click(field(MainWindow::Page2Tab, "txtTitle"));
    // Tab and Backtab move the focus away and back without typing, which must leave the return
    // unchanged.
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab);
    EXPECT_FALSE(clientReturn.isChanged());
    // The menu paste counts as a change even though no key was typed into the field.
    trigger("mnuPaste");
    EXPECT_EQ(fieldText(Field::Page2_txtTitle), QStringLiteral("Owner"));
    EXPECT_TRUE(clientReturn.isChanged());
    // The title used for a return that has never been saved.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VARNO - 2016 NEW -- NOT SAVED and HAS CHANGED"));
}

TEST_F(EntryAsUserTest, AMenuOpenedFromTheKeyboardLeavesTheFieldAsItWas)
{
    // The clipboard is emptied, so any text found there afterwards came from the copy in this
    // test.
    QApplication::clipboard()->clear();
    click(field(MainWindow::Page1Tab, "txtName"));
    type(QStringLiteral("ABC DEF"));
    // Ctrl+A selects all the typed text; Alt+E then opens the Edit menu as a popup.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_E, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("mnuEdit"));
    for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(menu, k);
    // The entry chosen from the Edit menu copied the whole selection.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ABC DEF"));

    // A half-typed date is not checked when a menu opens.
    switchTab(MainWindow::Page2Tab);
    auto* date = field<MaskedEdit>(MainWindow::Page2Tab, "mskOwnerDate");
    click(date);
    // Only the month is typed, which leaves the date unfinished.
    type(QStringLiteral("12"));
    key(Qt::Key_F, Qt::AltModifier);
    QTest::qWait(20);
    menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QStringLiteral("mnuFile"));
    QTest::keyClick(menu, Qt::Key_Escape);
    // The second Escape goes to any popup still open, or else to the window.
    QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &window, Qt::Key_Escape);
    QTest::qWait(20);
    // Opening the menu brought no date message; the half-typed date is kept and stays highlighted.
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(date->value(), QStringLiteral("12/__/____"));
    EXPECT_EQ(base(date), Cyan);
}

TEST_F(EntryAsUserTest, Page2ScrollsToTheGridsActiveCell)
{
    switchTab(MainWindow::Page2Tab);
    auto* grid = field<SheetView>(MainWindow::Page2Tab, "grdComputationOfPPT");
    auto* area = window.screen(MainWindow::Page2Tab)->findChild<QScrollArea*>();
    click(field(MainWindow::Page2Tab, "txtTaxPayerName"));
    // Return from the name moves into the grid, either onto the grid itself or onto its cell
    // editor.
    key(Qt::Key_Return);
    ASSERT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
    // The cap of 30 keeps the loop finite if the active row never reaches Line17.
    for (int line = 0; line < 30 && grid->activeCell().row != ComputationRow::Line17; ++line) {
        type(QStringLiteral("1"));
        key(Qt::Key_Return);
        const GridCell cell = grid->activeCell();
        // The grid's cells are numbered from 1 and the model's indexes from 0, hence the -1 on
        // each.
        const QRect rect = grid->visualRect(grid->model()->index(cell.row - 1, cell.column - 1));
        const QPoint top = grid->viewport()->mapTo(area->viewport(), rect.topLeft());
        // The cell's top and bottom edges are both mapped into the scroll area's viewport, which
        // must contain them after each move.
        const QPoint bottom = grid->viewport()->mapTo(area->viewport(), rect.bottomLeft());
        EXPECT_GE(top.y(), 0) << "row " << cell.row;
        EXPECT_LE(bottom.y(), area->viewport()->height()) << "row " << cell.row;
    }
    EXPECT_EQ(grid->activeCell().row, ComputationRow::Line17);
}

TEST_F(EntryAsUserTest, Page1ShowsTheWholeKindOfBusinessAndTheWholeQuestionOfTheFocusedAnswer)
{
    auto* kind = field<QLineEdit>(MainWindow::Page1Tab, "txtKindofBusiness");
    const QString longest = QStringLiteral("KIND OF BUSINESS OR PROFESSION 1234567");
    // The sample is exactly as long as the field allows, so it is the longest value the field can
    // hold.
    ASSERT_EQ(longest.size(), kind->maxLength());
    // The sample must fit with 8 pixels to spare inside the contents rectangle.
    EXPECT_LE(kind->fontMetrics().horizontalAdvance(longest), kind->contentsRect().width() - 8);

    // Tab down from the business name to the last answer box: question E
    // shows whole.
    click(field(MainWindow::Page1Tab, "txtName"));
    // The 19 Tabs must end on chkBox2No, which is asserted first so that a change in the tab order
    // is reported as such.
    for (int i = 0; i < 19; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("chkBox2No"));
    auto* area = window.screen(MainWindow::Page1Tab)->findChild<QScrollArea*>();
    const QWidget* question = field(MainWindow::Page1Tab, "lblQuestionE");
    // The label's top is mapped into the viewport, and both its top and its bottom must lie inside
    // it.
    const QPoint top = question->mapTo(area->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + question->height(), area->viewport()->height());
}

TEST_F(EntryAsUserTest, AnOpenedFileShowsOnEveryEntryScreenUnchangedUntilTheUserChangesAField)
{
    ClientReturn other;
    // The record is filled in memory, written through its own session, then opened by the window.
    ReturnFields& read = other.fields();
    read.setText(Field::Page1_txtName, QStringLiteral("ACME"));
    read.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("521234567"));
    read.setCheck(Field::Page1_chkAmendedReturn, 1);
    read.setOption(Field::Page1_chkSSN, true);
    read.setText(Field::Page2_txtTitle, QStringLiteral("Owner"));
    read.setText(Field::Page2_mskOwnerDate, QStringLiteral("07/15/2016"));
    read.setOption(Field::Page2_rdoOutSideUSNo, true);
    read.setText(Field::NoteGeneral_mskDateReturnFiled, QStringLiteral("07/31/2016"));
    read.setText(Field::NoteGeneral_txtGeneralNotes, QStringLiteral("first\r\nsecond"));
    read.setText(Field::Extension_txtFirmName, QStringLiteral("Ledger & Sons"));
    read.setText(Field::Extension_mskDayTimePhone, QStringLiteral("(202) 555-0100"));
    read.setCheck(Field::Extension_chkPowerOfAttorney, 1);
    read.setOption(Field::Extension_chkFEIN, true);
    const QString path = writeClientFile(other, "ACME.D16");
    ASSERT_FALSE(path.isEmpty());
    ui.queueOpenFile(path);
    trigger("mnuOpen");

    // What the field shows as read; a button shows "set" or "clear". The
    // change is a click on the field (on the other option of a pair) and the
    // keys, or the click alone.
    const struct {
        MainWindow::Tab tab;
        const char* name;
        const char* shown;
        QList<int> keys;
        const char* other = nullptr;
    } cases[] = {
        {MainWindow::Page1Tab, "txtName", "ACME", {Qt::Key_End, Qt::Key_S}},
        {MainWindow::Page1Tab, "TaxpayerIDNo", "521234567", {Qt::Key_End, Qt::Key_Backspace}},
        {MainWindow::Page1Tab, "chkAmendedReturn", "set", {}},
        {MainWindow::Page1Tab, "chkSSN", "set", {}, "chkFEIN"},
        {MainWindow::Page2Tab, "txtTitle", "Owner", {Qt::Key_End, Qt::Key_S}},
        {MainWindow::Page2Tab, "mskOwnerDate", "07/15/2016", {Qt::Key_End, Qt::Key_Backspace}},
        {MainWindow::Page2Tab, "rdoOutSideUSNo", "set", {}, "rdoOutSideUSYes"},
        {MainWindow::NotesTab, "mskDateReturnFiled", "07/31/2016", {Qt::Key_End, Qt::Key_Backspace}},
        {MainWindow::NotesTab, "txtGeneralNotes", "first\nsecond", {Qt::Key_End, Qt::Key_S}},
        {MainWindow::ExtensionsTab, "txtFirmName", "Ledger & Sons", {Qt::Key_End, Qt::Key_S}},
        {MainWindow::ExtensionsTab, "mskDayTimePhone", "(202) 555-0100", {Qt::Key_End, Qt::Key_Backspace}},
        {MainWindow::ExtensionsTab, "chkPowerOfAttorney", "set", {}},
        {MainWindow::ExtensionsTab, "chkFEIN", "set", {}, "chkSSN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switchTab(c.tab);
        QWidget* control = field(c.tab, c.name);
        QString shown;
        if (const auto* button = qobject_cast<QAbstractButton*>(control))
            shown = QLatin1String(button->isChecked() ? "set" : "clear");
        else if (const auto* line = qobject_cast<QLineEdit*>(control))
            shown = line->displayText();
        else
            shown = static_cast<QPlainTextEdit*>(control)->toPlainText();
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        // Each case starts unchanged, because the end of the case before marks the return saved
        // again.
        EXPECT_FALSE(clientReturn.isChanged());

        // For an option pair, the other option is clicked, since clicking the one already set
        // would change nothing.
        QWidget* changed = c.other ? field(c.tab, c.other) : control;
        // The control is scrolled into view first, so that the click lands on it.
        if (auto* area = window.screen(c.tab)->findChild<QScrollArea*>())
            area->ensureWidgetVisible(changed);
        // A button is clicked on its box, not beside its caption.
        click(changed, qobject_cast<QAbstractButton*>(changed) ? QPoint(6, changed->height() / 2) : QPoint());
        // End followed by S adds a letter at the end; End followed by Backspace removes the last
        // character.
        for (const int k : c.keys)
            key(k);
        EXPECT_TRUE(clientReturn.isChanged());
        // Marking the return saved resets the changed mark for the next case.
        clientReturn.saved(path);
    }
}

TEST_F(EntryAsUserTest, ACopyButtonMarksAnOpenedReturnChangedOnPage2AndTheExtension)
{
    ClientReturn other;
    other.fields().setText(Field::Page1_txtName, QStringLiteral("ACME"));
    const QString path = writeClientFile(other, "ACME.D16");
    ASSERT_FALSE(path.isEmpty());
    ui.queueOpenFile(path);
    trigger("mnuOpen");
    // The profile is set after the open, so the values the buttons copy come from it and not from
    // the file.
    profile.setValue(PreparerProfile::Company, QStringLiteral("Ledger & Sons"));
    profile.setValue(PreparerProfile::Fein, QStringLiteral("12-3456789"));
    const QString changed = QStringLiteral("VARNO - 2016 using ") + path + QStringLiteral(" (Changed)");

    // The copied text a field shows, and a hidden field's copy in the record.
    const struct {
        MainWindow::Tab tab;
        const char* button;
        const char* name;
        const char* shown;
        Field hidden;
        const char* stored;
    } cases[] = {
        {MainWindow::Page2Tab, "cmdGetPreparerInfo", "txtFirmName", "Ledger & Sons", Field::Page2_mskPreparerFEIN,
         "12-3456789"},
        {MainWindow::ExtensionsTab, "cmdGetPreparerInfo", "txtFirmName", "Ledger & Sons",
         Field::Extension_mskPreparerFEIN, "12-3456789"},
        {MainWindow::ExtensionsTab, "cmdCopyAddress", "txtName", "ACME", Field::Extension_txtName, "ACME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.name);
        switchTab(c.tab);
        auto* button = field<QPushButton>(c.tab, c.button);
        window.screen(c.tab)->findChild<QScrollArea*>()->ensureWidgetVisible(button);
        EXPECT_FALSE(clientReturn.isChanged());
        click(button);
        EXPECT_EQ(field<QLineEdit>(c.tab, c.name)->text(), QString::fromLatin1(c.shown));
        // The FEIN goes only to the record, as there is no field showing it here.
        EXPECT_EQ(fieldText(c.hidden), QString::fromLatin1(c.stored));
        EXPECT_TRUE(clientReturn.isChanged());
        EXPECT_EQ(window.windowTitle(), changed);
        // Marking the return saved clears the change, so each button is checked from an unchanged
        // return.
        clientReturn.saved(path);
    }
}

// With the cursor in the extension's PTIN, File > Close and the file opened
// again from the recent files: only the field with the cursor is highlighted.
TEST_F(EntryAsUserTest, AfterCloseAndReopenOnlyTheFocusedFieldIsHighlighted)
{
    ClientReturn other;
    const QString path = writeClientFile(other, "ACME.D16");
    ASSERT_FALSE(path.isEmpty());
    ui.queueOpenFile(path);
    trigger("mnuOpen");
    switchTab(MainWindow::ExtensionsTab);
    auto* ptin = field<QLineEdit>(MainWindow::ExtensionsTab, "txtPreparerPTIN");
    click(ptin);
    // The PTIN must already be highlighted before the close, so the check after the reopen
    // compares like with like.
    ASSERT_EQ(base(ptin), Cyan);

    chooseFromMenu("mnuClose");
    // Both the close and the reopen are chosen with the mouse, through the menu bar.
    chooseFromMenu("mnuRecentFile1");
    QStringList highlighted;
    for (const MainWindow::Tab tab :
         {MainWindow::Page1Tab, MainWindow::Page2Tab, MainWindow::NotesTab, MainWindow::ExtensionsTab})
        highlighted << cyanFields(window.screen(tab));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Across all four screens exactly one field is highlighted, and it is the one that has the
    // focus.
    EXPECT_EQ(highlighted, QStringList{QApplication::focusWidget()->objectName()});
}
