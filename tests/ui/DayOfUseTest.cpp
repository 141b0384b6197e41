// A day of heavy use: the preparer opens a client, changes a Schedule A cost,
// saves, prints the return to PDF and starts a new return, round after round.
// The live heap after the last round stays within a few percent of the heap
// after the first one, so nothing a round leaves behind piles up over a day.
// The first round warms what is kept for good (fonts, glyphs, the printer,
// the screens' caches) and is the baseline. VARNO_DAY_ROUNDS sets the number
// of rounds for a longer run (500 is a day's work).

#include "MainWindowFixture.h"

#include "engine/ScheduleARow.h"
#include "gui/screens/FilePrintCommand.h"
#include "gui/screens/PrintDialog.h"
#include "io/ClientFileWriter.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTimer>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define VARNO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNO_ASAN 1
#endif
#endif

#ifdef VARNO_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

namespace {

// Growth allowed over the rounds after the first, in percent of the heap
// after the first round. The C library counts the blocks its per-thread
// caches hold as in use, which settles about 1.5 % above the first round;
// AddressSanitizer's count stays within 0.1 %.
constexpr double AllowedGrowthPercent = 3.0;

// Bytes allocated and not yet freed: small blocks and large mapped ones.
double liveHeap()
{
#ifdef VARNO_ASAN
    return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
#endif
}

int rounds()
{
    const int asked = qEnvironmentVariableIntValue("VARNO_DAY_ROUNDS");
    return asked > 0 ? asked : 12;
}

// A client of a small business: a name and address, and a page of
// Schedule A rows.
QByteArray clientFile()
{
    ReturnFields f;
    f.setText(Field::Page1_txtName, QStringLiteral("Anacostia Hardware"));
    f.setText(Field::Page1_txtPrincipalDCBusinessAddress, QStringLiteral("1350 Good Hope Rd SE"));
    f.setText(Field::Page1_txtBusinessCity, QStringLiteral("Washington"));
    f.setText(Field::Page1_txtBusinessState, QStringLiteral("DC"));
    f.setText(Field::Page1_txtZipCode2, QStringLiteral("20020"));
    GridSheet& a = f.schedules.sheet(Schedule::A);
    for (int row = 1; row <= 25; ++row) {
        a.setCell(row, ScheduleAColumn::Category, QString::number(1 + row % 3));
        a.setCell(row, ScheduleAColumn::TypeOfProperty, QStringLiteral("Shelving unit %1").arg(row));
        a.setCell(row, ScheduleAColumn::DateAcquired,
                  QStringLiteral("%1-2012").arg(1 + row % 12, 2, 10, QLatin1Char('0')));
        a.setCell(row, ScheduleAColumn::Rate, QStringLiteral("10.00"));
        a.setCell(row, ScheduleAColumn::OriginalCost, QStringLiteral("%1,000.00").arg(row));
    }
    return clientFileBytes(f);
}

class DayOfUseTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = clientFile();
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        QPrinter& printer = window.printCommand().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }

    void trigger(const char* command) { window.command(QString::fromLatin1(command))->trigger(); }

    // Print > Print All Pages > Print, in the dialog the command shows, and
    // Yes to printing a return the review finds errors on.
    void print()
    {
        ui.queueAnswer(Interaction::Answer::Yes);
        ui.queueSaveFile(pdf);
        QTimer::singleShot(0, [&] {
            auto* dialog = window.findChild<PrintDialog*>();
            if (!dialog) {
                ADD_FAILURE() << "no print dialog";
                QApplication::activeModalWidget()->close();
                return;
            }
            QTest::mouseClick(find<QAbstractButton>(dialog, "OptPrintAllPages"), Qt::LeftButton);
            QTest::mouseClick(find<QAbstractButton>(dialog, "cmdPrint"), Qt::LeftButton);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the print dialog stayed open";
                dialog->reject();
            }
        });
        trigger("mnuPrint");
        // The window manager hands the activation back once the dialog closes.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(ui.shown().size(), 2u);
        EXPECT_TRUE(ui.shown().front().question.text.endsWith(QStringLiteral("Print anyway?")));
        EXPECT_EQ(ui.shown().back().question.title, QStringLiteral("Print to File (PDF)"));
    }

    // The cost typed in a round, as typed and as the cell shows it.
    static QString typedCost(int number) { return QString::number(10000 + number % 1000); }
    static QString shownCost(int number)
    {
        return QStringLiteral("10,%1.00").arg(number % 1000, 3, 10, QLatin1Char('0'));
    }

    void round(int number)
    {
        ui.queueOpenFile(path);
        trigger("mnuOpen");
        ASSERT_EQ(clientReturn.filePath(), path);
        const GridSheet& a = clientReturn.fields().schedules.sheet(Schedule::A);
        // The last round's save is what the file holds.
        ASSERT_EQ(a.cell(1, ScheduleAColumn::OriginalCost),
                  number == 0 ? QStringLiteral("1,000.00") : shownCost(number - 1))
            << "round " << number;

        clickTab(MainWindow::SchedulesTab);
        clickCell(grid("grdScheduleA"), 1, ScheduleAColumn::OriginalCost);
        enter(typedCost(number));
        ASSERT_EQ(a.cell(1, ScheduleAColumn::OriginalCost), shownCost(number)) << "round " << number;
        ASSERT_TRUE(clientReturn.isChanged());

        trigger("mnuSave");
        ASSERT_FALSE(clientReturn.isChanged()) << "round " << number;

        QFile::remove(pdf);
        ASSERT_NO_FATAL_FAILURE(print());
        ASSERT_GT(QFile(pdf).size(), 10'000) << "round " << number;

        trigger("mnuNew");
        ASSERT_TRUE(clientReturn.filePath().isEmpty());
        ASSERT_EQ(ui.shown().size(), 2u) << ui.shownTexts().join(QLatin1Char('|')).toStdString();
        // The test's own record of the dialogs would grow with the rounds.
        ui.forget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    const QString path = QDir::homePath() + QStringLiteral("/ANACOSTIA.D16");
    const QString pdf = QDir::homePath() + QStringLiteral("/printed.pdf");
};

} // namespace

TEST_F(DayOfUseTest, TheHeapStaysFlatOverRoundsOfOpenEditSavePrintNew)
{
    const int total = rounds();
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_NO_FATAL_FAILURE(round(0));
    const double afterFirst = liveHeap();
    for (int number = 1; number < total; ++number)
        ASSERT_NO_FATAL_FAILURE(round(number));
    const double atEnd = liveHeap();

    const double growth = (atEnd - afterFirst) * 100.0 / afterFirst;
    std::printf("%d rounds in %.1f s; live heap after the first %.2f MB, at the end %.2f MB: %+.2f %%\n", total,
                static_cast<double>(elapsed.elapsed()) / 1000.0, afterFirst / (1024.0 * 1024.0),
                atEnd / (1024.0 * 1024.0), growth);
    EXPECT_LE(growth, AllowedGrowthPercent);
}
