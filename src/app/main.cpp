/*
 * Starts the desktop program. It sets up the application, asks startVarno for a session while
 * telling it whether another copy runs, and ends at once when none comes back. It then ties the
 * interaction's dialogs to the main window and runs the event loop until the window confirms the
 * exit.
 */
#include "gui/screens/ToolCommands.h"
#include "gui/shell/InstanceGuard.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/Startup.h"
#include "gui/widgets/WidgetInteraction.h"
#include "io/HelpBook.h"
#include "model/FreedMemory.h"

#include <QApplication>

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varno"));
    QApplication::setApplicationVersion(QStringLiteral(VARNO_VERSION));
    // Closing the last window does not quit; only the window's exitConfirmed signal does.
    QApplication::setQuitOnLastWindowClosed(false);

    WidgetInteraction ui;
    const InstanceGuard guard;
    const auto session = startVarno(ui, guard.anotherCopyRunning());
    if (!session)
        return 0;
    ui.setParentWidget(session->window.get());
    ui.setFileDialogHelp([window = session->window.get()](QWidget* dialog) {
        window->toolCommands().showHelp(HelpBook::clientFilesTopic(), dialog);
    });
    // Queued, so quit is delivered through the event loop after the signal's other handlers have
    // returned.
    QObject::connect(session->window.get(), &MainWindow::exitConfirmed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
