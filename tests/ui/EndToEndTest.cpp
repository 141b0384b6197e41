// A preparer types a return from the keyboard, saves it, and opens it again.

#include "MainWindowFixture.h"

#include "../support/FileContents.h"
#include "document/FileCommands.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

namespace {

using EndToEndTest = MainWindowFixture;

} // namespace

// The fixture starts with the focus on the taxpayer ID, so the first typing lands there without a
// click.
TEST_F(EndToEndTest, TypedReturnIsSavedAndReadBackUnchanged)
{
    ASSERT_EQ(focused(), QStringLiteral("TaxpayerIDNo"));
    enter(QStringLiteral("521234567"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    press(Qt::Key_Return);

    // The focus is set straight on the name; after the name's entry the next field asserted is the
    // business address.
    shown("txtName")->setFocus();
    // The double quotes are typed so that the saved file can be checked for apostrophes in their
    // place.
    enter(QStringLiteral("ACME \"Office\" Supply"));
    ASSERT_EQ(focused(), QStringLiteral("txtPrincipalDCBusinessAddress"));
    enter(QStringLiteral("1350 Pennsylvania Ave NW"));
    press(Qt::Key_Return);
    enter(QStringLiteral("Washington"));
    enter(QStringLiteral("DC"));
    enter(QStringLiteral("20004"));
    enter(QStringLiteral("3003"));
    // Typing alone marks the return changed, before any save.
    EXPECT_TRUE(clientReturn.isChanged());

    window.tabs()->setCurrentIndex(MainWindow::Page2Tab);
    // Page 2 repeats the Page 1 name, with its quotes already turned to apostrophes.
    EXPECT_EQ(shown("txtTaxPayerName")->text(), QStringLiteral("ACME 'Office' Supply"));
    auto* grid = shown<SheetView>("grdComputationOfPPT");
    grid->setFocus();
    // setActiveCell takes the row, then the column; the two amounts go to columns 2 and 3 of row
    // 3, and row 9 of column 3 is later expected to read 75,000.
    grid->setActiveCell(3, 2);
    enter(QStringLiteral("400000"));
    grid->setActiveCell(3, 3);
    enter(QStringLiteral("300000"));

    window.tabs()->setCurrentIndex(MainWindow::NotesTab);
    auto* notes = shown<QPlainTextEdit>("txtGeneralNotes");
    notes->setFocus();
    enter(QStringLiteral("Called client"));
    // Each character, the quotes included, goes in as its own key click, so the quote rule is
    // checked for single keystrokes as well.
    for (const QChar c : QStringLiteral("Books due \"Friday\""))
        QTest::keyClick(notes, c.toLatin1());

    const QString path = QDir::homePath() + QStringLiteral("/ACME.D16");
    // The scripted interaction answers the next save dialog with this path, so the menu command
    // runs without a real dialog.
    ui.queueSaveFile(path);
    window.command(QStringLiteral("mnuSave"))->trigger();
    const QByteArray saved = fileBytes(path);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_FALSE(saved.contains("\"Office\""));
    EXPECT_TRUE(saved.contains("\"ACME 'Office' Supply\""));
    // The notes' line break is written as CR LF, although the widget holds LF.
    EXPECT_TRUE(saved.contains("\"Called client\r\nBooks due 'Friday'\""));
    const ReturnFields typed = clientReturn.fields();
    // The record keeps grid amounts with thousands separators.
    EXPECT_EQ(typed.grdComputationOfPPT.cell(3, 3), QStringLiteral("300,000"));
    EXPECT_EQ(typed.grdComputationOfPPT.cell(9, 3), QStringLiteral("75,000"));

    // New empties the fields, so the reopen has to fill them again from the file.
    window.command(QStringLiteral("mnuNew"))->trigger();
    EXPECT_EQ(shown("txtName")->text(), QString());
    ui.queueOpenFile(path);
    window.command(QStringLiteral("mnuOpen"))->trigger();
    EXPECT_TRUE(clientReturn.fields() == typed);
    EXPECT_EQ(shown("txtName")->text(), QStringLiteral("ACME 'Office' Supply"));
    EXPECT_EQ(shown("TaxpayerIDNo")->text(), QStringLiteral("521234567"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Called client\nBooks due 'Friday'"));
    // Right after the open, the title names the file and says it is unchanged.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("VARNO - 2016 using ") + path + QStringLiteral(" (Unchanged)"));

    const QString copy = QDir::homePath() + QStringLiteral("/COPY.D16");
    ui.queueSaveFile(copy);
    window.command(QStringLiteral("mnuSaveAs"))->trigger();
    // Save As writes exactly the bytes that Save wrote.
    EXPECT_EQ(fileBytes(copy), saved);
}
