/*
 * Implements the print verb. printRequest turns the options into a PrintRequest or an error text,
 * and printFiles reads each client file in its own CliSession and runs a print job for it into one
 * PdfSurface shared by all the files. The letter printer is built once per run, from a preparer
 * profile loaded from the located settings file and a system clock. QuietProgress swallows the
 * progress reports and never asks to cancel. The PDF is ended after the last file, and the exit
 * status is 1 when the folder is missing, ending the document throws, a file cannot be read or a
 * job reports failure.
 */
#include "CliInteraction.h"
#include "CliSession.h"
#include "Command.h"
#include "document/LetterPrinting.h"
#include "document/PrintJob.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "model/Clock.h"
#include "print/PdfSurface.h"

#include <QFileInfo>
#include <QTextStream>
#include <map>
#include <variant>

namespace {

// Maps the words --pages accepts to pages, with "notes" mapping to PrepNotes. The map is built on
// first use and shared by every lookup after that.
const std::map<QString, PrintPage>& pageWords()
{
    static const std::map<QString, PrintPage> words{
        {QStringLiteral("page1"), PrintPage::Page1},
        {QStringLiteral("page2"), PrintPage::Page2},
        {QStringLiteral("schedules"), PrintPage::Schedules},
        {QStringLiteral("extension"), PrintPage::Extension},
        {QStringLiteral("notes"), PrintPage::PrepNotes},
        {QStringLiteral("form-letter"), PrintPage::FormLetter},
        {QStringLiteral("billing-letter"), PrintPage::BillingLetter},
        {QStringLiteral("voucher"), PrintPage::PaymentVoucher},
    };
    return words;
}

// Nothing to show: a batch run prints without a status window.
class QuietProgress : public PrintProgress {
public:
    void beginCopy(const QString&, int) override {}
    void printing(const QString&) override {}
    // Never asking to cancel lets every job run to its end.
    bool cancelRequested() override { return false; }
};

// What the verb was asked to do.
struct PrintRequest {
    QStringList files;
    QString pdf;
    PrintSelection selection;
    // The margin is in millimetres, and printRequest checks that it is at least 0 and below 50.
    double printableMargin = 0.0;
};

void addPrintOptions(QCommandLineParser& parser)
{
    // --copies and --printable-margin have defaults of 1 and 0, so printRequest always has a value
    // to parse for each of them.
    parser.addOptions({
        {QStringLiteral("pdf"), QStringLiteral("Write the pages to the PDF file OUT (required)."),
         QStringLiteral("OUT")},
        {QStringLiteral("all"), QStringLiteral("Print all pages: page 1, page 2, schedules, voucher (the default).")},
        {QStringLiteral("notes"), QStringLiteral("Add the preparation notes.")},
        {QStringLiteral("pages"),
         QStringLiteral("Print only these pages, in the job's fixed order: a comma-separated list of page1, page2, "
                        "schedules, extension, notes, form-letter, billing-letter, voucher."),
         QStringLiteral("LIST")},
        {QStringLiteral("copies"), QStringLiteral("Collated copies (0 prints nothing)."), QStringLiteral("N"),
         QStringLiteral("1")},
        {QStringLiteral("printable-margin"),
         QStringLiteral("The page's printable area starts MM millimetres inside every edge, as a printer's does."),
         QStringLiteral("MM"), QStringLiteral("0")},
    });
}

std::variant<PrintRequest, QString> printRequest(const QCommandLineParser& parser, const QStringList& files)
{
    PrintRequest request;
    request.files = files;
    request.pdf = parser.value(QStringLiteral("pdf"));
    // --pdf has no default, so an empty value means it was not given or was given empty, and both
    // are refused.
    if (request.pdf.isEmpty())
        return QStringLiteral("--pdf OUT is required");
    // --pages switches the selection to SelectedPages and cannot be combined with --all.
    if (parser.isSet(QStringLiteral("pages"))) {
        if (parser.isSet(QStringLiteral("all")))
            return QStringLiteral("--all and --pages exclude each other");
        request.selection.mode = PrintSelection::Mode::SelectedPages;
        // Each comma-separated word is trimmed before the lookup, so "page1, voucher" works. An
        // empty word, as in "page1,,voucher", is not in the map and is refused.
        for (const QString& word : parser.value(QStringLiteral("pages")).split(QLatin1Char(','))) {
            const auto found = pageWords().find(word.trimmed());
            if (found == pageWords().end())
                return QStringLiteral("unknown page '") + word.trimmed() + QStringLiteral("' in --pages");
            request.selection.selected.append(found->second);
        }
        // With --pages, --notes appends PrepNotes to the selected pages.
        if (parser.isSet(QStringLiteral("notes")))
            request.selection.selected.append(PrintPage::PrepNotes);
    } else {
        request.selection.mode = PrintSelection::Mode::AllPages;
        // Without --pages, --notes sets includePrepNotes on the all-pages selection instead.
        request.selection.includePrepNotes = parser.isSet(QStringLiteral("notes"));
    }
    bool ok = false;
    // toInt leaves ok false for anything that is not a whole number, such as "2.5" or "two".
    request.selection.copies = parser.value(QStringLiteral("copies")).toInt(&ok);
    if (!ok || request.selection.copies < 0 || request.selection.copies > 999)
        return QStringLiteral("--copies takes a whole number from 0 to 999");
    request.printableMargin = parser.value(QStringLiteral("printable-margin")).toDouble(&ok);
    // Margins from 0 up to, but not including, 50 are accepted. 50 and above are refused, as is
    // text that is not a number.
    if (!ok || request.printableMargin < 0 || request.printableMargin >= 50)
        return QStringLiteral("--printable-margin takes millimetres from 0 to below 50");
    return request;
}

int printFiles(const PrintRequest& request)
{
    QTextStream err(stderr);
    // Every page would fail the same way: the missing folder is told once.
    const QString pdfFolder = QFileInfo(request.pdf).absolutePath();
    // The folder is checked before any file is read, so a missing folder returns 1 with nothing
    // printed.
    if (!QFileInfo(pdfFolder).isDir()) {
        err << "varno-cli: " << request.pdf << ": the folder " << pdfFolder << " does not exist; nothing was printed\n";
        return 1;
    }
    // A single CliInteraction serves the whole run and is passed to every print job, while each
    // file also has its own session's ui.
    CliInteraction ui;
    QuietProgress progress;
    // The letters are filled from this installation's preparer profile.
    PreparerProfile profile;
    profile.load(SettingsFile(SettingsFile::locate()));
    const SystemClock clock;
    const LetterPrinter letters = clientLetterPrinter(profile, clock);
    PdfSurface pdf(request.pdf, request.printableMargin);
    bool failed = false;
    for (const QString& path : request.files) {
        // Each file gets a fresh session, so nothing read from one file carries over into the
        // next.
        CliSession session;
        session.ui().setFile(path);
        ui.setFile(path);
        // A file that cannot be read is skipped and marks the run failed, and the remaining files
        // still print into the same PDF.
        if (!session.read(path)) {
            err << "varno-cli: " << path << " was not printed\n";
            err.flush();
            failed = true;
            continue;
        }
        // A job that reports failure marks the run failed but does not stop the remaining files.
        if (RunPrintJob(pdf, session.fields(), request.selection, ui, progress, letters).failed)
            failed = true;
    }
    // endDocument is called even when every file failed. A PrintFailure it throws is reported and
    // returns 1 before the page count is looked at.
    try {
        pdf.endDocument();
    } catch (const PrintFailure& failure) {
        err << "varno-cli: " << request.pdf << ": " << failure.error.description << "\n";
        return 1;
    }
    // With zero pages the message says the PDF was not written, but the exit status still depends
    // only on failed.
    if (pdf.pageCount() == 0)
        err << "varno-cli: nothing was printed; " << request.pdf << " was not written\n";
    return failed ? 1 : 0;
}

class PrintCommand : public Command {
public:
    PrintCommand()
        : Command(QStringLiteral("print"), QStringLiteral("FILE..."),
                  QStringLiteral("print the forms of client files into one PDF"), 1, -1)
    {
    }

protected:
    void describe(QCommandLineParser& parser) const override
    {
        parser.setApplicationDescription(
            QStringLiteral("Prints the forms of each client FILE, one after another, into one PDF of US-letter "
                           "pages, as a batch print does. A file that cannot be read is told and skipped; a page "
                           "that fails is told with its print error. The PDF is written whole or not at all, and "
                           "not at all when nothing was printed. Exit status 1 when a file or a page failed. The "
                           "letters are filled from this installation's preparer profile."));
        parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The client files to print."),
                                     QStringLiteral("FILE..."));
        addPrintOptions(parser);
    }

    int execute(const QCommandLineParser& parser, const QStringList& arguments) override
    {
        const auto request = printRequest(parser, arguments);
        // printRequest returns either the request or the reason the call is wrong, and the reason
        // becomes a usage error.
        if (const QString* wrong = std::get_if<QString>(&request))
            return wrongCall(*wrong);
        return printFiles(std::get<PrintRequest>(request));
    }
};

} // namespace

// Gives a new PrintCommand behind the Command interface.
std::unique_ptr<Command> printCommand()
{
    return std::make_unique<PrintCommand>();
}
