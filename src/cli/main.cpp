#include "CliInteraction.h"

#include "files/ClientFiles.h"
#include "files/ReturnJson.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "settings/DefaultFolders.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

QString usage()
{
    return QStringLiteral("Usage: varno-cli [--help | --version]\n"
                          "       varno-cli show FILE\n"
                          "       varno-cli convert IN OUT\n"
                          "\n"
                          "Command-line companion of Varno ") +
           Edition::programYearText() +
           QStringLiteral(", the District of Columbia personal property\n"
                          "tax return program (FP-31, FP-129A, FP-31P).\n"
                          "\n"
                          "Commands:\n"
                          "  show FILE       read the client file FILE as the program does and print the\n"
                          "                  whole return as JSON\n"
                          "  convert IN OUT  read the client file IN as the program does and write it to\n"
                          "                  OUT with the program's writer\n"
                          "\n"
                          "A last year's client file, or one of the earliest layout, is imported into this\n"
                          "year as the program's import does, without its question; its messages (invalid\n"
                          "dates, negative depreciation) are written to standard error as warnings.\n"
                          "A file that cannot be read gives the program's message on standard error, an\n"
                          "exit status of 1, and no output file.\n"
                          "\n"
                          "Options:\n"
                          "  --help     show this text\n"
                          "  --version  show the program version\n");
}

// The program's file operations without a window. The user's settings are
// left alone: recent files go to a scratch settings file and no default
// folder is read.
class Session {
public:
    Session() : m_files(m_return, m_ui, m_settings, m_folders) { m_return.setBatchRunning(true); }

    // Reads a client file as the program opens it; false when it was not read.
    bool read(const QString& path)
    {
        m_return.setFilePath(path);
        return m_files.OpenClientFile(path);
    }

    bool write(const QString& path)
    {
        const int told = m_ui.toldCount();
        if (m_files.WriteClientFile(path))
            return true;
        if (m_ui.toldCount() == told)
            QTextStream(stderr) << "varno-cli: " << path << " is a prior-year client file; nothing was written\n";
        return false;
    }

    const ReturnFields& fields() const { return m_return.fields(); }

private:
    CliInteraction m_ui;
    QTemporaryDir m_scratch;
    SettingsFile m_settings{m_scratch.filePath(Edition::settingsFileName())};
    DefaultFolders m_folders;
    ClientReturn m_return;
    ClientFiles m_files;
};

int show(const QString& path)
{
    Session session;
    if (!session.read(path))
        return 1;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    out.write(returnJsonText(session.fields()));
    return 0;
}

int convert(const QString& in, const QString& out)
{
    Session session;
    if (!session.read(in))
        return 1;
    return session.write(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args.first() == QStringLiteral("--help") || args.first() == QStringLiteral("-h")) {
        out << usage();
        return args.isEmpty() ? 1 : 0;
    }
    if (args.first() == QStringLiteral("--version")) {
        out << "varno-cli " << VARNO_VERSION << " (program year " << Edition::ProgramYear << ")\n";
        return 0;
    }
    if (args.first() == QStringLiteral("show") && args.size() == 2)
        return show(args[1]);
    if (args.first() == QStringLiteral("convert") && args.size() == 3)
        return convert(args[1], args[2]);
    err << "varno-cli: unknown command or wrong arguments '" << args.join(QLatin1Char(' ')) << "'\n\n" << usage();
    return 2;
}
