/*
 * Tests the clients window, which lists each client file under this year's folder as a row of
 * figures read from it, shown through a sorting and filtering proxy with a totals line below.
 * SetUp writes a folder in the per-test temporary home holding current, prior-year, locked,
 * not-rolled-forward and truncated files. Each test opens the window through a command and waits
 * for the listing to finish before reading rows from the proxy `shown()`. Opening, saving,
 * exporting and printing go through the main window and the scripted `ui`.
 */
#include "MainWindowFixture.h"

#include "document/ClientList.h"
#include "engine/ScheduleARow.h"
#include "gui/screens/ClientTableFilter.h"
#include "gui/screens/ClientTableModel.h"
#include "gui/screens/ClientsWindow.h"
#include "gui/screens/FilePrintCommand.h"
#include "io/ClientFileLock.h"
#include "io/ClientFileWriter.h"
#include "model/ComputationGrid.h"
#include "model/Money.h"
#include "model/ReturnFields.h"
#include "model/ScheduleTables.h"

#include "../support/PriorYearFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableView>

using ClientList::Column;
using ClientList::Filter;

namespace {

// A client with a name, a FEIN, one Schedule A row and page 2 as the program
// saves it: `tax` on lines 9 and 14, `paid` on line 15 and the rest on line 16.
ReturnFields clientFields(const QString& name, const char* tax, const char* paid = "0.00", const QString& filed = {},
                          const QString& extension = {})
{
    // Starts from a plain client, then adds a FEIN, the optional filed and extension dates, one
    // Schedule A row and page 2 lines in column B.
    ReturnFields f = PriorYearFiles::client(name);
    f.setText(Field::Page1_TaxpayerIDNo, QStringLiteral("521234567"));
    if (!filed.isEmpty())
        f.setText(Field::NoteGeneral_mskDateReturnFiled, filed);
    if (!extension.isEmpty())
        f.setText(Field::NoteGeneral_mskDateOfExtensionRequest, extension);
    GridSheet& a = f.schedules.sheet(Schedule::A);
    a.setCell(1, ScheduleAColumn::Category, QStringLiteral("1"));
    a.setCell(1, ScheduleAColumn::TypeOfProperty, QStringLiteral("Machine"));
    a.setCell(1, ScheduleAColumn::DateAcquired, QStringLiteral("01-2015"));
    a.setCell(1, ScheduleAColumn::Rate, QStringLiteral("10.00"));
    a.setCell(1, ScheduleAColumn::OriginalCost, QStringLiteral("100,000.00"));
    const qint64 balance = Money::cents(QString::fromLatin1(tax)) - Money::cents(QString::fromLatin1(paid));
    const std::pair<int, QString> lines[] = {
        {ComputationRow::Line9, QString::fromLatin1(tax)},
        {ComputationRow::Line14, QString::fromLatin1(tax)},
        {ComputationRow::Line15, QString::fromLatin1(paid)},
        {ComputationRow::Line16, Money::formatCents(balance)},
    };
    for (const auto& [line, amount] : lines)
        f.grdComputationOfPPT.setCell(line, ComputationColumn::B, amount);
    return f;
}

QByteArray clientFile(const QString& name, const char* tax, const char* paid = "0.00", const QString& filed = {},
                      const QString& extension = {})
{
    // The same fields as bytes of a saved client file, ready for PriorYearFiles::write.
    return clientFileBytes(clientFields(name, tax, paid, filed, extension));
}

class ClientsWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // Under the per-test temporary home, so every test lists a folder of its own.
        folder = QDir::homePath() + QStringLiteral("/clients");
        PriorYearFiles::write(path("acme.D16"), clientFile(QStringLiteral("Acme Hardware"), "5,100.00"));
        // A prior-year file beside acme.D16 does not become a row of its own. It supplies the
        // last-year tax of acme.D16's row.
        PriorYearFiles::write(path("acme.D15"), PriorYearFiles::priorYearBytes(
                                                    clientFields(QStringLiteral("Acme Hardware"), "4,500.00")));
        PriorYearFiles::write(path("beta.D16"), clientFile(QStringLiteral("Beta Books"), "850.00", "850.00",
                                                           QStringLiteral("07/01/2016"), QStringLiteral("03/20/2016")));
        // Placed in a subfolder, so the listing must reach below the top folder.
        PriorYearFiles::write(path("north/gamma.D16"), clientFile(QStringLiteral("Gamma Gifts"), "1,700.00"));
        // Someone on another machine has Gamma open.
        PriorYearFiles::write(ClientFileLock::lockPathOf(path("north/gamma.D16")),
                              "pid=4242\nhost=FRONT-DESK\nuser=Jane Preparer\nsince=2016-07-15T08:30:00Z\ntoken=t\n");
        PriorYearFiles::writeClient(path("delta.D15"));
        // The first 300 bytes only, so the row reads as unreadable.
        PriorYearFiles::write(path("broken.D16"), clientFile(QStringLiteral("Broken"), "1.00").left(300));
        // Set before the base SetUp, so the folder is in place first.
        folders.thisYear = folder;
        MainWindowFixture::SetUp();
    }

    QString path(const char* name) const { return folder + QLatin1Char('/') + QString::fromLatin1(name); }

    // Waits for the listing before returning so tests read complete rows. EXPECT is used rather
    // than ASSERT because the function returns a value.
    ClientsWindow* openClients()
    {
        window.command(QStringLiteral("mnuClients"))->trigger();
        ClientsWindow* clients = window.clientsWindow();
        EXPECT_NE(clients, nullptr);
        if (clients)
            waitForListing(clients);
        return clients;
    }
    static void waitForListing(ClientsWindow* clients)
    {
        // Waits up to 10 seconds for listing() to turn false. The extra processEvents handles
        // updates posted as the listing ended, before the test reads the views.
        EXPECT_TRUE(QTest::qWaitFor([clients] { return !clients->listing(); }, 10000));
        QApplication::processEvents();
    }

    // Reads display text through the table's model, so the rows come in the proxy's sorted,
    // filtered order.
    static QStringList column(const ClientsWindow& clients, Column c)
    {
        QStringList texts;
        const QAbstractItemModel* model = clients.table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, int(c)).data().toString();
        return texts;
    }
    static QStringList names(const ClientsWindow& clients) { return column(clients, Column::Name); }
    static QString totalsCell(const ClientsWindow& clients, Column c)
    {
        return clients.totalsLine()->model()->index(0, int(c)).data().toString();
    }
    // The totals line as it should read for the rows shown.
    static void expectTotalsOfShownRows(const ClientsWindow& clients)
    {
        // Recomputes the totals of the rows shown and puts them in a ClientRow. That way cellText
        // formats them exactly as the totals line should, and each money column is compared. The
        // name cell must mention the count of rows shown.
        const QList<const ClientRow*> shown = clients.shown().shownRows();
        const ClientList::Totals sums = ClientList::totals(shown);
        ClientRow expected;
        expected.remainingCost = sums.remainingCost;
        expected.tax = sums.tax;
        expected.balanceDue = sums.balanceDue;
        expected.totalDue = sums.totalDue;
        expected.paid = sums.paid;
        expected.overpayment = sums.overpayment;
        expected.lastYearTax = sums.lastYearTax;
        for (const Column c :
             {Column::RemainingCost, Column::Tax, Column::TotalDue, Column::Balance, Column::LastYearTax})
            EXPECT_EQ(totalsCell(clients, c), ClientList::cellText(expected, c)) << int(c);
        EXPECT_TRUE(totalsCell(clients, Column::Name).contains(QString::number(shown.size())));
    }
    static void clickRow(ClientsWindow& clients, const QString& name, bool twice = false)
    {
        // Finds the row by client name in the current display order and clicks the center of its
        // Name cell.
        const int row = int(names(clients).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        QTableView* table = clients.table();
        const QRect cell = table->visualRect(table->model()->index(row, int(Column::Name)));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        if (twice)
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void clickButton(ClientsWindow& clients, const char* name)
    {
        QTest::mouseClick(find<QPushButton>(&clients, name), Qt::LeftButton);
    }

    QString folder;
};

} // namespace

TEST_F(ClientsWindowTest, TheFileMenuCtrlLAndTheToolbarShowTheOneWindow)
{
    // Alt+F opens the File menu as a popup. L then picks the clients entry from it.
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_L);
    ClientsWindow* clients = window.clientsWindow();
    ASSERT_NE(clients, nullptr);
    EXPECT_TRUE(clients->isVisible());
    waitForListing(clients);
    clients->close();
    EXPECT_FALSE(clients->isVisible());

    // The window must be active with a focus widget before Ctrl+L reaches its shortcut.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(clients->isVisible());
    clients->close();
    window.command(QStringLiteral("tbClients"))->trigger();
    // The toolbar command shows the same window object again rather than a new one.
    EXPECT_EQ(window.clientsWindow(), clients);
    EXPECT_TRUE(clients->isVisible());
}

TEST_F(ClientsWindowTest, EveryClientFileOfTheFolderAndBelowIsARowNoneLeftOut)
{
    ClientsWindow* clients = openClients();
    ASSERT_TRUE(clients);
    const QList<const ClientRow*> rows = clients->shown().shownRows();
    // Six files but five rows: acme.D15 sits beside acme.D16 and is folded into its row.
    ASSERT_EQ(rows.size(), 5);
    QMap<QString, const ClientRow*> byFile;
    for (const ClientRow* row : rows)
        byFile[row->fileName()] = row;
    // The QMap sorts the keys, so this order is alphabetical, not the display order.
    ASSERT_EQ(byFile.keys(),
              (QStringList{QStringLiteral("acme.D16"), QStringLiteral("beta.D16"), QStringLiteral("broken.D16"),
                           QStringLiteral("delta.D15"), QStringLiteral("gamma.D16")}));
    EXPECT_EQ(byFile[QStringLiteral("acme.D16")]->state, ClientRow::State::Current)
        << byFile[QStringLiteral("acme.D16")]->problem.toStdString();
    EXPECT_EQ(byFile[QStringLiteral("acme.D16")]->clientName, QStringLiteral("Acme Hardware"));
    EXPECT_GT(byFile[QStringLiteral("acme.D16")]->tax, 0);
    EXPECT_EQ(byFile[QStringLiteral("delta.D15")]->state, ClientRow::State::NotRolledForward);
    EXPECT_EQ(byFile[QStringLiteral("broken.D16")]->state, ClientRow::State::Unreadable);
    EXPECT_FALSE(byFile[QStringLiteral("broken.D16")]->problem.isEmpty());
    EXPECT_TRUE(byFile[QStringLiteral("gamma.D16")]->lockedBy.contains(QStringLiteral("Jane Preparer")));
    EXPECT_TRUE(byFile[QStringLiteral("beta.D16")]->extensionFiled);
    // Last year's tax of acme.D15 beside acme.D16 stands in the last column.
    EXPECT_EQ(byFile[QStringLiteral("acme.D16")]->lastYearTax, 450'000);
    EXPECT_EQ(byFile[QStringLiteral("beta.D16")]->lastYearTax, std::nullopt);
    EXPECT_EQ(clients->table()->model()->headerData(ClientList::ColumnCount - 1, Qt::Horizontal).toString(),
              QStringLiteral("Last Year's Tax"));
    // Each cell shows its row as the client list words it.
    const QStringList files = column(*clients, Column::File);
    // Each of the shown rows, checked cell by cell against cellText.
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < ClientList::ColumnCount; ++c)
            EXPECT_EQ(clients->table()->model()->index(i, c).data().toString(),
                      ClientList::cellText(*rows[i], Column(c)));
    EXPECT_EQ(clients->progressLine()->text().toStdString(), "5 clients, 1 unreadable");
    // The cancel button is hidden once the listing is done.
    EXPECT_FALSE(clients->cancelButton()->isVisible());
    expectTotalsOfShownRows(*clients);
}

TEST_F(ClientsWindowTest, ClickedHeadingsSortAndTheSearchAndQuickFiltersNarrowTheRowsAndTheirTotals)
{
    ClientsWindow* clients = openClients();
    ASSERT_TRUE(clients);
    QHeaderView* header = clients->table()->horizontalHeader();
    for (const Column c : {Column::Tax, Column::File, Column::OpenBy}) {
        // Clicks 5 pixels inside the left edge of the column's heading.
        const QPoint heading(header->sectionViewportPosition(int(c)) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        // The checks run after the first and second clicks, so both directions are tested, and a
        // third click leaves the loop. The check follows the indicator: in ascending order no row
        // may be less than the one before it.
        for (int clicks = 0; clicks < 2; ++clicks) {
            const Qt::SortOrder order = header->sortIndicatorOrder();
            const QList<const ClientRow*> rows = clients->shown().shownRows();
            for (int i = 1; i < rows.size(); ++i) {
                const ClientRow& before = *rows[i - 1];
                const ClientRow& after = *rows[i];
                EXPECT_FALSE(order == Qt::AscendingOrder ? ClientList::lessThan(after, before, c)
                                                         : ClientList::lessThan(before, after, c))
                    << int(c) << " at " << i;
            }
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        }
    }

    QTest::mouseClick(clients->searchBox(), Qt::LeftButton);
    // Typed in capitals, yet "Gamma Gifts" must match, so the search ignores case.
    QTest::keyClicks(clients->searchBox(), QStringLiteral("GAM"));
    EXPECT_EQ(names(*clients), QStringList{QStringLiteral("Gamma Gifts")});
    expectTotalsOfShownRows(*clients);
    clients->searchBox()->clear();
    EXPECT_EQ(names(*clients).size(), 5);

    QComboBox* filters = clients->quickFilter();
    QTest::mouseClick(filters, Qt::LeftButton);
    // Opens the filter list once and closes it with Escape, keeping the current filter.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    for (int index = 0; index < filters->count(); ++index) {
        filters->setFocus(Qt::MouseFocusReason);
        // Steps to each filter with the Down key, as a keyboard user would. currentData holds the
        // Filter value.
        while (filters->currentIndex() < index)
            QTest::keyClick(filters, Qt::Key_Down);
        const auto filter = Filter(filters->currentData().toInt());
        SCOPED_TRACE(filters->currentText().toStdString());
        for (const ClientRow* row : clients->shown().shownRows())
            EXPECT_TRUE(ClientList::matches(*row, filter));
        // Counts matches in the unfiltered source model, so the proxy is shown to drop none and
        // keep none extra.
        const auto* all = static_cast<const ClientTableModel*>(clients->shown().sourceModel());
        int matching = 0;
        for (int i = 0; i < all->rowCount(); ++i)
            matching += ClientList::matches(all->clientRow(i), filter) ? 1 : 0;
        EXPECT_EQ(clients->shown().rowCount(), matching);
        expectTotalsOfShownRows(*clients);
        // Each named filter must pick out the fixture file it was set up for.
        if (filter == Filter::NotRolledForward) {
            EXPECT_EQ(column(*clients, Column::File), QStringList{QStringLiteral("delta.D15")});
        } else if (filter == Filter::Extended) {
            EXPECT_EQ(names(*clients), QStringList{QStringLiteral("Beta Books")});
        } else if (filter == Filter::BalanceDue) {
            EXPECT_TRUE(names(*clients).contains(QStringLiteral("Acme Hardware")));
        } else if (filter == Filter::NotFiled) {
            EXPECT_FALSE(names(*clients).contains(QStringLiteral("Beta Books")));
        }
    }
    EXPECT_EQ(filters->currentIndex(), filters->count() - 1);
}

TEST_F(ClientsWindowTest, EnterOpensTheReturnAfterTheUnsavedChangesQuestionAndASaveRefreshesItsRow)
{
    // An unsaved return, so opening another one asks first.
    clientReturn.MarkChanged();
    ClientsWindow* clients = openClients();
    ASSERT_TRUE(clients);
    clickRow(*clients, QStringLiteral("Acme Hardware"));
    // No carries on without saving and opens the file.
    ui.queueAnswer(Interaction::Answer::No);
    QTest::keyClick(clients->table(), Qt::Key_Return);
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_TRUE(ui.shown().front().asked);
    EXPECT_EQ(clientReturn.filePath(), path("acme.D16"));
    EXPECT_EQ(clientReturn.fields().text(Field::Page1_txtName), QStringLiteral("Acme Hardware"));

    // The list keeps its place; the saved return's row shows the new name.
    const int row = clients->table()->currentIndex().row();
    clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("Acme Hardware & Tools"));
    clientReturn.MarkChanged();
    window.command(QStringLiteral("mnuSave"))->trigger();
    EXPECT_EQ(names(*clients).size(), 5);
    EXPECT_EQ(clients->table()->currentIndex().row(), row);
    EXPECT_EQ(clients->shown().clientRow(clients->table()->currentIndex()).clientName,
              QStringLiteral("Acme Hardware & Tools"));
}

TEST_F(ClientsWindowTest, ADoubleClickOpensAReturnAndCancelKeepsTheOneOnScreen)
{
    clientReturn.MarkChanged();
    ClientsWindow* clients = openClients();
    ASSERT_TRUE(clients);
    // Cancel stops the open: no file is loaded and the edits stay marked changed.
    ui.queueAnswer(Interaction::Answer::Cancel);
    clickRow(*clients, QStringLiteral("Beta Books"), true);
    EXPECT_TRUE(clientReturn.filePath().isEmpty());
    EXPECT_TRUE(clientReturn.isChanged());
    ui.queueAnswer(Interaction::Answer::No);
    clickRow(*clients, QStringLiteral("Beta Books"), true);
    EXPECT_EQ(clientReturn.filePath(), path("beta.D16"));
}

TEST_F(ClientsWindowTest, F5ListsTheFolderAgain)
{
    ClientsWindow* clients = openClients();
    ASSERT_TRUE(clients);
    // One file added and one removed, so the count is 5 again only if F5 really read the folder
    // anew.
    PriorYearFiles::write(path("north/epsilon.D16"), clientFile(QStringLiteral("Epsilon Eats"), "0.00"));
    QFile::remove(path("beta.D16"));
    QTest::keyClick(clients->table(), Qt::Key_F5);
    waitForListing(clients);
    QStringList shown = names(*clients);
    EXPECT_TRUE(shown.contains(QStringLiteral("Epsilon Eats")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Beta Books")));
    EXPECT_EQ(shown.size(), 5);
}

TEST_F(ClientsWindowTest, CancelStopsTheListingAndKeepsTheRowsRead)
{
    const QByteArray bytes = clientFile(QStringLiteral("Many"), "10.00");
    // 600 extra files, so the listing is still running when the window is first checked.
    for (int i = 0; i < 600; ++i)
        PriorYearFiles::write(folder + QStringLiteral("/many/client%1.D16").arg(i), bytes);
    window.command(QStringLiteral("mnuClients"))->trigger();
    ClientsWindow* clients = window.clientsWindow();
    // Checked right after the command, without waiting, while the listing is still under way.
    ASSERT_TRUE(clients->listing());
    EXPECT_TRUE(clients->cancelButton()->isVisible());
    QTest::mouseClick(clients->cancelButton(), Qt::LeftButton);
    waitForListing(clients);
    EXPECT_TRUE(clients->progressLine()->text().startsWith(QStringLiteral("Listing cancelled")))
        << clients->progressLine()->text().toStdString();
    // 605 is the fixture's 5 rows plus the 600, so fewer rows means the listing stopped part way
    // and kept what it had read.
    EXPECT_LT(names(*clients).size(), 605);
}

TEST_F(ClientsWindowTest, TheRowsShownAreExportedAsCsv)
{
    ClientsWindow* clients = openClients();
    ASSERT_TRUE(clients);
    // "a" narrows the rows to between 2 and 4, so the export is shown to write the rows shown, not
    // all of them.
    QTest::keyClicks(clients->searchBox(), QStringLiteral("a"));
    const QList<const ClientRow*> shown = clients->shown().shownRows();
    ASSERT_GE(shown.size(), 2);
    ASSERT_LT(shown.size(), 5);
    const QString csv = QDir::homePath() + QStringLiteral("/out/practice.csv");
    QDir().mkpath(QDir::homePath() + QStringLiteral("/out"));
    ui.queueSaveFile(csv);
    clickButton(*clients, "cmdExport");
    ASSERT_EQ(ui.fileRequests().size(), 1u);
    // The save dialog starts in this year's client folder.
    EXPECT_EQ(ui.fileRequests().front().directory, folder);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ClientList::csv(shown));
    EXPECT_TRUE(ui.shownTexts().last().contains(QStringLiteral("%1 clients were written").arg(shown.size())));
}

TEST_F(ClientsWindowTest, TheReportIsPrintedLandscapeWithThePracticeAndTheTotals)
{
    profile.setValue(PreparerProfile::Company, QStringLiteral("Ledger & Sons"));
    QPrinter& printer = window.printCommand().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The printer's remembered PDF. The report asks for a file of its own, the one queued next.
    printer.setOutputFileName(QDir::homePath() + QStringLiteral("/last.pdf"));
    ClientsWindow* clients = openClients();
    ASSERT_TRUE(clients);
    const QString pdf = QDir::homePath() + QStringLiteral("/clients.pdf");
    ui.queueSaveFile(pdf);
    clickButton(*clients, "cmdPrint");
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess info;
    // Relies on the pdfinfo and pdftotext tools. 792 x 612 points is an 11 by 8.5 inch page on its
    // side, that is, landscape.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("792 x 612")));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : {QStringLiteral("Ledger & Sons"), QStringLiteral("07/15/2016"),
                                    QStringLiteral("Gamma Gifts"), QStringLiteral("Totals, 5 clients")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
    EXPECT_TRUE(ui.shownTexts().last().contains(QStringLiteral("PDF file")));
}

TEST_F(ClientsWindowTest, AnIndexThatCannotBeReplacedIsToldInTheStatusLine)
{
    const QString index = qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/varno/clients.index");
    // A directory at the index file's own path, so the listing cannot put a file there.
    ASSERT_TRUE(QDir().mkpath(index));
    ClientsWindow* clients = openClients();
    ASSERT_TRUE(clients);
    // The listing still shows every row and only reports the index it could not write.
    EXPECT_EQ(names(*clients).size(), 5);
    const QString status = clients->progressLine()->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("5 clients, 1 unreadable. The client index ") +
                                  QDir::toNativeSeparators(index) + QStringLiteral(" could not be replaced")))
        << status.toStdString();
}
