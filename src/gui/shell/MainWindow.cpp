/*
 * Builds the main window of a return: menus, a toolbar with the time and billing clock, and five
 * tabs whose placeholder widgets loadScreen replaces with the real screens. Most commands first
 * commit the grid edit in focus, then hand the work to the file, print, tool, review, penalties,
 * batch or clients objects. The return's signals keep the title, tab captions and clock texts
 * current, and goTo carries a review place to its tab, control and cell. Exit from the menu and
 * from closing the window both run runExitProcedure, and m_exitInProgress keeps the two from
 * asking twice.
 */
#include "gui/shell/MainWindow.h"

#include "document/ClientFiles.h"
#include "document/FileCommands.h"
#include "document/LetterPrinting.h"
#include "document/RecentFiles.h"
#include "engine/TaxEngine.h"
#include "gui/screens/BatchWindow.h"
#include "gui/screens/ClientsWindow.h"
#include "gui/screens/DefaultDirectoriesDialog.h"
#include "gui/screens/ExtensionScreen.h"
#include "gui/screens/FilePrintCommand.h"
#include "gui/screens/LetterEditor.h"
#include "gui/screens/LocationWindow.h"
#include "gui/screens/NotesScreen.h"
#include "gui/screens/Page1Screen.h"
#include "gui/screens/Page2Screen.h"
#include "gui/screens/PasteProblemsWindow.h"
#include "gui/screens/PenaltiesWindow.h"
#include "gui/screens/PreparerDialog.h"
#include "gui/screens/ReviewWindow.h"
#include "gui/screens/ScheduleFileCommands.h"
#include "gui/screens/SchedulesScreen.h"
#include "gui/screens/ToolCommands.h"
#include "gui/shell/TimeBillingClock.h"
#include "gui/widgets/SheetView.h"
#include "gui/widgets/ToolbarIcons.h"
#include "gui/widgets/WindowPlacement.h"
#include "io/DefaultFolders.h"
#include "model/ClientReturn.h"
#include "model/Clock.h"
#include "model/ComputationGrid.h"
#include "model/Edition.h"
#include "model/Interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>

namespace {

// The entry at each index belongs to the Tab of the same value: captions and print tags are read
// as Tabs[tab].
struct TabInfo {
    const char* caption;
    const char* screenName;
    const char* tag; // what "Print Current Page" prints
};

constexpr TabInfo Tabs[] = {
    {"Page 1", "frmPage1", "page1"},
    {"Page 2", "frmPage2", "page2"},
    {"Schedules", "frmSchedules", "schedules"},
    {"Preparation Notes", "frmNoteGeneral", "general notes"},
    {"Extensions", "frmExtension", "extension"},
};

// The object name lets command() find the action; an empty shortcut leaves it without one.
QAction* addCommand(QMenu* menu, const char* caption, const char* name, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

} // namespace

MainWindow::MainWindow(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
                       PreparerProfile& profile, const Clock& clock, QWidget* parent)
    : QMainWindow(parent), m_return(clientReturn), m_ui(ui), m_settings(settings), m_folders(folders),
      m_files(std::make_unique<FileCommands>(clientReturn, ui, settings, folders)), m_profile(profile),
      m_engine(std::make_unique<TaxEngine>(clientReturn.fields(), ui)),
      m_print(std::make_unique<FilePrintCommand>(clientReturn, ui, this, clientLetterPrinter(profile, clock))),
      m_scheduleFiles(std::make_unique<ScheduleFileCommands>(clientReturn, ui,
                                                             [this] {
                                                                 // Schedule files start in the open return's folder,
                                                                 // or in this year's folder for a return not saved
                                                                 // yet.
                                                                 const QString path = m_return.filePath();
                                                                 return path.isEmpty() ? m_folders.thisYear
                                                                                       : QFileInfo(path).path();
                                                             })),
      m_time(clock), m_clock(new TimeBillingClock(clientReturn, profile, clock, this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(m_return.title());
    connect(&m_return, &ClientReturn::titleChanged, this, &QWidget::setWindowTitle);
    // A reset return puts the tab captions, the current tab and the clock texts back.
    connect(&m_return, &ClientReturn::resetDone, this, &MainWindow::resetScreens);
    connect(&m_return, &ClientReturn::fieldsReplaced, this, &MainWindow::showClockTexts);
    m_directories = new DefaultDirectoriesDialog(m_folders, m_settings, m_ui, this);
    // Made before buildMenus, which connects the Help commands to it.
    m_tools = new ToolCommands(m_ui, m_settings, m_folders, this);
    m_preparer = new PreparerDialog(m_profile, m_settings, m_ui, this);
    m_review = new ReviewWindow(m_return, m_time, m_folders, this);
    connect(m_review, &ReviewWindow::goToRequested, this, &MainWindow::goTo);
    m_penalties = new PenaltiesWindow(m_return, *m_engine, m_time, this);
    connect(m_penalties, &PenaltiesWindow::linesFilled, this, [this] {
        if (m_page2)
            m_page2->reload();
        ReturnReview::Place line12;
        line12.screen = ReturnReview::Screen::Page2;
        line12.control = QStringLiteral("grdComputationOfPPT");
        line12.row = ComputationRow::Line12;
        line12.column = ComputationColumn::B;
        goTo(line12);
    });
    // The print command gets a way to open the review and a count of the errors the review finds
    // in the return as of today.
    m_print->setReview(
        {[this] { showReview(); },
         [this] { return ReturnReview::errorCount(ReturnReview::review(m_return.fields(), m_time.today())); }});
    buildMenus();
    buildToolbar();
    buildTabs();
    connect(m_files.get(), &FileCommands::recentFilesChanged, this, &MainWindow::refreshRecentEntries);
    connect(m_files.get(), &FileCommands::schedulesCaptionChanged, this,
            [this](const QString& caption) { m_tabs->setTabText(SchedulesTab, caption); });
    // Runs after buildMenus, which made the entries it fills.
    refreshRecentEntries();

    // Remembers the last widget of this window that held focus, leaving out the menu bar, so edit
    // commands chosen from a menu opened from the keyboard still reach that field.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now) && !qobject_cast<QMenuBar*>(now))
            m_lastField = now;
    });
    // As an application filter it sees the focus events of every widget, which eventFilter needs.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // The focus leaves the screens while the engine they report to still
    // exists: a grid stores an edit still open when the focus leaves it.
    hide();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A menu opened from the keyboard (Alt+E) takes the focus into the menu
    // bar. That is not leaving the field: it keeps its selection, its
    // highlight and its unchecked date, as when a menu opens by the mouse.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
        // Only widgets of this window are handled; a FocusOut with PopupFocusReason is sent in
        // place of the original, and true drops the original.
        auto* field = qobject_cast<QWidget*>(watched);
        if (field && field->window() == this) {
            QFocusEvent popupOpened(QEvent::FocusOut, Qt::PopupFocusReason);
            QCoreApplication::sendEvent(field, &popupOpened);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::buildMenus()
{
    buildFileMenu();
    buildEditMenu();
    buildReturnMenu();

    QMenu* preferences = menuBar()->addMenu(QStringLiteral("&Preferences"));
    preferences->setObjectName(QStringLiteral("mnuPreferences"));
    // Centred only when not already open, so an open dialog keeps its place.
    connect(addCommand(preferences, "&Preparer's Information...", "mnuPrepareInfo"), &QAction::triggered, this, [this] {
        if (!m_preparer->isVisible())
            placeCentredOn(m_preparer, this);
        m_preparer->open();
    });
    connect(addCommand(preferences, "Default Direc&tories...", "mnuDefaultDirectories"), &QAction::triggered, this,
            [this] {
                m_directories->showFolders();
                m_directories->show();
                m_directories->raise();
                m_directories->activateWindow();
            });

    QMenu* letters = menuBar()->addMenu(QStringLiteral("&Letters"));
    letters->setObjectName(QStringLiteral("mnuLetters"));
    for (const auto& [caption, name, kind] : {std::tuple{"Preparer...", "mnuPreparerLetter", LetterKind::Preparer},
                                              std::tuple{"Billing...", "mnuBillingLetter", LetterKind::Billing}}) {
        // Copied out of the structured binding, as a lambda cannot capture a structured binding
        // before C++20.
        const LetterKind shown = kind;
        connect(addCommand(letters, caption, name), &QAction::triggered, this, [this, shown] {
            // Nothing happens until m_letterEditor is set.
            if (m_letterEditor)
                m_letterEditor->showLetter(shown);
        });
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(addCommand(help, "&About", "mnuAbout"), &QAction::triggered, m_tools, &ToolCommands::showAbout);
    help->addSeparator();
    QMenu* web = help->addMenu(QStringLiteral("Brennick on the &Web"));
    web->setObjectName(QStringLiteral("mnuWeb"));
    connect(addCommand(web, "Brennick &Home Page", "mnuHomePage"), &QAction::triggered, m_tools,
            &ToolCommands::showHomePage);
    connect(addCommand(help, "Check for Updates", "mnuCheckForUpdates"), &QAction::triggered, m_tools,
            &ToolCommands::checkForUpdates);
    help->addSeparator();
    // The lambda calls showHelp with no topic and no dialog.
    connect(addCommand(help, "&Index", "mnuIndex"), &QAction::triggered, m_tools, [this] { m_tools->showHelp(); });
}

void MainWindow::buildFileMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(addCommand(file, "New", "mnuNew", QKeySequence(Qt::CTRL | Qt::Key_N)), &QAction::triggered, this,
            &MainWindow::newCommand);
    connect(addCommand(file, "&Open ...", "mnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this,
            &MainWindow::openCommand);
    connect(addCommand(file, "&Close", "mnuClose"), &QAction::triggered, this, &MainWindow::closeCommand);
    connect(addCommand(file, "C&lients...", "mnuClients", QKeySequence(Qt::CTRL | Qt::Key_L)), &QAction::triggered,
            this, &MainWindow::showClients);
    QMenu* import = file->addMenu(QStringLiteral("&Import Prior Year"));
    import->setObjectName(QStringLiteral("mnuImportPriorYear"));
    connect(addCommand(import, "Single Client", "mnuImportSingleClient"), &QAction::triggered, this,
            &MainWindow::importSingleClientCommand);
    connect(addCommand(import, "Multiple Clients", "mnuImportMultipleClients"), &QAction::triggered, this,
            [this] { batchCommand(BatchMode::Mode::Import); });
    connect(addCommand(file, "Import Schedule &Rows...", "mnuImportScheduleRows"), &QAction::triggered, this, [this] {
        SheetView::commitEditInFocus();
        m_tabs->setCurrentIndex(SchedulesTab);
        // The tab switch comes first, and rows are imported only once the schedules screen is
        // loaded.
        if (m_schedules)
            m_scheduleFiles->importRows(*m_schedules, this);
    });
    connect(addCommand(file, "&Export Schedules...", "mnuExportSchedules"), &QAction::triggered, this, [this] {
        SheetView::commitEditInFocus();
        m_scheduleFiles->exportSchedules();
    });
    connect(addCommand(file, "&Save", "mnuSave", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
            &MainWindow::saveCommand);
    connect(addCommand(file, "Save &As ...", "mnuSaveAs"), &QAction::triggered, this, &MainWindow::saveAsCommand);
    connect(addCommand(file, "&Print ...", "mnuPrint", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered, this,
            &MainWindow::printFileCommand);
    connect(addCommand(file, "&Batch Print ...", "mnuBatchPrint"), &QAction::triggered, this,
            [this] { batchCommand(BatchMode::Mode::Print); });
    connect(addCommand(file, "E&xit", "mnuExit"), &QAction::triggered, this, &MainWindow::exitCommand);

    m_recentSeparator = file->addSeparator();
    // Stays hidden until refreshRecentEntries finds something to show.
    m_recentSeparator->setVisible(false);
    for (int i = 0; i < RecentEntryCount; ++i) {
        QAction* entry = file->addAction(QString());
        entry->setObjectName(QStringLiteral("mnuRecentFile%1").arg(i + 1));
        entry->setVisible(false);
        // Entry i opens recent file number i + 1, counting from 1.
        connect(entry, &QAction::triggered, this, [this, i] { m_files->OpenRecent(i + 1); });
        m_recentEntries[static_cast<size_t>(i)] = entry;
    }
}

void MainWindow::buildEditMenu()
{
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // No shortcut is set on these four actions, so Ctrl+Z, X, C and V reach the focused field
    // itself; the caption only shows the keys.
    connect(addCommand(edit, "&Undo       Ctrl+Z", "mnuUndo"), &QAction::triggered, this, &MainWindow::undoCommand);
    connect(addCommand(edit, "Cu&t          Ctrl+X", "mnuCut"), &QAction::triggered, this, &MainWindow::cutCommand);
    connect(addCommand(edit, "&Copy       Ctrl+C", "mnuCopy"), &QAction::triggered, this, &MainWindow::copyCommand);
    connect(addCommand(edit, "&Paste      Ctrl+V", "mnuPaste"), &QAction::triggered, this, &MainWindow::pasteCommand);
    connect(addCommand(edit, "&Clear Time and Billing", "mnuClearElapsedTime"), &QAction::triggered, this,
            [this] { m_clock->clear(); });
}

void MainWindow::buildReturnMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Return"));
    menu->setObjectName(QStringLiteral("mnuReturn"));
    connect(addCommand(menu, "&Review...", "mnuReview", QKeySequence(Qt::CTRL | Qt::Key_R)), &QAction::triggered, this,
            &MainWindow::showReview);
    connect(addCommand(menu, "Penalties and &Interest...", "mnuPenalties"), &QAction::triggered, this,
            &MainWindow::showPenalties);
}

void MainWindow::buildToolbar()
{
    m_toolbar = ToolbarIcons::addCommandToolbar(*this);
    using ToolbarIcons::Picture;
    // Each button connects straight to its member command.
    const struct {
        Picture picture;
        const char* tip;
        const char* name;
        void (MainWindow::*command)();
    } buttons[] = {
        {Picture::New, "New", "tbNew", &MainWindow::newCommand},
        {Picture::Open, "Open", "tbOpen", &MainWindow::openCommand},
        {Picture::Save, "Save", "tbSave", &MainWindow::saveCommand},
        {Picture::Print, "Print", "tbPrint", &MainWindow::printFileCommand},
        {Picture::Cut, "Cut", "tbCut", &MainWindow::cutCommand},
        {Picture::Copy, "Copy", "tbCopy", &MainWindow::copyCommand},
        {Picture::Paste, "Paste", "tbPaste", &MainWindow::pasteCommand},
        {Picture::Undo, "Undo", "tbUndo", &MainWindow::undoCommand},
        {Picture::Calculator, "Calculator", "tbCalculator", &MainWindow::calculatorCommand},
        {Picture::Review, "Review", "tbReview", &MainWindow::showReview},
        {Picture::Clients, "Clients", "tbClients", &MainWindow::showClients},
    };
    for (const auto& button : buttons) {
        QAction* action = m_toolbar->addAction(ToolbarIcons::icon(button.picture), QString::fromLatin1(button.tip));
        action->setObjectName(QString::fromLatin1(button.name));
        action->setToolTip(QString::fromLatin1(button.tip));
        connect(action, &QAction::triggered, this, button.command);
    }

    auto* clock = new QWidget;
    auto* row = new QHBoxLayout(clock);
    row->setContentsMargins(12, 0, 6, 0);
    m_clockRunning = new QCheckBox;
    m_clockRunning->setObjectName(QStringLiteral("chkTime"));
    m_clockRunning->setToolTip(QStringLiteral("Start or stop the time and billing clock"));
    m_clockTime = new QLabel;
    m_clockTime->setObjectName(QStringLiteral("lblClockTime"));
    m_billings = new QLabel;
    m_billings->setObjectName(QStringLiteral("lblBillings"));
    row->addWidget(m_clockRunning);
    row->addWidget(new QLabel(QStringLiteral("Elapsed Time:")));
    row->addWidget(m_clockTime);
    row->addSpacing(10);
    row->addWidget(new QLabel(QStringLiteral("Billings:")));
    row->addWidget(m_billings);
    m_toolbar->addWidget(clock);
    // clicked, not toggled: setChecked in showClockTexts does not emit clicked, so showing the
    // clock's state does not set it again.
    connect(m_clockRunning, &QCheckBox::clicked, m_clock, &TimeBillingClock::setRunning);
    connect(m_clock, &TimeBillingClock::changed, this, &MainWindow::showClockTexts);
    // Fills the labels before the clock first reports a change.
    showClockTexts();
}

void MainWindow::buildTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // Placeholders hold the tab order, captions and object names until loadScreen puts the real
    // screens in.
    for (const TabInfo& tab : Tabs) {
        auto* screen = new QWidget;
        screen->setObjectName(QString::fromLatin1(tab.screenName));
        m_tabs->addTab(screen, QString::fromLatin1(tab.caption));
    }
    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::showTab);
    setCentralWidget(m_tabs);
}

QWidget* MainWindow::screen(Tab tab) const
{
    return m_tabs->widget(tab);
}

void MainWindow::setScreen(Tab tab, QWidget* screen)
{
    // Caption and current index are read before the tab is removed, since removing it loses both.
    const QString caption = m_tabs->tabText(tab);
    const bool shown = m_tabs->currentIndex() == tab;
    QWidget* old = m_tabs->widget(tab);
    // Blocked signals keep the remove and insert from running showTab, so page 2 is not refreshed
    // and tabShown is not sent during a swap.
    m_tabs->blockSignals(true);
    m_tabs->removeTab(tab);
    m_tabs->insertTab(tab, screen, caption);
    if (shown)
        m_tabs->setCurrentIndex(tab);
    m_tabs->blockSignals(false);
    // The old screen is deleted only once the new one has its place.
    delete old;
}

void MainWindow::loadScreen(Tab tab)
{
    switch (tab) {
    case Page1Tab:
        m_page1 = new Page1Screen(m_return);
        // Leaving page 1's last field carries the focus to page 2's first field.
        connect(m_page1, &Page1Screen::leftLastField, this, [this] {
            m_tabs->setCurrentIndex(Page2Tab);
            if (m_page2)
                m_page2->focusFirstField();
        });
        setScreen(Page1Tab, m_page1);
        break;
    case NotesTab:
        m_notes = new NotesScreen(m_return, m_time, m_ui);
        setScreen(NotesTab, m_notes);
        break;
    case Page2Tab:
        m_page2 = new Page2Screen(m_return, *m_engine, m_profile, m_ui);
        // Leaving page 2's last field carries the focus into Schedule A.
        connect(m_page2, &Page2Screen::leftLastField, this, [this] {
            m_tabs->setCurrentIndex(SchedulesTab);
            if (m_schedules)
                m_schedules->focusScheduleA();
        });
        setScreen(Page2Tab, m_page2);
        break;
    case SchedulesTab:
        m_schedules = new SchedulesScreen(m_return, *m_engine, m_ui);
        m_schedules->pasteProblems()->setPlacement([this](QWidget* w) { placeBeside(w, this); });
        // Choosing a location renames the schedules tab and shows it.
        connect(m_schedules, &SchedulesScreen::locationChosen, this, [this](const QString& caption) {
            m_tabs->setTabText(SchedulesTab, caption);
            m_tabs->setCurrentIndex(SchedulesTab);
        });
        setScreen(SchedulesTab, m_schedules);
        break;
    case ExtensionsTab:
        m_extension = new ExtensionScreen(m_return, m_profile, m_ui);
        setScreen(ExtensionsTab, m_extension);
        break;
    }
}

void MainWindow::loadScreens()
{
    for (const Tab tab : {ExtensionsTab, SchedulesTab, NotesTab, Page2Tab, Page1Tab})
        loadScreen(tab);
}

void MainWindow::showPage1()
{
    m_tabs->setCurrentIndex(Page1Tab);
    if (m_page1)
        m_page1->focusFirstField();
}

QAction* MainWindow::command(const QString& name) const
{
    return findChild<QAction*>(name);
}

void MainWindow::showTab(int index)
{
    // Page 2 takes page 1's data each time it is shown, before tabShown goes out.
    if (index == Page2Tab && m_page2)
        m_page2->refreshFromPage1();
    Q_EMIT tabShown(static_cast<Tab>(index));
}

void MainWindow::refreshRecentEntries()
{
    const RecentFiles& recent = m_files->recentFiles();
    const QStringList captions = recent.entries();
    for (int i = 0; i < RecentEntryCount; ++i) {
        QAction* entry = m_recentEntries[static_cast<size_t>(i)];
        // value(i) gives an empty caption for an entry past the end of the list.
        entry->setText(captions.value(i));
        entry->setVisible(recent.isEntryVisible(i));
    }
    m_recentSeparator->setVisible(recent.isSeparatorVisible());
}

void MainWindow::resetScreens()
{
    // Captions go back to the defaults in Tabs, undoing any renaming by a location choice or a
    // schedule file command.
    m_tabs->setTabText(Page2Tab, QString::fromLatin1(Tabs[Page2Tab].caption));
    m_tabs->setTabText(SchedulesTab, QString::fromLatin1(Tabs[SchedulesTab].caption));
    m_tabs->setCurrentIndex(Page1Tab);
    showClockTexts();
}

void MainWindow::showClockTexts()
{
    m_clockRunning->setChecked(m_clock->isRunning());
    m_clockTime->setText(m_return.fields().clock.lblClockTime);
    m_billings->setText(m_return.fields().clock.lblBillings);
}

void MainWindow::newCommand()
{
    // The busy pointer lasts while MakeNew runs.
    const BusyPointer busy(m_ui);
    m_return.MakeNew(m_ui);
}

void MainWindow::openCommand()
{
    SheetView::commitEditInFocus();
    m_files->Open();
}

void MainWindow::closeCommand()
{
    SheetView::commitEditInFocus();
    m_files->Close();
}

void MainWindow::saveCommand()
{
    SheetView::commitEditInFocus();
    m_files->Save();
}

void MainWindow::saveAsCommand()
{
    SheetView::commitEditInFocus();
    m_files->SaveAs();
}

BatchWindow* MainWindow::batchWindow() const
{
    return m_batch;
}

void MainWindow::batchCommand(BatchMode::Mode mode)
{
    // With an import window open, Batch Print asks it to close; if it refuses, it is raised and no
    // print window opens.
    SheetView::commitEditInFocus();
    // One batch at a time: the window of the other mode gives way.
    if (m_batch && m_batch->mode() != mode) {
        if (!m_batch->close()) {
            m_batch->raise();
            return;
        }
        delete m_batch;
    }
    if (!m_batch) {
        m_batch = new BatchWindow(mode, m_return, m_files->files(), m_ui, *m_print, m_folders, this);
        placeCentredOn(m_batch, this);
    }
    m_batch->show();
    m_batch->raise();
    m_batch->activateWindow();
}

void MainWindow::showClients()
{
    SheetView::commitEditInFocus();
    // Made once and then reused.
    if (!m_clients)
        m_clients = new ClientsWindow(m_return, *m_files, m_ui, *m_print, m_folders, m_profile, m_time, this);
    m_clients->show();
    m_clients->raise();
    m_clients->activateWindow();
}

void MainWindow::calculatorCommand()
{
    m_tools->showCalculator();
}

void MainWindow::importSingleClientCommand()
{
    m_files->ImportSingleClient();
}

QString MainWindow::currentScreenTag() const
{
    const int index = m_tabs->currentIndex();
    // An index outside Tabs, such as -1 when no tab exists, gives an empty tag.
    return index >= 0 && index < static_cast<int>(std::size(Tabs)) ? QString::fromLatin1(Tabs[index].tag) : QString();
}

void MainWindow::printFileCommand()
{
    SheetView::commitEditInFocus();
    m_print->open(currentScreenTag());
}

void MainWindow::showReview()
{
    SheetView::commitEditInFocus();
    // An open review refreshes in place; a hidden one is placed beside the main window before it
    // shows.
    if (m_review->isVisible())
        m_review->refresh();
    else
        placeBeside(m_review, this);
    m_review->show();
    m_review->raise();
    m_review->activateWindow();
}

void MainWindow::showPenalties()
{
    SheetView::commitEditInFocus();
    // Centred only when hidden, so an open window keeps its place.
    if (!m_penalties->isVisible())
        placeCentredOn(m_penalties, this);
    m_penalties->show();
    m_penalties->raise();
    m_penalties->activateWindow();
}

void MainWindow::goTo(const ReturnReview::Place& place)
{
    using ReturnReview::Screen;
    // A place names one of five screens, and each maps to its tab.
    Tab tab = Page1Tab;
    switch (place.screen) {
    case Screen::Page1: tab = Page1Tab; break;
    case Screen::Page2: tab = Page2Tab; break;
    case Screen::Schedules: tab = SchedulesTab; break;
    case Screen::Extension: tab = ExtensionsTab; break;
    case Screen::Notes: tab = NotesTab; break;
    }
    m_tabs->setCurrentIndex(tab);
    raise();
    activateWindow();
    // Schedule places go through the schedules screen: a cell when a schedule is given, else the
    // location's address in the location window.
    if (tab == SchedulesTab && m_schedules) {
        if (place.schedule)
            m_schedules->showCell(*place.schedule, place.location, place.row, place.column);
        else
            m_schedules->locationWindow()->showAddressOf(place.location);
        return;
    }
    // Other places are found by control name inside the tab's screen; when the name is not found,
    // only the tab changes.
    QWidget* target = screen(tab)->findChild<QWidget*>(place.control);
    if (!target)
        return;
    target->setFocus(Qt::OtherFocusReason);
    // A place that names a cell in a grid also makes that cell active.
    if (auto* grid = qobject_cast<SheetView*>(target); grid && place.isCell())
        grid->setActiveCell(place.row, place.column);
}

void MainWindow::editFocusedField(const char* operation)
{
    QWidget* field = QApplication::focusWidget();
    // Opened from the keyboard, the menu bar holds the focus: the command is
    // for the field that had it.
    if (!field || qobject_cast<QMenuBar*>(field))
        field = m_lastField;
    // Paste and Undo in a grid's cell editor are the grid's: it hands a
    // single text to the editor and pastes a block into the grid.
    const bool gridCommand = qstrcmp(operation, "paste") == 0 || qstrcmp(operation, "undo") == 0;
    // Walks up from the field to its nearest SheetView, for example from a cell editor to its
    // grid; cut and copy skip the walk and stay with the field.
    for (QWidget* w = field; gridCommand && w; w = w->parentWidget()) {
        if (qobject_cast<SheetView*>(w)) {
            field = w;
            break;
        }
    }
    // The operation is called by name, so a field with no such invokable method is left unchanged.
    if (field)
        QMetaObject::invokeMethod(field, operation);
}

void MainWindow::undoCommand()
{
    editFocusedField("undo");
}
void MainWindow::cutCommand()
{
    editFocusedField("cut");
}
void MainWindow::copyCommand()
{
    editFocusedField("copy");
}
void MainWindow::pasteCommand()
{
    editFocusedField("paste");
}

bool MainWindow::runExitProcedure()
{
    SheetView::commitEditInFocus();
    // Set for the whole procedure and left set on success, so the close() from exitCommand passes
    // closeEvent without asking again.
    m_exitInProgress = true;
    const auto answer = m_return.askToSaveChanges(m_ui, UnsavedChangesMoment::Exiting);
    // A save that failed or was cancelled leaves the work unsaved: the
    // program keeps running with it.
    if (answer == Interaction::Answer::Cancel || (answer == Interaction::Answer::Yes && m_return.isChanged())) {
        m_exitInProgress = false;
        return false;
    }
    const auto confirm = m_ui.ask({QStringLiteral("Are you sure you want to exit?"), Edition::applicationTitle(),
                                   Interaction::Buttons::YesNo, Interaction::Icon::Critical, Interaction::Answer::No});
    if (confirm != Interaction::Answer::Yes) {
        m_exitInProgress = false;
        return false;
    }
    return true;
}

void MainWindow::exitCommand()
{
    if (!runExitProcedure())
        return;
    // The window closes before exitConfirmed goes out.
    close();
    Q_EMIT exitConfirmed();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An exit already confirmed through exitCommand closes without asking.
    if (m_exitInProgress) {
        event->accept();
        return;
    }
    if (!runExitProcedure()) {
        // Ignoring the event keeps the window open with its work.
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT exitConfirmed();
}
