/*
 * Tests importing Schedule A rows from a text file through the main window's menu. The file path
 * is queued as the answer to the open-file request. trigger() does not return until the modal
 * import dialog closes, so a zero-delay single-shot timer reads and clicks the dialog from inside
 * its event loop. The tests then check the dialog's note and the grid cells the import filled.
 */
#include "MainWindowFixture.h"

#include "gui/screens/ImportRowsDialog.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>

TEST_F(MainWindowFixture, ImportOfAUnicodeTextFileWithDecimalCommasSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Writes UTF-16LE with a byte-order mark, so the import must recognise the encoding from the
    // mark. The Ä in the row then shows whether it was decoded.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    file.write(utf16.encode(QStringLiteral("Description;Cost;Acquired;Cat;Rate\r\n"
                                           "Kopierer \u00c4;1.234,50;03-2013;2;12,5\r\n")));
    file.close();
    ui.queueOpenFile(path);
    QString note;
    // The timer fires once the dialog's modal loop runs. A failed ASSERT_NE inside the lambda
    // returns only from the lambda, leaving the dialog open.
    QTimer::singleShot(0, [&note] {
        auto* dialog = qobject_cast<ImportRowsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        note = dialog->findChild<QLabel*>(QStringLiteral("lblFile"))->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdImport")), Qt::LeftButton);
    });
    window.command(QStringLiteral("mnuImportScheduleRows"))->trigger();
    // With a comma as the decimal mark, 1.234,50 is read as 1,234.50, and the dialog's note says
    // so.
    EXPECT_TRUE(note.contains(QStringLiteral("decimal comma: 1.234,50 is 1,234.50"))) << note.toStdString();
    SheetView* a = grid("grdScheduleA");
    EXPECT_EQ(a->cellText(1, 2), QStringLiteral("Kopierer \u00c4"));
    // The rate 12,5 becomes 12.50 in column 4, and the cost goes to column 5.
    EXPECT_EQ(a->cellText(1, 4), QStringLiteral("12.50"));
    EXPECT_EQ(a->cellText(1, 5), QStringLiteral("1,234.50"));
}

TEST_F(MainWindowFixture, ImportAsksHowNumbersThatReadTwoWaysAreMeant)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("register.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Description;Cost;Acquired;Cat;Rate\r\nRegal;1.500;03-2013;2;12\r\nMaschine;12.000;04-2014;2;20\r\n");
    file.close();
    ui.queueOpenFile(path);
    bool importAtFirst = true;
    QString choices;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ImportRowsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* import = dialog->findChild<QPushButton*>(QStringLiteral("cmdImport"));
        // Read before any choice is made, to show Import starts disabled.
        importAtFirst = import->isEnabled();
        auto* thousands = dialog->findChild<QRadioButton*>(QStringLiteral("optColumn2Reading1"));
        auto* decimals = dialog->findChild<QRadioButton*>(QStringLiteral("optColumn2Reading2"));
        ASSERT_NE(thousands, nullptr);
        ASSERT_NE(decimals, nullptr);
        choices = thousands->text() + QLatin1Char('|') + decimals->text();
        QTest::mouseClick(thousands, Qt::LeftButton);
        QTest::mouseClick(import, Qt::LeftButton);
    });
    window.command(QStringLiteral("mnuImportScheduleRows"))->trigger();
    EXPECT_FALSE(importAtFirst);
    EXPECT_EQ(choices, QStringLiteral("1,500.00 and 12,000.00|1.50 and 12.00"));
    SheetView* a = grid("grdScheduleA");
    EXPECT_EQ(a->cellText(1, 5), QStringLiteral("1,500.00"));
    EXPECT_EQ(a->cellText(2, 5), QStringLiteral("12,000.00"));
}
