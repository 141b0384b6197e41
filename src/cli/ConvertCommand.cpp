/*
 * Defines the convert verb. It takes exactly the two arguments IN and OUT, reads IN through a
 * session that prints its own messages, and writes OUT with the program's writer. execute then
 * only turns the outcome into an exit status.
 */
#include "CliSession.h"
#include "Command.h"

namespace {

class ConvertCommand : public Command {
public:
    ConvertCommand()
        : Command(QStringLiteral("convert"), QStringLiteral("IN OUT"),
                  QStringLiteral("read a client file as the program does and write it with the program's writer"), 2, 2)
    {
    }

protected:
    void describe(QCommandLineParser& parser) const override
    {
        parser.setApplicationDescription(
            QStringLiteral("Reads the client file IN as the program does and writes it to OUT with the\n"
                           "program's writer. A last year's or earliest-layout file is imported into this\n"
                           "year, its depreciation rolled forward; the import's messages are written to\n"
                           "standard error as warnings. A file that cannot be read gives the program's\n"
                           "message on standard error, exit status 1, and no output file."));
        parser.addPositionalArgument(QStringLiteral("IN"), QStringLiteral("The client file to read."));
        parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The client file to write."));
    }

    int execute(const QCommandLineParser&, const QStringList& arguments) override
    {
        // The default session prints its messages, so the messages of the read and the write reach
        // stderr as they are told.
        CliSession session;
        // A failed read returns here, so no output file is made.
        if (!session.read(arguments[0]))
            return Failed;
        return session.write(arguments[1]) ? Succeeded : Failed;
    }
};

} // namespace

std::unique_ptr<Command> convertCommand()
{
    return std::make_unique<ConvertCommand>();
}
