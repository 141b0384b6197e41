/*
 * Defines the show verb, which reads one client file through a command-line session and prints the
 * whole return as JSON on standard output. The factory at the end is what the verb table calls to
 * make it.
 */
#include "CliSession.h"
#include "Command.h"
#include "PrintedText.h"
#include "io/ReturnJson.h"

#include <QFile>

namespace {

class ShowCommand : public Command {
public:
    ShowCommand()
        : Command(QStringLiteral("show"), QStringLiteral("FILE"),
                  QStringLiteral("read a client file as the program does and print the return as JSON"), 1, 1)
    {
    }

protected:
    void describe(QCommandLineParser& parser) const override
    {
        parser.setApplicationDescription(
            QStringLiteral("Reads the client file FILE as the program does (a last year's or earliest-layout\n"
                           "file is imported into this year) and prints the whole return as JSON. A file\n"
                           "that cannot be read gives the program's message on standard error and exit\n"
                           "status 1."));
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The client file to read."));
    }

    int execute(const QCommandLineParser&, const QStringList& arguments) override
    {
        CliSession session;
        if (!session.read(arguments.first()))
            return Failed;
        // Opening the QFile on the C stream `stdout` sends the JSON through whatever stream main
        // has put there, so a write that fails here is still caught when main checks the output
        // after the verb returns.
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly))
            return Failed;
        // The JSON bytes are decoded as UTF-8, passed through PrintedText::jsonText and encoded
        // back before they are written.
        out.write(PrintedText::jsonText(QString::fromUtf8(returnJsonText(session.fields()))).toUtf8());
        return Succeeded;
    }
};

} // namespace

std::unique_ptr<Command> showCommand()
{
    return std::make_unique<ShowCommand>();
}
