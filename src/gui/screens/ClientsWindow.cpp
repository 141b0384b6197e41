/*
 * Lists the client files of a folder in a window of its own. ClientListRun reads the files and
 * delivers their rows in batches into ClientTableModel. ClientTableFilter shows the rows that
 * match the quick filter and the search, sorted by the clicked column. A one-row totals table
 * under the list sums the shown rows and follows the list's column widths and scrolling. Listing
 * starts on the first show, on F5 or Refresh and after choosing a folder, and each start clears
 * the rows. Opening a row opens its file, saves of the return re-read that row, and the shown rows
 * can be exported as CSV or printed.
 */
#include "gui/screens/ClientsWindow.h"

#include "document/ClientListReport.h"
#include "document/FileCommands.h"
#include "gui/screens/ClientTableFilter.h"
#include "gui/screens/ClientTableModel.h"
#include "gui/screens/FilePrintCommand.h"
#include "gui/screens/PrintDialog.h"
#include "gui/screens/PrinterSurface.h"
#include "gui/widgets/WindowPlacement.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/WholeSaveFile.h"
#include "model/ClientReturn.h"
#include "model/Clock.h"
#include "model/Interaction.h"
#include "print/PrintFailure.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using ClientList::Column;
using ClientList::Filter;

namespace {

// These are the titles of the export and print messages.
const QString ExportTitle = QStringLiteral("Export Clients");
const QString PrintTitle = QStringLiteral("Print Clients");

struct QuickFilter {
    const char* caption;
    Filter filter;
};

// The combo's items in this order. Each item's data is the filter as an int, which the combo's
// handler converts back.
constexpr QuickFilter QuickFilters[] = {
    {"All clients", Filter::All},        {"Not filed", Filter::NotFiled},
    {"Balance due", Filter::BalanceDue}, {"Review errors", Filter::Errors},
    {"Extended", Filter::Extended},      {"Not yet rolled forward", Filter::NotRolledForward},
};

// Gives "1 client" for one and "%1 clients" otherwise, including "0 clients".
QString clientCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 client") : QStringLiteral("%1 clients").arg(count);
}

QPushButton* button(const char* caption, const char* name)
{
    // Captions are UTF-8 and may carry "&" mnemonics. Turning autoDefault off keeps a focused
    // button from taking Return as the default button.
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// With no default folder for this year, the home folder is listed.
ClientsWindow::ClientsWindow(ClientReturn& clientReturn, FileCommands& files, Interaction& ui, FilePrintCommand& print,
                             const DefaultFolders& folders, const PreparerProfile& profile, const Clock& clock,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), m_return(clientReturn), m_files(files), m_ui(ui), m_print(print), m_profile(profile),
      m_clock(clock), m_folder(folders.thisYear.isEmpty() ? QDir::homePath() : folders.thisYear),
      m_run(new ClientListRun(this)), m_rows(new ClientTableModel(this)), m_shown(new ClientTableFilter(*m_rows, this))
{
    connect(m_run, &ClientListRun::rowsRead, this, &ClientsWindow::rowsRead);
    connect(m_run, &ClientListRun::progressed, this, &ClientsWindow::showProgress);
    connect(m_run, &ClientListRun::finished, this, &ClientsWindow::listingFinished);
    setObjectName(QStringLiteral("frmClients"));
    setWindowTitle(QStringLiteral("Clients"));

    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("tblClients"));
    // The view shows the proxy, so its indexes must go through m_shown to reach a ClientRow.
    m_table->setModel(m_shown);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(int(Column::Name), Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    // The totals line copies this row height, so buildTotalsLine must run after it.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setHighlightSections(false);
    // A double click or Enter on a row opens its file.
    connect(m_table, &QAbstractItemView::activated, this, &ClientsWindow::openSelected);
    buildTotalsLine();

    m_progress = new QLabel;
    m_progress->setObjectName(QStringLiteral("lblProgress"));
    m_cancel = button("Cancel", "cmdCancel");
    m_cancel->hide();
    connect(m_cancel, &QPushButton::clicked, m_run, &ClientListRun::cancel);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilters());
    layout->addWidget(m_table, 1);
    // With no spacing, the totals line sits directly under the list.
    layout->setSpacing(0);
    layout->addWidget(m_totals);
    layout->addSpacing(6);
    layout->addLayout(progressRow);
    layout->addSpacing(6);
    layout->addWidget(buildButtons());

    // The totals are recomputed whenever the shown rows change: rows read, rows filtered in or
    // out, a reset, or a row replaced.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_shown, signal, this, &ClientsWindow::showTotals);
    connect(m_shown, &QAbstractItemModel::modelReset, this, &ClientsWindow::showTotals);
    connect(m_shown, &QAbstractItemModel::dataChanged, this, &ClientsWindow::showTotals);
    // After the return is saved, its row is re-read so the list shows the saved values.
    connect(&m_return, &ClientReturn::savedTo, this, &ClientsWindow::refreshRow);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &ClientsWindow::refresh);
    // Fills the totals line before any row is read.
    showTotals();
}

ClientsWindow::~ClientsWindow() = default;

QWidget* ClientsWindow::buildFilters()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 6);
    row->addWidget(new QLabel(QStringLiteral("Folder:")));
    m_folderLabel = new QLabel(QDir::toNativeSeparators(m_folder));
    m_folderLabel->setObjectName(QStringLiteral("lblFolder"));
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_folderLabel, 1);
    QPushButton* change = button("Fol&der...", "cmdFolder");
    connect(change, &QPushButton::clicked, this, &ClientsWindow::chooseFolder);
    row->addWidget(change);
    row->addSpacing(12);
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_search->setPlaceholderText(QStringLiteral("Name, FEIN/SSN or file"));
    m_search->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_search);
    // The search is re-applied on every keystroke.
    connect(m_search, &QLineEdit::textChanged, m_shown, &ClientTableFilter::setSearch);
    row->addWidget(searchLabel);
    row->addWidget(m_search);
    auto* filterLabel = new QLabel(QStringLiteral("S&how:"));
    m_filter = new QComboBox;
    m_filter->setObjectName(QStringLiteral("cboFilter"));
    for (const QuickFilter& quick : QuickFilters)
        m_filter->addItem(QString::fromUtf8(quick.caption), int(quick.filter));
    filterLabel->setBuddy(m_filter);
    // The item's stored int is converted back to the filter it was added with.
    connect(m_filter, &QComboBox::currentIndexChanged, this,
            [this] { m_shown->setQuickFilter(Filter(m_filter->currentData().toInt())); });
    row->addWidget(filterLabel);
    row->addWidget(m_filter);
    return bar;
}

QWidget* ClientsWindow::buildButtons()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    // Each button's caption and object name, with the member it calls when clicked.
    const struct {
        const char* caption;
        const char* name;
        void (ClientsWindow::*command)();
    } commands[] = {
        {"&Open", "cmdOpen", &ClientsWindow::openSelected},
        {"&Refresh (F5)", "cmdRefresh", &ClientsWindow::refresh},
        {"&Export CSV...", "cmdExport", &ClientsWindow::exportShown},
        {"&Print...", "cmdPrint", &ClientsWindow::printShown},
    };
    for (const auto& command : commands) {
        QPushButton* b = button(command.caption, command.name);
        connect(b, &QPushButton::clicked, this, command.command);
        row->addWidget(b);
    }
    row->addStretch(1);
    QPushButton* close = button("&Close", "cmdClose");
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    return bar;
}

// The totals line: a one-row table under the list whose columns follow the
// list's widths and scrolling, so that each sum stands under its column.
void ClientsWindow::buildTotalsLine()
{
    m_totals = new QTableView;
    m_totals->setObjectName(QStringLiteral("tblTotals"));
    // One row with one cell per list column, owned by the totals view.
    auto* model = new QStandardItemModel(1, ClientList::ColumnCount, m_totals);
    m_totals->setModel(model);
    m_totals->horizontalHeader()->hide();
    m_totals->verticalHeader()->hide();
    m_totals->setFocusPolicy(Qt::NoFocus);
    m_totals->setSelectionMode(QAbstractItemView::NoSelection);
    m_totals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without scroll bars, the line moves only through the list's horizontal scroll bar below.
    m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->setWordWrap(false);
    const int rowHeight = m_table->verticalHeader()->defaultSectionSize();
    m_totals->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The height fits exactly one row inside the frame.
    m_totals->setFixedHeight(rowHeight + 2 * m_totals->frameWidth());
    QFont bold = m_totals->font();
    bold.setBold(true);
    m_totals->setFont(bold);
    // Each column resized in the list is given the same width in the totals line.
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, m_totals,
            [this](int column, int, int width) { m_totals->setColumnWidth(column, width); });
    // Horizontal scrolling of the list scrolls the totals line to the same position.
    connect(m_table->horizontalScrollBar(), &QScrollBar::valueChanged, m_totals->horizontalScrollBar(),
            &QScrollBar::setValue);
}

void ClientsWindow::showTotals()
{
    // Sums only the rows that pass the filter and search, not every row read.
    const QList<const ClientRow*> rows = m_shown->shownRows();
    const ClientList::Totals sums = ClientList::totals(rows);
    const ClientRow amounts = sums.asRow();
    auto* model = static_cast<QStandardItemModel*>(m_totals->model());
    for (int i = 0; i < ClientList::ColumnCount; ++i) {
        const auto column = Column(i);
        QString text;
        // The Name column carries the totals' label. The amount columns are RemainingCost through
        // Overpayment, which depends on the Column enum's order, plus LastYearTax. Every other
        // cell stays empty.
        if (column == Column::Name)
            text = sums.label();
        else if ((column >= Column::RemainingCost && column <= Column::Overpayment) || column == Column::LastYearTax)
            text = ClientList::cellText(amounts, column);
        auto* item = new QStandardItem(text);
        item->setTextAlignment(Qt::AlignVCenter |
                               (ClientTableModel::rightAligned(column) ? Qt::AlignRight : Qt::AlignLeft));
        // Replaces the previous call's item in that cell.
        model->setItem(0, i, item);
        // A column widens for its sum, which outgrows the amounts above it.
        const int needed = m_totals->fontMetrics().horizontalAdvance(text) + 12;
        // Widths only grow: a sum needing 92 pixels widens a 70-pixel column to 92 but leaves a
        // 120-pixel one alone. The widened list column resizes the totals column through
        // sectionResized.
        if (m_table->columnWidth(i) < needed)
            m_table->setColumnWidth(i, needed);
    }
}

void ClientsWindow::showEvent(QShowEvent* event)
{
    // Only the first show sizes, centres and starts listing; later shows keep the rows already
    // read.
    if (!m_placed) {
        m_placed = true;
        resize(1100, 560);
        if (parentWidget())
            placeCentredOn(this, parentWidget());
        startListing();
    }
    QWidget::showEvent(event);
}

void ClientsWindow::closeEvent(QCloseEvent* event)
{
    // The rows read so far stay; F5 lists the folder again.
    m_run->cancel();
    QWidget::closeEvent(event);
}

bool ClientsWindow::listing() const
{
    return m_run->running();
}

void ClientsWindow::listFolder(const QString& folder)
{
    // The label shows the folder with the platform's separators.
    m_folder = folder;
    m_folderLabel->setText(QDir::toNativeSeparators(folder));
    startListing();
}

void ClientsWindow::refresh()
{
    startListing();
}

void ClientsWindow::chooseFolder()
{
    // A cancelled folder dialog leaves the folder and the rows as they are.
    if (const std::optional<QString> chosen = m_ui.chooseFolder(QStringLiteral("Clients in Folder"), m_folder))
        listFolder(*chosen);
}

void ClientsWindow::startListing()
{
    // Resetting the model also empties the totals before the new run's rows arrive.
    m_rows->clear();
    m_progress->setText(QStringLiteral("Looking for client files..."));
    m_cancel->show();
    m_run->start({m_folder});
}

void ClientsWindow::rowsRead(const QList<ClientRow>& rows)
{
    m_rows->append(rows);
    // Column widths are fitted once, from the first batch of rows; later batches keep those
    // widths.
    if (!m_columnsFitted)
        fitColumns();
}

void ClientsWindow::fitColumns()
{
    m_columnsFitted = true;
    m_table->resizeColumnsToContents();
    // A long name or problem leaves room for the other columns; each sum
    // keeps its room.
    for (const Column column : {Column::Name, Column::File, Column::OpenBy, Column::State})
        m_table->setColumnWidth(int(column), std::min(m_table->columnWidth(int(column)), 260));
    // The fit to contents can narrow a column below its sum, so the totals widen it again.
    showTotals();
}

void ClientsWindow::showProgress(int done, int total)
{
    // For example "Reading client files: 12 of 40".
    m_progress->setText(QStringLiteral("Reading client files: %1 of %2").arg(done).arg(total));
}

void ClientsWindow::listingFinished(bool cancelled)
{
    m_cancel->hide();
    // Unreadable files are counted among all rows read, shown or not: "40 clients, 2 unreadable".
    int unreadable = 0;
    for (int i = 0; i < m_rows->rowCount(); ++i)
        unreadable += m_rows->clientRow(i).state == ClientRow::State::Unreadable ? 1 : 0;
    const QString listed = QStringLiteral("%1, %2 unreadable").arg(clientCount(m_rows->rowCount())).arg(unreadable);
    const QString said = cancelled ? QStringLiteral("Listing cancelled: ") + listed : listed;
    // An index problem of the run is added after ". ".
    m_progress->setText(m_run->indexProblem().isEmpty() ? said : said + QStringLiteral(". ") + m_run->indexProblem());
}

void ClientsWindow::openSelected()
{
    // Does nothing when no row is current.
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    const QString path = m_shown->clientRow(current).path;
    // When the file is not opened, nothing else happens.
    if (!m_files.OpenFile(path))
        return;
    // The row now shows who has the file open.
    refreshRow(path);
    // Brings the main window forward, where the opened return is.
    if (QWidget* main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}

void ClientsWindow::refreshRow(const QString& path)
{
    // A path with no row is read only when it lies in the listed folder or below. The trailing "/"
    // keeps "/data/clients2/a" out when the folder is "/data/clients". A path that already has a
    // row is always re-read.
    const QString inFolder = QDir::cleanPath(m_folder) + QLatin1Char('/');
    if (m_rows->rowOf(path) < 0 && !path.startsWith(inFolder))
        return;
    // Re-reads the file and replaces its row, or appends the row when the list has none.
    m_rows->replace(ClientList::readRow(path, m_clock.today()));
}

void ClientsWindow::exportShown()
{
    // The shown rows in display order, so the CSV follows the current filter, search and sort.
    const QList<const ClientRow*> rows = m_shown->shownRows();
    if (rows.isEmpty()) {
        m_ui.tell(QStringLiteral("No client is shown: nothing was exported."), ExportTitle);
        return;
    }
    Interaction::FileRequest request;
    request.caption = ExportTitle;
    request.filters = {QStringLiteral("CSV Files (*.csv)")};
    request.defaultSuffix = QStringLiteral("csv");
    request.directory = m_folder;
    request.proposedName = QDir(m_folder).filePath(QStringLiteral("Clients.csv"));
    const std::optional<QString> path = m_ui.chooseSaveFile(request);
    // A cancelled or empty choice ends the export without a message.
    if (!path || path->isEmpty())
        return;
    std::optional<QString> error;
    {
        // The busy pointer lasts only for writing, not for the messages after it.
        const BusyPointer busy(m_ui);
        error = writeExportFile(*path, ClientList::csv(rows));
    }
    if (error) {
        m_ui.tell(QStringLiteral("The clients were not exported: %1").arg(*error), ExportTitle,
                  Interaction::Icon::Critical);
        return;
    }
    m_ui.tell(
        QStringLiteral("%1 written to %2.")
            .arg(rows.size() == 1 ? QStringLiteral("1 client was") : QStringLiteral("%1 clients were").arg(rows.size()),
                 QDir::toNativeSeparators(*path)),
        ExportTitle, Interaction::Icon::Information);
}

void ClientsWindow::printShown()
{
    const QList<const ClientRow*> rows = m_shown->shownRows();
    if (rows.isEmpty()) {
        m_ui.tell(QStringLiteral("No client is shown: nothing was printed."), PrintTitle);
        return;
    }
    // The print command's printer, shared with its other printing.
    QPrinter& printer = m_print.printer();
    // With no printer to print on yet, Print Setup offers to choose one.
    if (PrinterSurface::unusable(printer) && !setUpPrinter(printer, this))
        return;
    // Checked again, since Print Setup can leave the printer unusable; the reason is then told.
    if (const std::optional<QString> problem = PrinterSurface::unusable(printer)) {
        m_ui.tell(*problem + QStringLiteral("\n\nNothing was printed."), QStringLiteral("Print Error"),
                  Interaction::Icon::Critical);
        return;
    }
    // Proposes Clients.pdf in the listed folder. A false result ends the print with no message.
    if (!choosePdfFile(printer, QDir(m_folder).filePath(QStringLiteral("Clients.pdf")), m_ui))
        return;
    // The company name heads the list, or the preparer's name when the company is blank.
    QString practice = m_profile.value(PreparerProfile::Company);
    if (practice.trimmed().isEmpty())
        practice = m_profile.value(PreparerProfile::Name);
    bool printed = false;
    {
        const BusyPointer busy(m_ui);
        // The list is laid out in landscape.
        PrinterSurface surface(printer, QPageLayout::Landscape);
        // printPage runs the printing and reports its failure under this message. tellPdfWritten
        // runs only when printPage returns true.
        printed = printPage(m_ui, QStringLiteral("The list of clients was not printed."), [&] {
            ClientListReport::print(surface, rows, practice, m_clock.today());
            surface.endDocument();
        });
    }
    if (printed)
        tellPdfWritten(printer, m_ui);
}
