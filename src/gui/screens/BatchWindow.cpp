/*
 * Runs the batch window in print or import mode. The user picks a folder, lists its files by
 * semicolon-separated name patterns, or searches the folder's subtree, and then prints or imports
 * the selected files. Clicking a file loads it into the program's return to show its client
 * details. The return is marked as batch-running from construction until endBatch, which also
 * clears the return and emits batchEnded. The flags m_searching, m_searched and m_ending decide
 * what the Search/Reset and Exit/Cancel buttons and closing do.
 */
#include "gui/screens/BatchWindow.h"

#include "document/BatchRun.h"
#include "document/BatchSearch.h"
#include "document/ClientFiles.h"
#include "document/RecentFiles.h"
#include "gui/screens/BatchMessagesWindow.h"
#include "gui/screens/BatchProgressWindow.h"
#include "gui/screens/DestinationDialog.h"
#include "gui/screens/FilePrintCommand.h"
#include "gui/screens/PrinterSurface.h"
#include "gui/widgets/FolderBrowser.h"
#include "io/DefaultFolders.h"
#include "model/ClientReturn.h"
#include "model/Interaction.h"
#include "model/Paths.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>

namespace {

// Adds '/' to the end unless the folder is empty or already ends in '/'. For example, "C:/out"
// becomes "C:/out/", and "" stays "".
QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// The label's mnemonic moves the focus to the buddy widget.
QLabel* buddyLabel(const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption);
    label->setBuddy(buddy);
    return label;
}

} // namespace

BatchWindow::BatchWindow(Mode mode, ClientReturn& clientReturn, ClientFiles& files, Interaction& ui,
                         FilePrintCommand& print, const DefaultFolders& folders, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mode(mode), m_return(clientReturn), m_files(files), m_ui(ui), m_print(print),
      m_pattern(new QLineEdit), m_types(new QComboBox), m_fileList(new QListWidget), m_currentLabel(new QLabel),
      m_browser(new FolderBrowser), m_panels(new QStackedWidget), m_count(new QLabel(QStringLiteral("0"))),
      m_found(new QListWidget), m_information(new QGroupBox(QStringLiteral("Client"))), m_informationLines(new QLabel),
      m_instructions(new QPlainTextEdit), m_search(new QPushButton(QStringLiteral("&Search"))),
      m_selectAll(new QPushButton(QStringLiteral("Select All"))),
      m_run(new QPushButton(mode == Mode::Print ? QStringLiteral("&Print") : QStringLiteral("Import"))),
      m_exit(new QPushButton(QStringLiteral("E&xit")))
{
    setObjectName(QStringLiteral("WinSeek"));
    setWindowTitle(QStringLiteral("Batch Processing"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Cleared again only by endBatch.
    m_return.setBatchRunning(true);
    // The import button reaches the destination dialog through this stored function rather than by
    // calling chooseDestination directly.
    m_chooseDestination = [this] { chooseDestination(); };

    m_pattern->setObjectName(QStringLiteral("txtSearchSpec"));
    // The starting pattern, file types and instructions all come from BatchMode for the window's
    // mode.
    m_pattern->setText(BatchMode::clientFilePattern(mode));
    m_types->setObjectName(QStringLiteral("cboFileType"));
    m_types->addItems(BatchMode::fileTypes(mode));
    m_fileList->setObjectName(QStringLiteral("filList"));
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_currentLabel->setObjectName(QStringLiteral("lblCurrentFolder"));
    m_currentLabel->setWordWrap(true);
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_found->setObjectName(QStringLiteral("lstFoundFiles"));
    m_found->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_information->setObjectName(QStringLiteral("fraInformation"));
    m_informationLines->setObjectName(QStringLiteral("lblInformation"));
    m_informationLines->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_instructions->setObjectName(QStringLiteral("txtInstructions"));
    m_instructions->setReadOnly(true);
    m_instructions->setPlainText(BatchMode::instructions(mode));
    m_search->setObjectName(QStringLiteral("cmdSearch"));
    m_search->setDefault(true);
    m_selectAll->setObjectName(QStringLiteral("cmdSelectAll"));
    m_run->setObjectName(mode == Mode::Print ? QStringLiteral("cmdPrint") : QStringLiteral("cmdImport"));
    m_exit->setObjectName(QStringLiteral("cmdExit"));

    // Left: name pattern, file list and type box. Middle: the folder panel,
    // or the results after a search. Right: the buttons.
    auto* left = new QVBoxLayout;
    left->addWidget(buddyLabel(QStringLiteral("File &Name:"), m_pattern));
    left->addWidget(m_pattern);
    left->addWidget(m_fileList, 1);
    left->addWidget(buddyLabel(QStringLiteral("List Files of &Type"), m_types));
    left->addWidget(m_types);

    auto* folderPanel = new QWidget;
    auto* folderLayout = new QVBoxLayout(folderPanel);
    folderLayout->setContentsMargins(0, 0, 0, 0);
    folderLayout->addWidget(m_browser->foldersLabel());
    folderLayout->addWidget(m_currentLabel);
    folderLayout->addWidget(m_browser, 1);
    auto* resultsPanel = new QWidget;
    auto* resultsLayout = new QVBoxLayout(resultsPanel);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(buddyLabel(QStringLiteral("&Files Found:"), m_found));
    countRow->addWidget(m_count);
    countRow->addStretch();
    resultsLayout->addLayout(countRow);
    resultsLayout->addWidget(m_found, 1);
    m_panels->addWidget(folderPanel);
    m_panels->addWidget(resultsPanel);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_search, m_selectAll, m_run, m_exit})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* informationLayout = new QVBoxLayout(m_information);
    informationLayout->addWidget(m_informationLines);
    // The client details stay hidden until a file has been clicked and loaded.
    m_information->hide();

    auto* grid = new QGridLayout(this);
    grid->addLayout(left, 0, 0);
    grid->addWidget(m_panels, 0, 1);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(m_information, 1, 0, 1, 3);
    grid->addWidget(m_instructions, 2, 0, 1, 3);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(2, 2);
    resize(760, 600);

    // Each edit to the pattern lists the current folder again.
    connect(m_pattern, &QLineEdit::textChanged, this, &BatchWindow::refreshFileList);
    // A type whose pattern is empty leaves the pattern box as it is.
    connect(m_types, &QComboBox::activated, this, [this](int entry) {
        const QString pattern = BatchMode::patternOfType(m_mode, entry);
        if (!pattern.isEmpty())
            m_pattern->setText(pattern);
    });
    connect(m_browser, &FolderBrowser::folderOpened, this, &BatchWindow::openFolder);
    // Leaving the folder tree makes the highlighted folder the current one.
    m_browser->tree()->installEventFilter(this);
    connect(m_fileList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { clickFile(m_fileList->row(item), false); });
    connect(m_found, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { clickFile(m_found->row(item), true); });
    connect(m_search, &QPushButton::clicked, this, &BatchWindow::searchOrReset);
    connect(m_selectAll, &QPushButton::clicked, this, &BatchWindow::selectAll);
    // One button serves both modes. Its slot is chosen once, here.
    connect(m_run, &QPushButton::clicked, this,
            m_mode == Mode::Print ? &BatchWindow::printSelected : &BatchWindow::importSelected);
    connect(m_exit, &QPushButton::clicked, this, &BatchWindow::exitOrCancel);

    // The first folder comes from BatchMode, based on the mode, the default folders and the newest
    // recent file.
    openFolder(BatchMode::startFolder(mode, folders, m_files.recentFiles().newest()));
}

BatchWindow::~BatchWindow() = default;

bool BatchWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The highlighted folder is opened only when it differs from the current one, so moving focus
    // in and out of the tree does not list the same folder again.
    if (watched == m_browser->tree() && event->type() == QEvent::FocusOut &&
        m_browser->highlightedFolder() != m_current)
        openFolder(m_browser->highlightedFolder());
    return QWidget::eventFilter(watched, event);
}

void BatchWindow::openFolder(const QString& folder)
{
    // Falls back to the documents folder. If neither can be shown, the current folder, its label
    // and the file list all stay as they were.
    if (!m_browser->showFolder(folder) && !m_browser->showFolder(Paths::documentsFolder()))
        return;
    m_current = m_browser->highlightedFolder();
    m_currentLabel->setText(m_current);
    refreshFileList();
}

void BatchWindow::refreshFileList()
{
    m_fileList->clear();
    // "*.a;*.b" gives two patterns, and an empty box lists every file. Files are sorted by name,
    // ignoring case, and system files are included.
    const QStringList patterns = m_pattern->text().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    m_fileList->addItems(QDir(m_current).entryList(patterns.isEmpty() ? QStringList{QStringLiteral("*")} : patterns,
                                                   QDir::Files | QDir::System, QDir::Name | QDir::IgnoreCase));
}

QStringList BatchWindow::listedFiles() const
{
    QStringList names;
    for (int i = 0; i < m_fileList->count(); ++i)
        names.append(m_fileList->item(i)->text());
    return names;
}

QStringList BatchWindow::foundFiles() const
{
    QStringList paths;
    for (int i = 0; i < m_found->count(); ++i)
        paths.append(m_found->item(i)->text());
    return paths;
}

QStringList BatchWindow::selectedPaths() const
{
    QStringList paths;
    // After a search, the found list holds full paths. Before one, the list holds names, which are
    // joined to the current folder.
    const QListWidget* list = m_searched ? m_found : m_fileList;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            paths.append(m_searched ? list->item(i)->text() : m_current + list->item(i)->text());
    }
    return paths;
}

void BatchWindow::searchOrReset()
{
    // The search processes events while it runs, so a second press could start another search
    // inside the first. Such a press is ignored.
    if (m_searching)
        return;
    if (m_searched)
        reset();
    else
        search();
}

void BatchWindow::search()
{
    // A folder highlighted but not opened is opened first; the next press
    // searches it.
    const QString highlighted = m_browser->highlightedFolder();
    if (highlighted != m_current) {
        openFolder(highlighted);
        return;
    }
    // During the search the results panel shows, Exit becomes Cancel and the other buttons are
    // disabled, so only Cancel can act.
    m_panels->setCurrentIndex(1);
    m_exit->setText(QStringLiteral("Cancel"));
    for (QPushButton* button : {m_search, m_selectAll, m_run})
        button->setEnabled(false);
    refreshFileList();
    m_searching = true;
    m_cancelSearch = false;
    // m_searchStart keeps the folder this search started from.
    m_searchStart = m_current;
    BatchSearch::Outcome outcome;
    {
        const BusyPointer busy(m_ui);
        // The callback keeps the window responsive and stops the search once Exit, now Cancel, or
        // closing the window has set the cancel flag.
        outcome = BatchSearch::run(m_current, m_pattern->text(), [this] {
            m_ui.processEvents();
            return !m_cancelSearch;
        });
    }
    m_searching = false;
    // The results are shown, and m_searched is set, whatever way the search ended, so a cancelled
    // search still lists its files so far.
    m_found->clear();
    m_found->addItems(outcome.paths);
    m_count->setText(QString::number(outcome.paths.size()));
    m_searched = true;
    // A failed search is told and ends; what was found stays.
    switch (outcome.end) {
    case BatchSearch::End::ListFull:
        m_ui.tell(BatchSearch::listFullText(), QStringLiteral("Batch Processing"), Interaction::Icon::Exclamation);
        break;
    case BatchSearch::End::Failed:
        m_ui.tell(QStringLiteral("The folder ") + m_current +
                      QStringLiteral(" could not be searched: it cannot be read."),
                  QStringLiteral("Batch Processing"), Interaction::Icon::Exclamation);
        break;
    case BatchSearch::End::Finished:
    case BatchSearch::End::Cancelled: break;
    }
    // Folders that could not be read are reported with their count and the first one only.
    if (!outcome.unreadableFolders.isEmpty())
        m_ui.tell(QStringLiteral("%1 folders could not be read and were passed over, the first being:\n%2")
                      .arg(outcome.unreadableFolders.size())
                      .arg(outcome.unreadableFolders.constFirst()),
                  QStringLiteral("Batch Processing"), Interaction::Icon::Information);
    for (QPushButton* button : {m_search, m_selectAll, m_run})
        button->setEnabled(true);
    // Search now reads Reset, and the next press comes to reset() through searchOrReset.
    m_search->setText(QStringLiteral("&Reset"));
    m_search->setFocus();
    m_exit->setText(QStringLiteral("E&xit"));
}

void BatchWindow::reset()
{
    m_found->clear();
    m_count->setText(QStringLiteral("0"));
    m_panels->setCurrentIndex(0);
    m_information->hide();
    m_searched = false;
    m_search->setText(QStringLiteral("&Search"));
    m_exit->setText(QStringLiteral("E&xit"));
    // Reopening the current folder lists its files again with the present pattern.
    openFolder(m_current);
    m_pattern->setFocus();
}

// Selects every entry in whichever list is showing: the search results after a search, the
// folder's files before one.
void BatchWindow::selectAll()
{
    (m_searched ? m_found : m_fileList)->selectAll();
}

void BatchWindow::clickFile(int row, bool searchResult)
{
    // Clicking loads the file into the program's return. A file that fails to load hides the
    // details rather than leaving the previous client's details shown.
    const QListWidget* list = searchResult ? m_found : m_fileList;
    if (row < 0 || row >= list->count())
        return;
    const QString path = searchResult ? list->item(row)->text() : m_current + list->item(row)->text();
    if (m_files.OpenClientFile(path))
        showInformation(BatchMode::clientLines(m_return.fields(), searchResult));
    else
        m_information->hide();
    // Loading the file may bring the main window forward, so this window is raised again.
    raise();
    activateWindow();
}

void BatchWindow::showInformation(const QStringList& lines)
{
    m_informationLines->setText(lines.join(QLatin1Char('\n')));
    m_information->show();
}

void BatchWindow::exitOrCancel()
{
    // While searching, Exit only requests the stop. The search's own code then restores the
    // buttons.
    if (m_searching) {
        m_cancelSearch = true;
        return;
    }
    close();
}

void BatchWindow::closeEvent(QCloseEvent* event)
{
    // A search running is stopped, not the window closed under it.
    if (m_searching) {
        m_cancelSearch = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // importInto sets m_ending and calls endBatch itself, so this check keeps endBatch from
    // running twice.
    if (!m_ending)
        endBatch();
}

void BatchWindow::endBatch()
{
    m_ending = true;
    m_return.setBatchRunning(false);
    // The batch leaves the program with a new, empty return, whatever file was last clicked.
    m_return.MakeNew(m_ui);
    Q_EMIT batchEnded();
}

bool BatchWindow::checkSelection(const QStringList& paths)
{
    if (!paths.isEmpty())
        return true;
    m_ui.tell(QStringLiteral("No files are selected. Click the files to process, or press Select All."),
              QStringLiteral("Batch Processing"), Interaction::Icon::Information);
    return false;
}

void BatchWindow::printSelected()
{
    const QStringList paths = selectedPaths();
    if (!checkSelection(paths))
        return;
    hide();
    // The window is hidden while the print runs and is shown again afterward, whether or not the
    // print ran.
    const std::optional<BatchRun::Summary> printed = m_print.openBatch(paths, letterFolder());
    show();
    raise();
    activateWindow();
    // No summary means the print did not take place, and no message is shown.
    if (!printed)
        return;
    // For example: "3 of 5 returns printed to <printer>: 12 pages."
    QString summary = QStringLiteral("%1 of %2 returns printed to %3: %4 pages.")
                          .arg(printed->done)
                          .arg(paths.size())
                          .arg(PrinterSurface::printerDescription(m_print.printer()))
                          .arg(printed->pages);
    if (printed->failed > 0)
        summary += QStringLiteral("\n%1 could not be read or printed whole.").arg(printed->failed);
    if (printed->cancelled)
        summary += QStringLiteral("\nThe print was cancelled; the returns printed before are in the document.");
    showSummary(summary, printed->messages);
}

void BatchWindow::importSelected()
{
    if (!checkSelection(selectedPaths()))
        return;
    hide();
    m_chooseDestination();
}

void BatchWindow::chooseDestination()
{
    // The dialog calls importInto with the chosen folder. Only if the dialog ends without
    // acceptance is the batch window shown again.
    DestinationDialog dialog(
        Paths::documentsFolder(), m_ui, [this](const QString& folder) { return importInto(folder); }, parentWidget());
    if (dialog.exec() != QDialog::Accepted) {
        show();
        raise();
        activateWindow();
    }
}

bool BatchWindow::importInto(const QString& folder)
{
    const QFileInfo destination(folder);
    // Only an existing folder that can be written to is accepted. Otherwise the user is told, and
    // false is returned to the dialog.
    if (!destination.isDir() || !destination.isWritable()) {
        m_ui.tell(QStringLiteral("The folder ") + folder +
                      QStringLiteral(" cannot take the imported files: it does not exist or may not be written "
                                     "to.\n\nPlease select another folder."),
                  QStringLiteral("Browse for Destination Directory"), Interaction::Icon::Exclamation);
        return false;
    }
    const QStringList sources = selectedPaths();
    BatchRun run(m_ui);
    run.setLetterFolder(letterFolder());
    // The import runs inside the progress window's event loop, and this call returns only when the
    // run has finished or been cancelled.
    const BatchRun::Summary totals =
        BatchProgressWindow::run(run, QStringLiteral("Importing Clients"), parentWidget(),
                                 [&](BatchRun& started) { started.startImport(sources, withSlash(folder)); });
    QString summary =
        QStringLiteral("%1 of %2 files imported into %3.").arg(totals.done).arg(sources.size()).arg(withSlash(folder));
    if (totals.failed > 0)
        summary += QStringLiteral("\n%1 could not be read or written.").arg(totals.failed);
    if (totals.skipped > 0)
        summary += totals.skipped == 1
                       ? QStringLiteral("\n1 was left as it was: the file existed.")
                       : QStringLiteral("\n%1 were left as they were: the files existed.").arg(totals.skipped);
    if (totals.cancelled)
        summary += QStringLiteral("\nThe import was cancelled; the files imported before stay.");
    // Set before closing, so closeEvent does not end the batch as well. endBatch is then called
    // directly.
    m_ending = true;
    // With delete-on-close, the window is deleted later rather than at once, so the calls that
    // follow still run on a live object.
    close();
    endBatch();
    showSummary(summary, totals.messages);
    return true;
}

QString BatchWindow::letterFolder() const
{
    // The worker's returns take the default letters where the return on
    // screen does.
    return m_return.loadsLetterTemplates() ? Paths::programFolder() : QString();
}

void BatchWindow::showSummary(const QString& summary, const QList<BatchRun::Message>& messages)
{
    // With no messages, the summary is shown in a plain message box and no list window is made.
    if (messages.isEmpty()) {
        m_ui.tell(summary, QStringLiteral("Batch Processing"), Interaction::Icon::Information);
        return;
    }
    // The list outlives this window: it opens its files with the program's
    // file operations.
    ClientFiles& files = m_files;
    // The list's parent is this window's parent, so the list is not deleted along with this
    // window.
    auto* list = new BatchMessagesWindow(
        summary + QStringLiteral("\n\nThese files gave messages; open one to look at it:"), messages,
        [&files](const QString& path) { files.OpenClientFile(path); }, parentWidget());
    list->show();
    list->raise();
    list->activateWindow();
}
