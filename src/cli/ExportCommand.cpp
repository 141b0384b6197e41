/*
 * Defines the export verb: one client file and a required --csv folder. execute reads the file
 * through a printing session and makes the folder. It builds the schedule files from the read
 * fields, named after the file's path, writes them and lists each written path on stdout.
 * Failures, and an export with nothing in it, are told on stderr.
 */
#include "CliSession.h"
#include "Command.h"
#include "PrintedText.h"
#include "io/ScheduleExport.h"

#include <QDir>
#include <QTextStream>

namespace {

class ExportCommand : public Command {
public:
    ExportCommand()
        : Command(QStringLiteral("export"), QStringLiteral("FILE"),
                  QStringLiteral("write every schedule of a client file to CSV files"), 1, 1)
    {
    }

protected:
    void describe(QCommandLineParser& parser) const override
    {
        parser.setApplicationDescription(QStringLiteral(
            "Reads the client FILE as the program does and writes every schedule of every location that holds "
            "rows into the folder DIR, one CSV file per schedule and location, named "
            "FILE-location-N-schedule-X.csv: a Row column, the schedule's columns with Schedule A's computed "
            "depreciation and remaining cost, and a Total line for Schedules A and B. The files are UTF-8 with a "
            "byte-order mark; files of the same names are replaced. The folder is made when it does not exist. "
            "The written files are listed on standard output. Exit status 1 when the file cannot be read or a "
            "CSV file cannot be written."));
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The client file to export."));
        parser.addOption({QStringLiteral("csv"), QStringLiteral("Write the CSV files into the folder DIR (required)."),
                          QStringLiteral("DIR")});
    }

    int execute(const QCommandLineParser& parser, const QStringList& arguments) override
    {
        const QString folder = parser.value(QStringLiteral("csv"));
        // The parser cannot make an option required, so a missing or empty --csv becomes a wrong
        // call with status 2 here, before any file is read.
        if (folder.isEmpty())
            return wrongCall(QStringLiteral("--csv DIR is required"));
        CliSession session;
        if (!session.read(arguments[0]))
            return Failed;
        QTextStream err(stderr);
        // The folder is made only after the read succeeds, so a file that cannot be read leaves no
        // new folder; mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(folder)) {
            err << "varno-cli: " << PrintedText::escaped(folder) << ": the folder cannot be made\n";
            return Failed;
        }
        const auto files = ScheduleExport::files(session.fields(), ScheduleExport::clientName(arguments[0]));
        const ScheduleExport::Written written = ScheduleExport::write(files, folder);
        QTextStream out(stdout);
        // Every path the write reports is listed, even when it also reports an error.
        for (const QString& path : written.paths)
            out << PrintedText::escaped(path) << "\n";
        if (!written.error.isEmpty()) {
            err << "varno-cli: " << PrintedText::escaped(written.error) << "\n";
            return Failed;
        }
        // A file whose schedules hold no rows is not a failure: the note goes to stderr and the
        // status stays 0.
        if (files.empty())
            err << "varno-cli: " << PrintedText::escaped(arguments[0])
                << ": no schedule holds rows; nothing was written\n";
        return Succeeded;
    }
};

} // namespace

std::unique_ptr<Command> exportCommand()
{
    return std::make_unique<ExportCommand>();
}
