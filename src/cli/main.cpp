#include "PrintedText.h"
#include "Verbs.h"
#include "io/SaveTemporaries.h"
#include "model/Edition.h"
#include "model/FileNames.h"
#include "model/FreedMemory.h"
#include "model/SystemError.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// A standard output closed before the start is held by a descriptor open for
// reading only: no file the verb opens takes its number, and every write to
// it fails as a write to a closed output does.
void holdClosedStandardOutput()
{
    if (::fcntl(STDOUT_FILENO, F_GETFD) != -1 || errno != EBADF)
        return;
    const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (held >= 0 && held != STDOUT_FILENO) {
        ::dup2(held, STDOUT_FILENO);
        if (held > STDERR_FILENO)
            ::close(held);
    }
}

// The system's reason for the first write to standard output that failed.
int outputWriteError = 0;

ssize_t writeStandardOutput(void*, const char* data, size_t size)
{
    size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(STDOUT_FILENO, data + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (outputWriteError == 0)
                outputWriteError = n < 0 ? errno : EIO;
            return written > 0 ? ssize_t(written) : -1;
        }
        written += size_t(n);
    }
    return ssize_t(size);
}

// Standard output becomes a stream over the same descriptor that keeps the
// reason of a failed write: the C library's own stream drops its buffer and
// keeps only an error mark, and a write failed inside a verb is long past
// when the output is checked.
void keepStandardOutputErrors()
{
    const cookie_io_functions_t functions{nullptr, writeStandardOutput, nullptr, nullptr};
    FILE* kept = ::fopencookie(nullptr, "w", functions);
    if (!kept)
        return;
    std::fflush(stdout);
    std::setvbuf(kept, nullptr, ::isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    stdout = kept;
}

// Output that did not reach standard output (a full disk, /dev/full, a closed
// output) fails the verb: a script must not take a cut result for a whole one.
int checkedStandardOutput(int status)
{
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout))
        return status;
    const int cause = outputWriteError;
    QTextStream err(stderr);
    err << "varno-cli: the output could not be written";
    if (cause != 0)
        err << ": " << SystemError::of(cause).description;
    err << '\n';
    return status == Command::Succeeded ? Command::Failed : status;
}

// Standard error holds the program's own messages, which a script may read:
// Qt's notes on its own set-up (a runtime folder it made, a font it stood in
// for) are left out. A fatal one is still said before Qt ends the program.
void keepQtMessagesOffStandardError(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtFatalMsg)
        return;
    QTextStream(stderr) << "varno-cli: " << message << '\n';
}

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

int runVerb(int argc, char** argv)
{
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
    // The arguments as their bytes give them: a file name that is not UTF-8
    // still names its file.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(FileNames::decode(QByteArray(argv[i])));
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
    err << "varno-cli: unknown command '" << PrintedText::escaped(verb) << "' (see 'varno-cli --help')\n";
    return Command::WrongCall;
}

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse();
    SaveTemporaries::removeOnInterrupt();
    holdClosedStandardOutput();
    keepStandardOutputErrors();
    qInstallMessageHandler(keepQtMessagesOffStandardError);
    return checkedStandardOutput(runVerb(argc, argv));
}
