#pragma once

#include "document/ClientLetters.h"
#include "gui/screens/LetterEditor.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/Clock.h"

#include <chrono>
#include <functional>
#include <memory>

class Interaction;
class MainWindow;
class SplashScreen;

// Everything that lives for the whole run: the settings, the preparer
// profile, the default folders, the open return with its letters and the
// main window.
struct DesktopSession {
    explicit DesktopSession(const QString& settingsPath) : settings(settingsPath) {}

    SettingsFile settings;
    PreparerProfile profile;
    DefaultFolders folders;
    ClientReturn clientReturn;
    SystemClock clock;
    std::unique_ptr<ClientLetters> letters;
    std::unique_ptr<LetterEditor> letterEditor;
    std::unique_ptr<MainWindow> window;
};

struct StartupOptions {
    // The splash's farewell wait; the user interface stays responsive.
    std::chrono::milliseconds farewellWait{1000};
    // Called after each change of the splash's texts or progress.
    std::function<void(const SplashScreen&)> splashChanged;
};

// Starts the program: the second-copy question, the first start of the
// program year, the splash while the screens and settings load, then the main
// window on an empty return. Returns nothing when the user declines to start
// a second copy; nothing has been touched then.
std::unique_ptr<DesktopSession> startVarno(Interaction& ui, bool anotherCopyRunning,
                                           const StartupOptions& options = {});
