/*
 * Opens the main window's tool windows. The calculator and the main help window are kept in
 * QPointer members and reused while they exist. Help asked over a dialog gets its own window,
 * which is deleted when closed. The home page and the updater minimize the main window only when
 * they report a start. The about box and the system information run modal, and the about box can
 * open the system information through a callback.
 */
#include "gui/screens/ToolCommands.h"

#include "document/OutsidePrograms.h"
#include "gui/screens/AboutBox.h"
#include "gui/screens/CalculatorWindow.h"
#include "gui/screens/HelpWindow.h"
#include "gui/screens/SystemInfoWindow.h"
#include "gui/widgets/WindowPlacement.h"
#include "io/DefaultFolders.h"
#include "io/HelpBook.h"
#include "io/SettingsFile.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "model/Paths.h"

#include <QPrinterInfo>
#include <QWidget>

ToolCommands::ToolCommands(Interaction& ui, const SettingsFile& settings, const DefaultFolders& folders,
                           QWidget* window)
    : QObject(window), m_ui(ui), m_settings(settings), m_folders(folders), m_window(window)
{
}

CalculatorWindow* ToolCommands::calculator() const
{
    return m_calculator;
}

HelpWindow* ToolCommands::helpWindow() const
{
    return m_help;
}

CalculatorWindow* ToolCommands::showCalculator()
{
    // Only a calculator made here is sized and placed beside the window; one that still exists is
    // shown again where it is.
    if (!m_calculator) {
        m_calculator = new CalculatorWindow(m_ui, m_window);
        m_calculator->adjustSize();
        placeBeside(m_calculator, m_window);
    }
    m_calculator->show();
    m_calculator->raise();
    m_calculator->activateWindow();
    return m_calculator;
}

void ToolCommands::showHelp(const QString& topic, QWidget* over)
{
    const QString path = HelpBook::locate(Paths::programFolder(), qEnvironmentVariable("PATH"));
    HelpBook book;
    // An empty path means no help file was found; a file that fails to load gets the same message,
    // and no window opens.
    if (path.isEmpty() || !book.load(path)) {
        m_ui.tell(QStringLiteral("The help file %1 was not found in the program folder (%2) nor in any folder of "
                                 "PATH.\n\nReinstall the program to get its help back.")
                      .arg(Edition::helpFileName(), Paths::programFolder()),
                  QStringLiteral("Help"), Interaction::Icon::Exclamation);
        return;
    }
    HelpWindow* window = m_help;
    // Over a dialog a fresh window is made each time, parented to that dialog, so m_help stays as
    // it was.
    if (over) {
        window = new HelpWindow(std::move(book), over);
        window->setAttribute(Qt::WA_DeleteOnClose);
        placeCentredOn(window, over);
    } else if (!m_help || m_help->book().path() != book.path()) {
        delete m_help;
        m_help = window = new HelpWindow(std::move(book), m_window);
        placeCentredOn(window, m_window);
    }
    window->show();
    window->showTopic(topic);
    window->raise();
    window->activateWindow();
}

void ToolCommands::showHomePage()
{
    if (OutsidePrograms::openHomePage(m_ui))
        m_window->showMinimized();
}

void ToolCommands::checkForUpdates()
{
    if (OutsidePrograms::startUpdater(m_ui, Paths::programFolder()))
        m_window->showMinimized();
}

void ToolCommands::showAbout()
{
    // The callback lets the about box open the system information while it runs modal.
    AboutBox box([this] { showSystemInfo(); }, m_window);
    box.exec();
}

QString ToolCommands::systemInfoText() const
{
    OutsidePrograms::SystemFacts facts;
    facts.settingsFile = m_settings.path();
    facts.programFolder = Paths::programFolder();
    facts.documentsFolder = Paths::documentsFolder();
    facts.thisYearFolder = m_folders.thisYear;
    facts.lastYearFolder = m_folders.lastYear;
    // Searched afresh each time, so the text tells where the help file is found now, or nothing
    // when none is.
    facts.helpFile = HelpBook::locate(Paths::programFolder(), qEnvironmentVariable("PATH"));
    facts.printers = QPrinterInfo::availablePrinterNames();
    facts.defaultPrinter = QPrinterInfo::defaultPrinterName();
    return OutsidePrograms::systemInfoText(facts);
}

void ToolCommands::showSystemInfo()
{
    SystemInfoWindow window(systemInfoText(), m_window);
    window.exec();
}
