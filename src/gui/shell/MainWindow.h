#pragma once

#include "document/BatchMode.h"
#include "engine/ReturnReview.h"

#include <QMainWindow>
#include <QPointer>

#include <array>

class BatchWindow;
class ClientsWindow;
class ClientReturn;
class Clock;
class NotesScreen;
class Page1Screen;
class Page2Screen;
class PenaltiesWindow;
class PreparerDialog;
class ReviewWindow;
class SchedulesScreen;
class ScheduleFileCommands;
class ExtensionScreen;
class TaxEngine;
class PreparerProfile;
class FilePrintCommand;
class TimeBillingClock;
class ToolCommands;
class DefaultDirectoriesDialog;
class FileCommands;
class Interaction;
class LetterEditor;
class QAction;
class QCheckBox;
class QLabel;
class QTabWidget;
class QToolBar;
class SettingsFile;
struct DefaultFolders;

// The main window: menus, the toolbar with the clock, the page tabs and the
// entry screen of the shown tab. Every close of the window runs the exit
// procedure.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    enum Tab { Page1Tab, Page2Tab, SchedulesTab, NotesTab, ExtensionsTab };
    static constexpr int RecentEntryCount = 5;

    MainWindow(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
               PreparerProfile& profile, const Clock& clock, QWidget* parent = nullptr);
    ~MainWindow() override;

    QTabWidget* tabs() const { return m_tabs; }
    QToolBar* toolbar() const { return m_toolbar; }
    // The entry screen of a tab.
    QWidget* screen(Tab tab) const;
    // Creates a tab's entry screen in place of the empty panel it starts
    // with (start-up loads them one by one behind the splash).
    void loadScreen(Tab tab);
    void loadScreens();
    // Shows page 1 with the focus in its first field.
    void showPage1();
    DefaultDirectoriesDialog* defaultDirectoriesDialog() const { return m_directories; }
    PreparerDialog* preparerDialog() const { return m_preparer; }
    ReviewWindow* reviewWindow() const { return m_review; }
    PenaltiesWindow* penaltiesWindow() const { return m_penalties; }
    // Return > Review...: the review window beside the main window.
    void showReview();
    // Return > Penalties and Interest....
    void showPenalties();
    // "Go to" of a finding: shows its screen and focuses its field or cell.
    void goTo(const ReturnReview::Place& place);
    FilePrintCommand& printCommand() const { return *m_print; }
    // The batch window while one is open.
    BatchWindow* batchWindow() const;
    // File > Clients...: the list of the practice's client files.
    void showClients();
    // The Clients window once it was shown.
    ClientsWindow* clientsWindow() const { return m_clients; }
    ToolCommands& toolCommands() const { return *m_tools; }
    // The tag of the entry screen in front ("page1", "schedules", ...).
    QString currentScreenTag() const;
    // A menu entry by its object name ("mnuOpen").
    QAction* command(const QString& name) const;

    // Asks the exit questions; true when the program is to end.
    bool runExitProcedure();
    // File > Exit.
    void exitCommand();
    // The letter editor that Letters > Preparer... and Billing... show.
    void setLetterEditor(LetterEditor* editor) { m_letterEditor = editor; }
    LetterEditor* letterEditor() const { return m_letterEditor; }
    // Shows the clock's texts as the return holds them.
    void showClockTexts();

Q_SIGNALS:
    // The user confirmed the exit: the program ends.
    void exitConfirmed();
    // A tab's screen became the shown one.
    void tabShown(MainWindow::Tab tab);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildReturnMenu();
    void buildToolbar();
    void buildTabs();
    void setScreen(Tab tab, QWidget* screen);
    void showTab(int index);
    void refreshRecentEntries();
    void resetScreens();
    void editFocusedField(const char* operation);

    void newCommand();
    void openCommand();
    void closeCommand();
    void saveCommand();
    void saveAsCommand();
    void importSingleClientCommand();
    void printFileCommand();
    void undoCommand();
    void cutCommand();
    void copyCommand();
    void pasteCommand();
    void calculatorCommand();
    void batchCommand(BatchMode::Mode mode);

    ClientReturn& m_return;
    Interaction& m_ui;
    SettingsFile& m_settings;
    DefaultFolders& m_folders;
    std::unique_ptr<FileCommands> m_files;
    PreparerProfile& m_profile;
    std::unique_ptr<TaxEngine> m_engine;
    std::unique_ptr<FilePrintCommand> m_print;
    std::unique_ptr<ScheduleFileCommands> m_scheduleFiles;
    const Clock& m_time;
    TimeBillingClock* m_clock;
    Page1Screen* m_page1 = nullptr;
    Page2Screen* m_page2 = nullptr;
    NotesScreen* m_notes = nullptr;
    SchedulesScreen* m_schedules = nullptr;
    ExtensionScreen* m_extension = nullptr;
    PreparerDialog* m_preparer = nullptr;
    ReviewWindow* m_review = nullptr;
    PenaltiesWindow* m_penalties = nullptr;
    QTabWidget* m_tabs = nullptr;
    QToolBar* m_toolbar = nullptr;
    QCheckBox* m_clockRunning = nullptr;
    QLabel* m_clockTime = nullptr;
    QLabel* m_billings = nullptr;
    DefaultDirectoriesDialog* m_directories = nullptr;
    ToolCommands* m_tools = nullptr;
    QPointer<BatchWindow> m_batch;
    ClientsWindow* m_clients = nullptr;
    LetterEditor* m_letterEditor = nullptr;
    QAction* m_recentSeparator = nullptr;
    std::array<QAction*, RecentEntryCount> m_recentEntries{};
    bool m_exitInProgress = false;
    // The field the Edit commands act on while a menu holds the focus.
    QPointer<QWidget> m_lastField;
};
