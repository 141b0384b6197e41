/*
 * Runs start-up once: the second-copy question, creating the session and its settings, the year's
 * first-start step, then a splash while each main-window screen loads, followed by the profile,
 * folders and letters before the main window appears. SplashSteps routes every splash update
 * through one place so the optional splashChanged hook sees each state. The order matters: the
 * window exists before its screens load, and the letter editor takes its printer from the window's
 * print command.
 */
#include "gui/shell/Startup.h"

#include "document/SettingsMessages.h"
#include "gui/screens/DefaultDirectoriesDialog.h"
#include "gui/screens/FilePrintCommand.h"
#include "gui/screens/LetterEditor.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/SplashScreen.h"
#include "gui/widgets/WindowPlacement.h"
#include "io/YearStart.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "model/Paths.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

const QSize WindowSize(640, 480);

bool startAnotherCopy(Interaction& ui)
{
    // Yes is the default answer; any other answer ends start-up.
    return ui.ask({QStringLiteral("A copy of this program is already running and can be selected from the taskbar.  "
                                  "Choose YES to start an additional copy."),
                   Edition::applicationTitle(), Interaction::Buttons::YesNo, Interaction::Icon::None,
                   Interaction::Answer::Yes}) == Interaction::Answer::Yes;
}

// Keeps the interface responsive while waiting.
void responsiveWait(std::chrono::milliseconds wait)
{
    // A local event loop quit by a single-shot timer returns after the wait but keeps dispatching
    // events, where a sleep would freeze the windows.
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    loop.exec();
}

class SplashSteps {
public:
    SplashSteps(SplashScreen& splash, const StartupOptions& options) : m_splash(splash), m_options(options) {}

    // The hook runs only after all three values are set, so it always sees a consistent splash.
    void show(const QString& line1, const QString& line2, int progress)
    {
        m_splash.setMessageLine1(line1);
        m_splash.setMessageLine2(line2);
        m_splash.setProgress(progress);
        if (m_options.splashChanged)
            m_options.splashChanged(m_splash);
    }

private:
    SplashScreen& m_splash;
    const StartupOptions& m_options;
};

} // namespace

std::unique_ptr<DesktopSession> startVarno(Interaction& ui, bool anotherCopyRunning, const StartupOptions& options)
{
    // Returning here, before the session exists, means the settings file is never located or
    // written.
    if (anotherCopyRunning && !startAnotherCopy(ui))
        return nullptr;

    // No application display name: the window system would show it after
    // every window title, and the title is the document state's text alone.
    auto session = std::make_unique<DesktopSession>(SettingsFile::locate());
    // Saves the user did not ask for (the recent files, the first start of
    // the year) are refused, and told once, while the file cannot be read.
    session->settings.setUnreadableHandler([&ui, path = session->settings.path()](const SettingsFailure& failure) {
        tellSettingsFailure(ui, failure, path);
    });
    // Runs before the splash and window, with the unreadable-file handler already in place so a
    // failed save here is reported.
    runFirstStartOfYear(session->settings, session->profile, session->folders, Paths::documentsFolder());

    SplashScreen splash;
    placeCentred(&splash, WindowSize);
    splash.show();
    SplashSteps steps(splash, options);
    steps.show(QString(), QString(), 0);

    session->window = std::make_unique<MainWindow>(session->clientReturn, ui, session->settings, session->folders,
                                                   session->profile, session->clock);
    MainWindow& window = *session->window;
    // Disabled so input during loading has no effect; it is enabled again only after being shown.
    window.setEnabled(false);

    const struct {
        const char* message;
        MainWindow::Tab screen;
        int progress;
    } loadingSteps[] = {{"Loading Extensions", MainWindow::ExtensionsTab, 25},
                        {"Loading Location", MainWindow::SchedulesTab, 25},
                        {"Loading General Notes", MainWindow::NotesTab, 50},
                        {"Loading Page 2", MainWindow::Page2Tab, 75},
                        {"Loading Page 1", MainWindow::Page1Tab, 100}};
    // Each step shows its message with the previous progress, loads the tab's screen, then clears
    // the message and advances; the first step shows 0 and ends at 25, the second shows 25 and
    // stays at 25.
    for (const auto& step : loadingSteps) {
        steps.show(QString::fromLatin1(step.message), QString(), splash.progress());
        window.loadScreen(step.screen);
        steps.show(QString(), QString(), step.progress);
    }

    // The profile and folders are read only after the screens exist, and the folders dialog then
    // displays what was loaded.
    session->profile.load(session->settings);
    session->folders.load(session->settings);
    window.defaultDirectoriesDialog()->showFolders();

    session->letters = std::make_unique<ClientLetters>(session->clientReturn, ui, Paths::programFolder());
    session->letters->attachToReturn();
    session->letterEditor = std::make_unique<LetterEditor>(*session->letters, session->profile, session->clock);
    window.setLetterEditor(session->letterEditor.get());
    // The editor prints on the printer File > Print uses and Setup... chose.
    session->letterEditor->setPrinter(&window.printCommand().printer());
    session->letters->loadDefaults();

    // Two updates: the first sets the second line while emptying the first; the second sets the
    // first line, whose setter pumps events so both lines repaint together.
    steps.show(QString(), QStringLiteral("Thanks for waiting."), 100);
    steps.show(QStringLiteral("P.S., Thanks for choosing ") + Edition::makerName() + QStringLiteral("!"),
               QStringLiteral("Thanks for waiting."), 100);
    // The default wait is 1000 ms.
    responsiveWait(options.farewellWait);
    splash.close();

    placeCentred(&window, WindowSize);
    window.setWindowTitle(Edition::startupCaption());
    window.show();
    window.setEnabled(true);
    // Page 1 is focused only once the window is visible and enabled, so the focus can land in its
    // first field.
    window.showPage1();
    return session;
}
