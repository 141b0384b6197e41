/*
 * Builds the main window from fixed menu and tab tables and runs the exit procedure on every way
 * out. File > Exit and a close from the window both go through runExitProcedure. On success,
 * m_exitInProgress stays set, so the close() that exitCommand issues is accepted in closeEvent
 * without asking again. Both paths emit exitConfirmed exactly once per confirmed exit.
 */
#include "shell/MainWindow.h"

#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "shell/DefaultDirectoriesDialog.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QTabWidget>

namespace {

struct TabInfo {
    const char* caption;
    const char* screenName;
};

// The order must follow the Tab enum, since screen() uses the enum value as the tab index.
constexpr TabInfo Tabs[] = {
    {"Page 1", "frmPage1"},
    {"Page 2", "frmPage2"},
    {"Schedules", "frmSchedules"},
    {"Preparation Notes", "frmNoteGeneral"},
    {"Extensions", "frmExtension"},
};

}  // namespace

MainWindow::MainWindow(ClientReturn& clientReturn, Interaction& ui, SettingsFile& settings, DefaultFolders& folders,
                       QWidget* parent)
    : QMainWindow(parent), m_return(clientReturn), m_ui(ui), m_settings(settings), m_folders(folders)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(m_return.title());
    // The window title follows later changes to the return's title.
    connect(&m_return, &ClientReturn::titleChanged, this, &QWidget::setWindowTitle);
    // The dialog is created once with the window as parent; the menu action reuses it.
    m_directories = new DefaultDirectoriesDialog(m_folders, m_settings, m_ui, this);
    buildMenus();
    buildTabs();
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"), this, &MainWindow::exitCommand);
    exit->setObjectName(QStringLiteral("mnuExit"));

    QMenu* preferences = menuBar()->addMenu(QStringLiteral("&Preferences"));
    preferences->setObjectName(QStringLiteral("mnuPreferences"));
    // Reloads the folders each time it opens; raise and activateWindow bring an already open
    // dialog to the front.
    QAction* directories = preferences->addAction(QStringLiteral("Default Direc&tories..."), this, [this] {
        m_directories->showFolders();
        m_directories->show();
        m_directories->raise();
        m_directories->activateWindow();
    });
    directories->setObjectName(QStringLiteral("mnuDefaultDirectories"));
}

void MainWindow::buildTabs()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    for (const TabInfo& tab : Tabs) {
        auto* screen = new QWidget;
        screen->setObjectName(QString::fromLatin1(tab.screenName));
        m_tabs->addTab(screen, QString::fromLatin1(tab.caption));
    }
    setCentralWidget(m_tabs);
}

QWidget* MainWindow::screen(Tab tab) const
{
    // An out-of-range value gives nullptr from QTabWidget::widget.
    return m_tabs->widget(tab);
}

bool MainWindow::runExitProcedure()
{
    // Set before asking. Every refusal clears it, and only a confirmed exit leaves it set.
    m_exitInProgress = true;
    // The save question is asked only for a changed return. Cancel is the default and aborts the
    // exit. Yes saves and No skips saving, but both go on to the final confirmation.
    if (m_return.isChanged()) {
        const auto answer = m_ui.ask({QStringLiteral("Tax Forms Changed -- Do you wish to Save before exit?"),
                                      QStringLiteral("Exit"), Interaction::Buttons::YesNoCancel,
                                      Interaction::Icon::Question, Interaction::Answer::Cancel});
        if (answer == Interaction::Answer::Cancel) {
            m_exitInProgress = false;
            return false;
        }
        if (answer == Interaction::Answer::Yes)
            m_return.saveBeforeDiscard();
    }
    // The final confirmation is asked even after saving; No is the default.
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
    // closeEvent sees m_exitInProgress and accepts, so the signal below is emitted only here on
    // this path.
    close();
    Q_EMIT exitConfirmed();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // This is the close() from exitCommand, already confirmed.
    if (m_exitInProgress) {
        event->accept();
        return;
    }
    // A refusal keeps the window open.
    if (!runExitProcedure()) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT exitConfirmed();
}
