#pragma once

#include <QObject>
#include <QPointer>

class CalculatorWindow;
class HelpWindow;
class Interaction;
class QWidget;
class SettingsFile;
struct DefaultFolders;

// The tools the main window reaches: the calculator, the help, the maker's
// home page, the updater, the about box and the system information.
class ToolCommands : public QObject {
    Q_OBJECT

public:
    ToolCommands(Interaction& ui, const SettingsFile& settings, const DefaultFolders& folders, QWidget* window);

    // The calculator window, made afresh when none is open.
    CalculatorWindow* showCalculator();
    // Help > Index, or the help at a topic. The help file is looked for in
    // the program folder, then in each folder of PATH; a missing one is told.
    // Asked from a modal dialog, the help is a window of that dialog, so that
    // it can be used while the dialog waits.
    void showHelp(const QString& topic = {}, QWidget* over = nullptr);
    // Help > Brennick Home Page: the main window is minimized once a browser
    // took the address.
    void showHomePage();
    // Help > Check for Updates: the main window is minimized while the
    // updater works.
    void checkForUpdates();
    void showAbout();
    void showSystemInfo();

    // The open calculator and help windows; none when closed.
    CalculatorWindow* calculator() const;
    HelpWindow* helpWindow() const;
    // The system information as the window shows it.
    QString systemInfoText() const;

private:
    Interaction& m_ui;
    const SettingsFile& m_settings;
    const DefaultFolders& m_folders;
    QWidget* m_window;
    QPointer<CalculatorWindow> m_calculator;
    QPointer<HelpWindow> m_help;
};
