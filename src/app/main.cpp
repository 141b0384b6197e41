#include "model/FreedMemory.h"
#include "shell/InstanceGuard.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "shell/WidgetInteraction.h"
#include "tools/HelpBook.h"
#include "tools/views/ToolCommands.h"

#include <QApplication>

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varno"));
    QApplication::setApplicationVersion(QStringLiteral(VARNO_VERSION));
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
    QObject::connect(session->window.get(), &MainWindow::exitConfirmed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    return app.exec();
}
