#pragma once

#include "document/ClientFileKey.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

// One client file of the practice as the Clients window and `varno-cli list`
// show it: who the client is, the return's figures, its state and who has it
// open. Kept small: the window holds one per client file.
struct ClientRow {
    enum class State : quint8 {
        Current,          // this year's client file
        NotRolledForward, // last year's file with no file of this year beside it
        Unreadable,       // `problem` says why
    };

    QString path; // full path of the client file
    QString clientName;
    QString taxpayerId; // FEIN or SSN as the return shows it
    QString problem;    // why the file could not be read
    QString lockedBy;   // "Jane Preparer on FRONT-DESK since 10:42"; empty when free
    State state = State::Current;
    bool extensionFiled = false;
    quint8 locationsWithRows = 0;
    qint32 errors = 0;
    qint32 warnings = 0;
    // Amounts in cents: lines 6, 9, 14, 15, 16 and 17 of page 2.
    qint64 remainingCost = 0;
    qint64 tax = 0;
    qint64 totalDue = 0;
    qint64 paid = 0;
    qint64 balanceDue = 0;
    qint64 overpayment = 0;
    // Line 9 of last year's file of the same name beside this year's file;
    // nothing when there is none or it cannot be read.
    std::optional<qint64> lastYearTax;
    QDate completed; // from the preparation notes; null when empty
    QDate filed;
    qint64 savedMsecs = 0; // last modification, ms since the epoch (UTC)

    QString fileName() const;
    bool operator==(const ClientRow&) const = default;
};

namespace ClientList {

// The columns, in the fixed order of `varno-cli list` and the window.
enum class Column {
    Name,
    TaxpayerId,
    File,
    Locations,
    RemainingCost,
    Tax,
    TotalDue,
    Paid,
    Balance,
    Overpayment,
    Extension,
    Completed,
    Filed,
    Errors,
    Warnings,
    Saved,
    OpenBy,
    State,
    LastYearTax,
};
inline constexpr int ColumnCount = int(Column::LastYearTax) + 1;

// The column's heading ("Name", "FEIN/SSN", ...) and its key in CSV and JSON
// ("name", "taxpayer_id", ...).
QString columnTitle(Column column);
QString columnKey(Column column);
// Amounts and counts, which exports write as numbers.
bool isNumeric(Column column);
// The cell as shown: amounts with separators, dates as MM/DD/YYYY.
QString cellText(const ClientRow& row, Column column);
// The cell as exported: amounts without separators, dates as YYYY-MM-DD.
QString exportText(const ClientRow& row, Column column);
// Orders two rows by the column (amounts and dates by value, texts ignoring
// letter case), ties by path.
bool lessThan(const ClientRow& a, const ClientRow& b, Column column);

enum class Filter { All, NotFiled, BalanceDue, Errors, Extended, NotRolledForward };
// "not-filed", "balance-due", "errors", "extended", "not-rolled-forward";
// "all" for All.
QString filterKey(Filter filter);
std::optional<Filter> filterFromKey(const QString& key);
bool matches(const ClientRow& row, Filter filter);
// The search box: a part of the name, the FEIN/SSN (digits alone match too)
// or the file name, letter case ignored; empty matches every row.
bool matchesSearch(const ClientRow& row, const QString& text);

// The totals line: the sums of the amounts of `rows`.
struct Totals {
    int rows = 0;
    qint64 remainingCost = 0;
    qint64 tax = 0;
    qint64 totalDue = 0;
    qint64 paid = 0;
    qint64 balanceDue = 0;
    qint64 overpayment = 0;
    // Nothing when no row has last year's tax.
    std::optional<qint64> lastYearTax;

    // The sums as the amounts of a row, for the cells of the totals line.
    ClientRow asRow() const;
    // "Totals, 3 clients".
    QString label() const;
};
Totals totals(const QList<const ClientRow*>& rows);

// The rows as CSV with the export rules of the schedules: UTF-8 with a
// byte-order mark, a heading line, amounts without separators, cells that
// a spreadsheet would take as a formula guarded.
QByteArray csv(const QList<const ClientRow*>& rows);
// The heading line and one row's line of csv(), each with its line end, for
// rows written as they are read.
QString csvHeading();
QString csvLine(const ClientRow& row);

// Reads one client file (this year's or last year's) into its row; a file
// that cannot be read gives a row in state Unreadable saying why. `today` is
// the day the review takes the return to be filed. Last year's tax is read
// from the file LastYearFile::nameBeside() names.
ClientRow readRow(const QString& path, QDate today);

struct Found {
    QStringList files;
    // The folders given, or found below them, that could not be listed.
    QStringList unreadableFolders;
};
// Every client file of `folders` and the folders below them: this year's
// files, and last year's files that have no file of this year beside them.
// `keepGoing` runs at every folder and stops the search by returning false.
Found clientFiles(const QStringList& folders, const std::function<bool()>& keepGoing = {});
// The row that stands for a folder that could not be listed.
ClientRow unreadableFolderRow(const QString& folder);

} // namespace ClientList

// The index of rows already read, kept in the user's cache folder and never
// beside the client files: a row is taken from it only while the file's path,
// size, modification time and inode are as they were, and last year's file
// beside it is as it was or still missing. A damaged index, or one
// written by another version, is dropped and rebuilt.
class ClientIndex {
public:
    // The index file in `cacheFolder` ($XDG_CACHE_HOME/varno when empty). A row
    // is found only when it was reviewed on `reviewDay`: the review's findings
    // change with the day.
    explicit ClientIndex(QString cacheFolder = {}, QDate reviewDay = QDate::currentDate());

    void load();
    // The row of `path` when the file is unchanged since it was stored.
    std::optional<ClientRow> find(const QString& path) const;
    // Keeps the row (its lock holder left out) under the file as find() last
    // saw it, or as it is now: a file changed while it was read is read again
    // next time.
    void store(const ClientRow& row);
    // The row of `path`: from the index while the file is unchanged, its lock
    // holder looked up afresh, else read (ClientList::readRow) and stored.
    ClientRow rowOf(const QString& path);
    // The rows of `paths`, in their order, as rowOf() gives them; the files
    // not in the index are read side by side, one thread a processor.
    QList<ClientRow> rowsOf(const QStringList& paths);
    // Every client file of `folders` as ClientList::clientFiles() finds them.
    // A search that ran to its end forgets the rows of the files below those
    // folders that it did not find: a deleted client's name and figures do
    // not stay in the index.
    ClientList::Found clientFiles(const QStringList& folders, const std::function<bool()>& keepGoing = {});
    // Writes the index whole (a new file renamed into place); false when it
    // could not be written, which costs only speed next time, and
    // saveProblem() then says so for the user.
    bool save();
    const QString& saveProblem() const { return m_saveProblem; }

    // A row was stored since the index was loaded or saved.
    bool changed() const { return m_changed; }
    const QString& filePath() const { return m_file; }

private:
    // The file as it was read, and last year's file beside it.
    struct Stamps {
        ClientFileKey file;
        std::optional<ClientFileKey> lastYear;
        bool operator==(const Stamps&) const = default;
    };
    struct Entry {
        Stamps stamps;
        qint64 reviewDay = 0;
        ClientRow row;
    };

    // The stamps of the file at `path` as they are now; nothing when it cannot
    // be looked at.
    static std::optional<Stamps> stampsOf(const QString& path);
    // The bytes of the index file when it is a regular file of the user's own.
    std::optional<QByteArray> ownIndexBytes() const;
    void loadFrom(const QByteArray& bytes);
    // Why the index could not be written; nothing when it was.
    std::optional<QString> write() const;
    // Whether a lock file may stand beside `path`: each folder's lock files
    // are listed once, at the first client file of it.
    bool mayBeLocked(const QString& path);
    // The row found in the index, with its lock holder looked up afresh.
    ClientRow withLockHolder(ClientRow row);

    QString m_file;
    qint64 m_reviewDay;
    bool m_changed = false;
    QString m_saveProblem;
    QHash<QString, std::optional<QSet<QString>>> m_lockFiles;
    QHash<QString, Entry> m_entries;
    // The stamps of each file find() looked at, for store() to keep.
    mutable QHash<QString, Stamps> m_looked;
};

// A listing of folders on the batch worker: rows reach the interface in
// groups as they are read (from the index when unchanged), with progress, and
// Cancel stops it between files. The interface thread never waits on it.
class ClientListRun : public QObject {
    Q_OBJECT

public:
    explicit ClientListRun(QObject* parent = nullptr);
    // Stops a listing still running and waits for the file it reads.
    ~ClientListRun() override;

    // `cacheFolder` as ClientIndex takes it. A listing still running is
    // cancelled first; nothing more of it is sent.
    void start(const QStringList& folders, const QString& cacheFolder = {});
    void cancel();
    bool running() const { return m_running; }
    // Why the index of the last listing that ended could not be written
    // (ClientIndex::saveProblem()); empty when it was, or had nothing new.
    const QString& indexProblem() const { return m_indexProblem; }

Q_SIGNALS:
    void rowsRead(const QList<ClientRow>& rows);
    void progressed(int done, int total);
    // The listing ended (or was cancelled); every row found was sent.
    void finished(bool cancelled);

private:
    struct Listing;

    // Takes what the worker of `generation` has read so far and sends it on.
    void deliver(quint64 generation);
    // The worker's side of one listing.
    static void list(Listing& listing, const QStringList& folders, const QString& cacheFolder);

    quint64 m_generation = 0;
    bool m_running = false;
    QString m_indexProblem;
    // Each listing by generation, until its worker has ended.
    std::map<quint64, std::unique_ptr<Listing>> m_listings;
};
