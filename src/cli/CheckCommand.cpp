/*
 * Defines the check verb. It reads each named file through one session that keeps its messages
 * instead of printing them, and prints one line per file: "ok", or the message that stopped the
 * read. The messages of one file are found by noting the count of kept messages before its read.
 * The exit status is 1 when any file failed.
 */
#include "CliSession.h"
#include "Command.h"
#include "PrintedText.h"

#include <QTextStream>

namespace {

class CheckCommand : public Command {
public:
    CheckCommand()
        : Command(QStringLiteral("check"), QStringLiteral("FILE..."),
                  QStringLiteral("read client files as the program does and list the damaged ones"), 1, -1)
    {
    }

protected:
    void describe(QCommandLineParser& parser) const override
    {
        parser.setApplicationDescription(
            QStringLiteral("Reads each client file as the program does (this year's, last year's and the\n"
                           "earliest layout) and prints \"FILE: ok\", or \"FILE:\" and the program's message\n"
                           "in one line: the sentence, the item and what was expected and found. Exit\n"
                           "status 1 when any file could not be read."));
        parser.addPositionalArgument(QStringLiteral("FILE..."), QStringLiteral("The client files to read."));
    }

    int execute(const QCommandLineParser&, const QStringList& arguments) override
    {
        QTextStream out(stdout);
        // Once a file fails the status stays Failed; a later file that reads does not reset it.
        int status = Succeeded;
        // One session reads every file in turn, as a batch does: each read
        // replaces the return of the one before.
        CliSession session(CliInteraction::Messages::Kept);
        for (const QString& path : arguments) {
            // The session keeps the messages of every earlier file, so this count marks where this
            // file's messages start.
            const qsizetype told = session.ui().messages().size();
            out << PrintedText::escaped(path) << ": ";
            if (session.read(path)) {
                out << "ok\n";
            } else {
                status = Failed;
                out << PrintedText::escaped(failure(session.ui().messages().sliced(told))) << '\n';
            }
            // Flushed per file, so each line shows as soon as its file is done.
            out.flush();
        }
        return status;
    }

private:
    // The message that stopped the read: the first that was not a warning.
    static QString failure(const QList<CliInteraction::Message>& messages)
    {
        // Warnings carry no icon, so the first message with one is reported; when all are warnings
        // the last is used, and with no message at all the line says "not read".
        for (const CliInteraction::Message& message : messages) {
            if (message.icon != Interaction::Icon::None)
                return oneLineMessage(message.text);
        }
        return messages.isEmpty() ? QStringLiteral("not read") : oneLineMessage(messages.last().text);
    }
};

} // namespace

std::unique_ptr<Command> checkCommand()
{
    return std::make_unique<CheckCommand>();
}
