/*
 * Implements the import verb. It first checks that --to names a folder that can be made and
 * written to. It then turns each SOURCE that is a folder into the client files a BatchSearch finds
 * below it, and passes the whole list to one BatchImport run inside a single CliSession. The
 * callback given to the run prints each file's result as it arrives. The final tally adds the
 * folder problems found while searching to the run's own failed count, and any total above zero
 * makes the exit status Failed.
 */
#include "CliSession.h"
#include "Command.h"
#include "PrintedText.h"

#include "document/BatchImport.h"
#include "document/BatchMode.h"
#include "document/BatchSearch.h"
#include "model/Edition.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

class ImportCommand : public Command {
public:
    ImportCommand()
        : Command(QStringLiteral("import"), QStringLiteral("SOURCE... --to DIR"),
                  QStringLiteral("import last year's client files into a folder, as the batch import does"), 1, -1)
    {
    }

protected:
    // The help text takes the client file suffix and the import search pattern from Edition and
    // BatchMode, so it names the same files the search below looks for.
    void describe(QCommandLineParser& parser) const override
    {
        parser.setApplicationDescription(
            QStringLiteral("Imports last year's client files into this year, as the program's batch import\n"
                           "does, and writes each into DIR as NAME.%1. A SOURCE is a client file or a folder,\n"
                           "searched with every folder below it for %2 files. An existing NAME.%1 is left\n"
                           "alone and reported, unless --overwrite; one open in the program is never\n"
                           "replaced and counts as failed, and one that appears while the import runs\n"
                           "is never replaced and counts as skipped. A file that cannot be read is reported\n"
                           "on standard error with the program's message and skipped. One line per file,\n"
                           "then \"N imported, M failed, K skipped\"; exit status 1 when any file failed.")
                .arg(Edition::clientFileSuffix(), BatchMode::clientFilePattern(BatchMode::Mode::Import)));
        parser.addPositionalArgument(QStringLiteral("SOURCE..."), QStringLiteral("Client files or folders to import."));
        parser.addOption({QStringLiteral("to"), QStringLiteral("The folder the imported files are written to."),
                          QStringLiteral("DIR")});
        parser.addOption({QStringLiteral("overwrite"), QStringLiteral("Replace files that exist in DIR.")});
    }

    int execute(const QCommandLineParser& parser, const QStringList& arguments) override
    {
        // --to has no default, so without it there is nowhere to write, and the call is refused
        // before any folder is made or searched.
        if (!parser.isSet(QStringLiteral("to")))
            return wrongCall(QStringLiteral("the destination folder is missing: --to DIR"));
        const QString folder = parser.value(QStringLiteral("to"));
        QTextStream out(stdout);
        QTextStream err(stderr);
        // mkpath also succeeds for a folder that already exists, so the isWritable test is what
        // catches an existing folder without write access. Both tests come before any source is
        // searched, so a bad destination imports nothing.
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable()) {
            err << "varno-cli: the folder " << PrintedText::escaped(folder)
                << " cannot be made or written to; nothing was imported\n";
            return Failed;
        }

        // failed starts with the problems found while searching: folders not searched whole and
        // subfolders passed over. The import's own failures are added after the run.
        int failed = 0;
        QStringList sources;
        for (const QString& source : arguments) {
            const QFileInfo info(source);
            // Anything that is not a folder, including a path that does not exist, is handed to
            // the import unchecked.
            if (!info.isDir()) {
                sources.append(source);
                continue;
            }
            const BatchSearch::Outcome found =
                BatchSearch::run(source, BatchMode::clientFilePattern(BatchMode::Mode::Import));
            // The paths found are kept even when the search stopped early, so a folder that was
            // cut short still has the files it did find imported.
            sources += found.paths;
            // A search that hit ResultLimit or could not read the folder counts as one failure for
            // that folder, on top of its unreadable subfolders. For example, a folder cut short at
            // the limit with two unreadable subfolders adds 3 to failed.
            if (found.end == BatchSearch::End::ListFull || found.end == BatchSearch::End::Failed) {
                ++failed;
                out << PrintedText::escaped(source) << ": not searched whole: "
                    << (found.end == BatchSearch::End::Failed
                            ? QStringLiteral("the folder cannot be read")
                            : QStringLiteral("more than %1 files").arg(BatchSearch::ResultLimit))
                    << '\n';
            }
            // A folder passed over may hold files to import: the run failed.
            failed += int(found.unreadableFolders.size());
            for (const QString& unreadable : found.unreadableFolders)
                err << "varno-cli: " << PrintedText::escaped(unreadable) << " cannot be read; it was passed over\n";
        }

        // One session serves every file of the run, and BatchImport works through its files() and
        // ui().
        CliSession session;
        BatchImport batch(session.files(), session.ui());
        // The messages told while a file is imported name that file.
        batch.setAboutFile([&session](const QString& source) { session.ui().setFile(source); });
        // --overwrite maps to Always. Without it, existing destinations are left in place and come
        // back as Skipped.
        const BatchImport::Overwrite overwrite =
            parser.isSet(QStringLiteral("overwrite")) ? BatchImport::Overwrite::Always : BatchImport::Overwrite::Never;
        const BatchImport::Totals totals =
            batch.run(sources, folder, overwrite, {}, [&](const BatchImport::FileResult& result) {
                const QString source = PrintedText::escaped(result.source);
                const QString destination = PrintedText::escaped(result.destination);
                switch (result.status) {
                case BatchImport::Status::Imported: out << source << " -> " << destination << '\n'; break;
                case BatchImport::Status::Skipped:
                    // appeared separates a destination that came into being while the file was
                    // written from one that existed beforehand. Only the second kind is one
                    // --overwrite would replace, so only its line suggests the option.
                    if (result.appeared)
                        out << source << ": skipped, " << destination
                            << " appeared while it was written and was not replaced\n";
                    else
                        out << source << ": skipped, " << destination << " exists (--overwrite replaces it)\n";
                    break;
                case BatchImport::Status::Failed:
                    // For a destination open in the program, the message itself goes after the
                    // arrow, because it begins with the destination and names who has it. Every
                    // other failure gets a "failed:" line.
                    if (destinationInUse(result))
                        out << source << " -> " << PrintedText::escaped(oneLineMessage(result.failure)) << '\n';
                    else
                        out << source << ": failed: " << PrintedText::escaped(failure(result)) << '\n';
                    break;
                }
                out.flush();
            });
        // The folder failures counted during the search join the run's failures, so both the
        // summary and the exit status reflect them.
        failed += totals.failed;
        out << totals.imported << " imported, " << failed << " failed, " << totals.skipped << " skipped\n";
        return failed > 0 ? Failed : Succeeded;
    }

private:
    // The destination is open in the program: its line names who has it.
    static bool destinationInUse(const BatchImport::FileResult& result)
    {
        // The test relies on the wording of the failure text: the destination path followed by ":
        // open by ".
        return result.failure.startsWith(result.destination + QStringLiteral(": open by "));
    }

    // The message that stopped a file in one line.
    static QString failure(const BatchImport::FileResult& result)
    {
        // A failed file with an empty failure text is reported as a prior-year client file at the
        // destination that was left in place.
        if (!result.failure.isEmpty())
            return oneLineMessage(result.failure);
        return result.destination + QStringLiteral(" is a prior-year client file and was not replaced");
    }
};

} // namespace

// Gives a new ImportCommand behind the Command interface.
std::unique_ptr<Command> importCommand()
{
    return std::make_unique<ImportCommand>();
}
