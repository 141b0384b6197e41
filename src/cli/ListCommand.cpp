/*
 * Implements the list verb. A ClientIndex loaded from its saved state gathers the client files
 * under the given folders. Their rows are then read in chunks of ChunkFiles, counting unreadable
 * files, applying --filter and printing each matching row as tab-separated text, CSV or one JSON
 * object per line. Unreadable folders are reported on standard error first, and the index is saved
 * afterwards only if it changed. The summary goes to standard output for the tab format and to
 * standard error otherwise, so CSV and JSON output holds only rows.
 */
#include "Command.h"
#include "PrintedText.h"
#include "document/ClientList.h"
#include "model/FileNames.h"

#include <QTextStream>

namespace {

using ClientList::Column;

// The row with its texts as the command line prints them: a tab or line
// break inside a name would start another cell or line.
ClientRow printable(ClientRow row)
{
    // Only these five texts are escaped. The row is taken by value, so the caller's row stays as
    // it was.
    for (QString* text : {&row.path, &row.clientName, &row.taxpayerId, &row.problem, &row.lockedBy})
        *text = PrintedText::escaped(*text);
    return row;
}

// A cell as a JSON value: amounts and counts as numbers, the extension as
// true or false, an empty cell as null.
QString jsonValue(const ClientRow& row, Column column)
{
    // Any column with empty export text becomes null, so a missing amount reads as null rather
    // than 0. The Extension test below is reached only for rows that have text in that column.
    const QString text = ClientList::exportText(row, column);
    if (text.isEmpty())
        return QStringLiteral("null");
    // The export text of a numeric column is written unquoted, as a JSON number.
    if (ClientList::isNumeric(column))
        return text;
    if (column == Column::Extension)
        return row.extensionFiled ? QStringLiteral("true") : QStringLiteral("false");
    return PrintedText::jsonString(text);
}

// Tabs is used when neither --csv nor --json is given.
enum class Format { Tabs, Csv, Json };

// A JSON object's member: its key and value.
QString jsonMember(const QString& key, const QString& value)
{
    return PrintedText::jsonString(key) + QLatin1Char(':') + value;
}

QString jsonLine(const ClientRow& row)
{
    QStringList members;
    // The keys follow column order, so each JSON object holds the columns in the same order as the
    // tab and CSV lines, with file_bytes added right after the file column.
    for (int c = 0; c < ClientList::ColumnCount; ++c) {
        const Column column = Column(c);
        members << jsonMember(ClientList::columnKey(column), jsonValue(row, column));
        // The file's name as its bytes are, for a script to reach the file
        // whatever its name holds.
        if (column == Column::File)
            members << jsonMember(QStringLiteral("file_bytes"), PrintedText::jsonString(QString::fromLatin1(
                                                                    FileNames::encode(row.fileName()).toBase64())));
    }
    // Every object ends with a newline, giving one JSON object per line.
    return QLatin1Char('{') + members.join(QLatin1Char(',')) + QStringLiteral("}\n");
}

QString line(const ClientRow& row, Format format)
{
    // JSON rows skip printable(), because jsonString escapes control characters itself. Escaping
    // first would turn a line break into a backslash sequence whose backslash jsonString then
    // escapes again.
    if (format == Format::Json)
        return jsonLine(row);
    // CSV and tab lines are built from the escaped texts, so a tab or line break inside a name
    // cannot split a cell or a line.
    const ClientRow shown = printable(row);
    if (format == Format::Csv)
        return ClientList::csvLine(shown);
    QStringList cells;
    for (int c = 0; c < ClientList::ColumnCount; ++c)
        cells << ClientList::exportText(shown, Column(c));
    // Cells are joined without quoting, since escaping leaves no tab or line break inside a cell.
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// The files read side by side before their lines are written.
constexpr qsizetype ChunkFiles = 64;

class ListCommand : public Command {
public:
    ListCommand()
        : Command(QStringLiteral("list"), QStringLiteral("DIR..."),
                  QStringLiteral("list every client file of folders with its figures and state"), 1, -1)
    {
    }

protected:
    void describe(QCommandLineParser& parser) const override
    {
        parser.setApplicationDescription(
            QStringLiteral("Lists every client file of the folders and the folders below them, this year's\n"
                           "and last year's that were not rolled forward, one line each, as the Clients\n"
                           "window shows them: name, taxpayer_id, file, locations, remaining_cost, tax,\n"
                           "total_due, paid, balance_due, overpayment, extension, completed, filed, errors,\n"
                           "warnings, saved, open_by, state, last_year_tax (line 9 of last year's file of\n"
                           "the same name beside the file; empty when there is none). Tab-separated by\n"
                           "default, without a heading; amounts without separators, dates as YYYY-MM-DD.\n"
                           "Then \"N clients, M unreadable\" (on standard error with --csv and --json). Exit\n"
                           "status 1 when any file or folder could not be read."));
        parser.addPositionalArgument(QStringLiteral("DIR..."), QStringLiteral("The folders to list."));
        parser.addOption(m_csv);
        parser.addOption(m_json);
        parser.addOption(m_filter);
    }

    int execute(const QCommandLineParser& parser, const QStringList& arguments) override
    {
        // Giving --csv and --json together is refused rather than letting one of them win.
        if (parser.isSet(m_csv) && parser.isSet(m_json))
            return wrongCall(QStringLiteral("--csv and --json cannot be given together"));
        const QString filterKey = parser.value(m_filter);
        // No --filter means All. An unknown key gives nullopt, which is reported as a usage error.
        const std::optional<ClientList::Filter> filter =
            filterKey.isEmpty() ? ClientList::Filter::All : ClientList::filterFromKey(filterKey);
        if (!filter)
            return wrongCall(QStringLiteral("unknown filter '%1'").arg(filterKey));
        const Format format = parser.isSet(m_csv) ? Format::Csv : parser.isSet(m_json) ? Format::Json : Format::Tabs;

        QTextStream out(stdout);
        if (format == Format::Csv) {
            // The byte-order mark and heading are written before any folder is read, so they
            // appear even when no client is listed.
            out << QChar(0xFEFF) << ClientList::csvHeading();
        }
        int status = Succeeded;
        ClientIndex index;
        index.load();
        // clientFiles returns the files found and the folders it could not read as separate lists.
        const ClientList::Found found = index.clientFiles(arguments);
        // A folder that cannot be listed counts as unreadable: its client
        // files are unknown.
        int unreadable = int(found.unreadableFolders.size());
        QTextStream err(stderr);
        for (const QString& folder : found.unreadableFolders) {
            err << "varno-cli list: " << PrintedText::escaped(folder) << " is not a folder that can be read\n";
            status = Failed;
        }
        int listed = 0;
        const QStringList& paths = found.files;
        // Paths are read ChunkFiles at a time, and the output is flushed after each chunk, so
        // lines appear while the listing goes on. For example, 130 files are read as 64, 64 and 2.
        for (qsizetype from = 0; from < paths.size(); from += ChunkFiles) {
            for (const ClientRow& row : index.rowsOf(paths.mid(from, ChunkFiles))) {
                // Unreadable files are counted before the filter is applied, so they fail the run
                // even when the filter hides their line.
                if (row.state == ClientRow::State::Unreadable) {
                    ++unreadable;
                    status = Failed;
                }
                if (!ClientList::matches(row, *filter))
                    continue;
                ++listed;
                out << line(row, format);
            }
            out.flush();
        }
        // The index is saved only when reading rows changed it. A failed save is reported but
        // leaves the exit status as it is.
        if (index.changed() && !index.save())
            err << "varno-cli list: " << PrintedText::escaped(index.saveProblem()) << '\n';
        // The summary uses a stream of its own. Since out was flushed at the end of every chunk,
        // in the tab format the summary follows the last row.
        QTextStream summary(format == Format::Tabs ? stdout : stderr);
        summary << listed << " clients, " << unreadable << " unreadable\n";
        return status;
    }

private:
    // The options are members so that execute tests the same objects that describe added to the
    // parser.
    const QCommandLineOption m_csv{QStringLiteral("csv"),
                                   QStringLiteral("CSV as the Clients window exports it: UTF-8 with a byte-order "
                                                  "mark, a heading line, CR LF line ends.")};
    const QCommandLineOption m_json{QStringLiteral("json"),
                                    QStringLiteral("One JSON object per client file and line, keyed by the names "
                                                   "above.")};
    const QCommandLineOption m_filter{QStringLiteral("filter"),
                                      QStringLiteral("Only the client files that are not-filed, balance-due, errors, "
                                                     "extended or not-rolled-forward."),
                                      QStringLiteral("KEY")};
};

} // namespace

// Gives a new ListCommand behind the Command interface.
std::unique_ptr<Command> listCommand()
{
    return std::make_unique<ListCommand>();
}
