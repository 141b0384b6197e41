#include "Verbs.h"
#include "model/Edition.h"
#include "model/FreedMemory.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <memory>

namespace {

QString usage(const std::vector<std::unique_ptr<Command>>& commands)
{
    QString text = QStringLiteral("Usage: varno-cli COMMAND [options] ARGUMENTS...\n"
                                  "       varno-cli COMMAND --help\n"
                                  "       varno-cli --help | --version\n"
                                  "\n"
                                  "Command-line companion of Varno ") +
                   Edition::programYearText() +
                   QStringLiteral(", the District of Columbia personal property\n"
                                  "tax return program.\n"
                                  "\n"
                                  "Commands:\n");
    for (const auto& command : commands)
        text += QStringLiteral("  %1%2\n").arg(command->name(), -10).arg(command->summary());
    return text + QStringLiteral("\nExit status: 0 done, 1 failed, 2 wrong call.\n");
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse();
    // Printing measures and draws text, which needs the fonts of a GUI
    // application; without a display it draws off screen.
    const bool printing = argc > 1 && qstrcmp(argv[1], "print") == 0;
    if (printing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app =
        printing ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::vector<std::unique_ptr<Command>> commands = allCommands();
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        err << "varno-cli: missing command (see 'varno-cli --help')\n";
        return Command::WrongCall;
    }
    const QString& verb = args.first();
    if (verb == QStringLiteral("--help") || verb == QStringLiteral("-h") || verb == QStringLiteral("help")) {
        out << usage(commands);
        return Command::Succeeded;
    }
    if (verb == QStringLiteral("--version")) {
        out << "varno-cli " << VARNO_VERSION << " (program year " << Edition::ProgramYear << ")\n";
        return Command::Succeeded;
    }
    for (const auto& command : commands) {
        if (command->name() == verb)
            return command->run(args.mid(1));
    }
    err << "varno-cli: unknown command '" << verb << "' (see 'varno-cli --help')\n";
    return Command::WrongCall;
}
