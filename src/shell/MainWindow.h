#pragma once

#include <QMainWindow>

class ClientReturn;
class DefaultDirectoriesDialog;
class Interaction;
class QTabWidget;
class SettingsFile;
struct DefaultFolders;

// The main window: menus, the page tabs and the entry screen of the shown
// tab. Every close of the window runs the exit procedure.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    enum Tab { Page1Tab, Page2Tab, SchedulesTab, NotesTab, ExtensionsTab };

    MainWindow(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
               QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    // The entry screen of a tab.
    QWidget* screen(Tab tab) const;
    DefaultDirectoriesDialog* defaultDirectoriesDialog() const { return m_directories; }

    // Asks the exit questions; true when the program is to end.
    bool runExitProcedure();
    // File > Exit.
    void exitCommand();

Q_SIGNALS:
    // The user confirmed the exit: the program ends.
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildTabs();

    ClientReturn& m_return;
    Interaction& m_ui;
    SettingsFile& m_settings;
    DefaultFolders& m_folders;
    QTabWidget* m_tabs = nullptr;
    DefaultDirectoriesDialog* m_directories = nullptr;
    bool m_exitInProgress = false;
};
