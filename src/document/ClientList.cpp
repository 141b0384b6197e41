/*
 * Builds client-list rows from return files found under folders, and turns them into shown text,
 * export text, sort order, filter and search matches, totals and CSV. clientFiles searches the
 * folders and keeps last year's files only where no file of this year shares the base name.
 * readRow reads each file into a ClientRow, marking it NotRolledForward when its layout is not the
 * program year, or Unreadable with the failure message that opening the file again in batch mode
 * gives. cell is where a row becomes text. compareRows, cell and isNumeric all classify columns
 * through amountOf and countOf, so their treatment of a column agrees.
 */
#include "document/ClientList.h"

#include "document/BatchSearch.h"
#include "document/ClientFileKey.h"
#include "document/ClientFiles.h"
#include "document/LastYearFile.h"
#include "engine/LocationSchedules.h"
#include "engine/PenaltiesAndInterest.h"
#include "engine/ReturnReview.h"
#include "io/ClientFileInput.h"
#include "io/ClientFileLock.h"
#include "io/ClientFileReader.h"
#include "io/DefaultFolders.h"
#include "io/EarliestLayout.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/DelimitedText.h"
#include "model/Edition.h"
#include "model/FileNames.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include <QFileInfo>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <ctime>
#include <limits>

// With no slash, lastIndexOf gives -1 and the whole path is returned.
QString ClientRow::fileName() const
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

namespace ClientList {

namespace {

using State = ClientRow::State;

// Each CSV line ends with CR LF.
const QString LineEnd = QStringLiteral("\r\n");

struct ColumnNames {
    Column column;
    const char16_t* title;
    const char16_t* key;
};

// namesOf indexes this table by int(column) and never checks the entry's column, so entries must
// follow the Column enum's order, one per column.
constexpr ColumnNames Names[ColumnCount] = {
    {Column::Name, u"Name", u"name"},
    {Column::TaxpayerId, u"FEIN/SSN", u"taxpayer_id"},
    {Column::File, u"File", u"file"},
    {Column::Locations, u"Locations", u"locations"},
    {Column::RemainingCost, u"Remaining Cost", u"remaining_cost"},
    {Column::Tax, u"Tax", u"tax"},
    {Column::TotalDue, u"Total Due", u"total_due"},
    {Column::Paid, u"Paid", u"paid"},
    {Column::Balance, u"Balance Due", u"balance_due"},
    {Column::Overpayment, u"Overpayment", u"overpayment"},
    {Column::Extension, u"Extension", u"extension"},
    {Column::Completed, u"Completed", u"completed"},
    {Column::Filed, u"Filed", u"filed"},
    {Column::Errors, u"Errors", u"errors"},
    {Column::Warnings, u"Warnings", u"warnings"},
    {Column::Saved, u"Saved", u"saved"},
    {Column::OpenBy, u"Open By", u"open_by"},
    {Column::State, u"State", u"state"},
    {Column::LastYearTax, u"Last Year's Tax", u"last_year_tax"},
};

const ColumnNames& namesOf(Column column)
{
    return Names[int(column)];
}

// The amounts every row has; last year's tax, which a row may lack, is apart.
std::optional<qint64> amountOf(const ClientRow& row, Column column)
{
    // A column outside this set gives nullopt; isNumeric, cell and compareRows use that to tell
    // amount columns apart.
    switch (column) {
    case Column::RemainingCost: return row.remainingCost;
    case Column::Tax: return row.tax;
    case Column::TotalDue: return row.totalDue;
    case Column::Paid: return row.paid;
    case Column::Balance: return row.balanceDue;
    case Column::Overpayment: return row.overpayment;
    default: return std::nullopt;
    }
}

QString amountText(qint64 cents, bool exported)
{
    // Exports use formatScaled with two decimal places; the screen uses formatCents.
    return exported ? Money::formatScaled(cents, 2, false) : Money::formatCents(cents);
}

// Counts and dates of a return: a file that could not be read has none, and
// the review counts only this year's returns.
std::optional<qint64> countOf(const ClientRow& row, Column column)
{
    switch (column) {
    case Column::Locations: return row.locationsWithRows;
    // Rows that are not Current give nullopt here. cell then reaches its switch's default and
    // shows these cells blank.
    case Column::Errors: return row.state == State::Current ? std::optional<qint64>(row.errors) : std::nullopt;
    case Column::Warnings: return row.state == State::Current ? std::optional<qint64>(row.warnings) : std::nullopt;
    default: return std::nullopt;
    }
}

QDate dateOf(const ClientRow& row, Column column)
{
    // Columns without a date give a null QDate.
    return column == Column::Completed ? row.completed : column == Column::Filed ? row.filed : QDate();
}

// When the file was saved, in local time, as text. The C library converts:
// Qt reads the system's time zone afresh at each conversion, which thousands
// of rows would repeat.
QString savedText(const ClientRow& row, bool exported)
{
    // Zero means readRow found no modification time.
    if (row.savedMsecs == 0)
        return {};
    // Integer division truncates: 1500 ms gives 1 second.
    const time_t seconds = time_t(row.savedMsecs / 1000);
    tm local{};
    if (!::localtime_r(&seconds, &local))
        return {};
    // tm_year counts from 1900 and tm_mon from 0.
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    const QTime time(local.tm_hour, local.tm_min, local.tm_sec);
    if (exported)
        return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
               time.toString(QStringLiteral("HH:mm:ss"));
    return date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm"));
}

QString stateText(const ClientRow& row, bool exported)
{
    switch (row.state) {
    case State::Current: return exported ? QStringLiteral("current") : QStringLiteral("Current");
    case State::NotRolledForward:
        return exported ? QStringLiteral("not-rolled-forward") : QStringLiteral("Not yet rolled forward");
    case State::Unreadable: break;
    }
    // Unreadable leaves the switch so that the problem text can be appended to the label.
    return (exported ? QStringLiteral("unreadable: ") : QStringLiteral("Unreadable: ")) + row.problem;
}

// The cell's text, shown or exported: amounts with or without separators,
// dates as MM/DD/YYYY or YYYY-MM-DD.
QString cell(const ClientRow& row, Column column, bool exported)
{
    // An unreadable row never had its figures filled, so its amount, count and extension cells
    // stay blank.
    const bool read = row.state != State::Unreadable;
    if (const std::optional<qint64> amount = amountOf(row, column)) {
        return read ? amountText(*amount, exported) : QString();
    }
    if (const std::optional<qint64> count = countOf(row, column))
        return read ? QString::number(*count) : QString();
    switch (column) {
    case Column::Name: return row.clientName;
    case Column::TaxpayerId: return row.taxpayerId;
    case Column::File: return FileNames::readable(row.fileName());
    case Column::Extension:
        if (!read)
            return {};
        if (exported)
            return row.extensionFiled ? QStringLiteral("yes") : QStringLiteral("no");
        return row.extensionFiled ? QStringLiteral("Yes") : QString();
    case Column::Completed:
    case Column::Filed: {
        const QDate date = dateOf(row, column);
        // A null date gives an empty string.
        return date.toString(exported ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("MM/dd/yyyy"));
    }
    case Column::Saved: return savedText(row, exported);
    case Column::OpenBy: return row.lockedBy;
    case Column::State: return stateText(row, exported);
    // This column is not in amountOf; it is blank when the row has no figure for last year.
    case Column::LastYearTax: return row.lastYearTax ? amountText(*row.lastYearTax, exported) : QString();
    default: return {};
    }
}

template <typename T> int compareValues(const T& a, const T& b)
{
    // The result is -1, 0 or 1: for a=3 and b=5 it is 0 - 1 = -1.
    return (b < a) - (a < b);
}

int compareRows(const ClientRow& a, const ClientRow& b, Column column)
{
    if (const std::optional<qint64> amount = amountOf(a, column))
        return compareValues(*amount, *amountOf(b, column));
    switch (column) {
    case Column::Locations: return compareValues(a.locationsWithRows, b.locationsWithRows);
    case Column::Errors: return compareValues(a.errors, b.errors);
    case Column::Warnings: return compareValues(a.warnings, b.warnings);
    case Column::Extension: return compareValues(a.extensionFiled, b.extensionFiled);
    case Column::Completed:
    case Column::Filed: return compareValues(dateOf(a, column).toJulianDay(), dateOf(b, column).toJulianDay());
    case Column::Saved: return compareValues(a.savedMsecs, b.savedMsecs);
    // An empty optional compares below any value, so rows without last year's tax sort first in
    // ascending order.
    case Column::LastYearTax: return compareValues(a.lastYearTax, b.lastYearTax);
    case Column::State:
        // States are ordered by their enum values; ties are ordered by the problem text, ignoring
        // case.
        if (a.state != b.state)
            return compareValues(a.state, b.state);
        return QString::compare(a.problem, b.problem, Qt::CaseInsensitive);
    // Other columns are compared by their shown text, ignoring case.
    default: return QString::compare(cell(a, column, false), cell(b, column, false), Qt::CaseInsensitive);
    }
}

// The text without the dashes and blanks a taxpayer number is written with.
QString bareNumber(const QString& text)
{
    // "12-345 6789" becomes "123456789".
    QString bare;
    for (const QChar c : text) {
        if (c != QLatin1Char('-') && !c.isSpace())
            bare += c;
    }
    return bare;
}

bool allDigits(const QString& text)
{
    // Empty text does not count as digits, so a search made only of dashes matches nothing by
    // number.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool hasDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// Records what a read of the file told, to give its failure as the program
// words it.
class ReadMessages : public Interaction {
public:
    // Every question takes its default answer, so the read never waits for a user.
    Answer ask(const Question& question) override { return question.defaultAnswer; }
    void tell(const QString& text, const QString&, Icon icon) override
    {
        // The first message with an icon is kept as the failure; m_last keeps the latest message
        // of any kind.
        if (!m_failure && icon != Icon::None)
            m_failure = text;
        m_last = text;
    }
    std::optional<QString> chooseOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    void setBusy(bool) override {}
    void processEvents() override {}

    // The message that stopped the read: the first that was not a warning.
    QString failure() const
    {
        if (m_failure)
            return oneLineMessage(*m_failure);
        // Without such a message, the last message is used, and failing that, a fixed text.
        return m_last.isEmpty() ? QStringLiteral("The file could not be read.") : oneLineMessage(m_last);
    }

private:
    std::optional<QString> m_failure;
    QString m_last;
};

// Why the file cannot be read, in the words the program tells it: the file is
// read again as a batch opens it, which tells every failure.
QString readProblem(const QString& path)
{
    ReadMessages messages;
    SettingsFile settings;
    DefaultFolders folders;
    ClientReturn clientReturn;
    // The return is marked as running a batch, so the open reports its failures through messages.
    clientReturn.setBatchRunning(true);
    ClientFiles files(clientReturn, messages, settings, folders);
    files.OpenClientFile(path);
    return messages.failure();
}

ClientRow unreadable(ClientRow row, const QString& problem)
{
    row.state = State::Unreadable;
    row.problem = problem;
    return row;
}

qint64 lineCents(const ReturnFields& fields, int line)
{
    return Money::cents(fields.grdComputationOfPPT.cell(line, ComputationColumn::B));
}

void fillFigures(ClientRow& row, const ReturnFields& fields)
{
    row.clientName = fields.text(Field::Page1_txtName).trimmed();
    const QString& id = fields.text(Field::Page1_TaxpayerIDNo);
    // An ID with no digit is treated as absent.
    row.taxpayerId = hasDigit(id) ? id : QString();
    // Counts locations 1 through LocationCount whose schedules have rows.
    for (int location = 1; location <= LocationCount; ++location) {
        if (ConstLocationSchedules(fields.schedules, location).hasRows())
            ++row.locationsWithRows;
    }
    // The figures are column B of the computation grid, converted to cents.
    row.remainingCost = lineCents(fields, ComputationRow::Line6);
    row.tax = lineCents(fields, ComputationRow::Line9);
    row.totalDue = lineCents(fields, ComputationRow::Line14);
    row.paid = lineCents(fields, ComputationRow::Line15);
    row.balanceDue = lineCents(fields, ComputationRow::Line16);
    row.overpayment = lineCents(fields, ComputationRow::Line17);
    row.extensionFiled = PenaltiesAndInterest::extensionRequested(fields);
    row.completed = PenaltiesAndInterest::noteDate(fields, Field::NoteGeneral_mskDateReturnCompleted);
    row.filed = PenaltiesAndInterest::noteDate(fields, Field::NoteGeneral_mskDateReturnFiled);
}

// Line 9 of last year's file beside this year's file at `path`.
std::optional<qint64> lastYearTaxOf(const QString& path)
{
    const QString lastYear = LastYearFile::nameBeside(path);
    // An empty name means there is no file of last year beside this one.
    if (lastYear.isEmpty())
        return std::nullopt;
    const std::optional<ReturnFields> fields = LastYearFile::read(lastYear);
    return fields ? std::optional<qint64>(lineCents(*fields, ComputationRow::Line9)) : std::nullopt;
}

void countFindings(ClientRow& row, const ReturnFields& fields, QDate today)
{
    const ReturnReview::Counts counts = ReturnReview::count(fields, today);
    // The review counts are narrowed to qint32.
    row.errors = qint32(counts.errors);
    row.warnings = qint32(counts.warnings);
}

bool hasSuffix(const QString& path, const QString& suffix)
{
    // There must be a dot directly before the suffix and the path must be longer than the suffix,
    // so "aDXX" with suffix "DXX" fails.
    return path.size() > suffix.size() && path.at(path.size() - suffix.size() - 1) == QLatin1Char('.') &&
           path.endsWith(suffix, Qt::CaseInsensitive);
}

} // namespace

QString columnTitle(Column column)
{
    return QString::fromUtf16(namesOf(column).title);
}

QString columnKey(Column column)
{
    return QString::fromUtf16(namesOf(column).key);
}

bool isNumeric(Column column)
{
    // A default row is enough because amountOf and countOf choose by column. LastYearTax is added
    // because amountOf leaves it out.
    const ClientRow row;
    return amountOf(row, column) || countOf(row, column) || column == Column::LastYearTax;
}

QString cellText(const ClientRow& row, Column column)
{
    return cell(row, column, false);
}

QString exportText(const ClientRow& row, Column column)
{
    return cell(row, column, true);
}

bool lessThan(const ClientRow& a, const ClientRow& b, Column column)
{
    const int order = compareRows(a, b, column);
    // Ties are broken by path, which gives a total order for the sort.
    return order != 0 ? order < 0 : a.path < b.path;
}

QString filterKey(Filter filter)
{
    switch (filter) {
    case Filter::All: break;
    case Filter::NotFiled: return QStringLiteral("not-filed");
    case Filter::BalanceDue: return QStringLiteral("balance-due");
    case Filter::Errors: return QStringLiteral("errors");
    case Filter::Extended: return QStringLiteral("extended");
    case Filter::NotRolledForward: return QStringLiteral("not-rolled-forward");
    }
    // All leaves the switch to give "all". filterFromKey tries each filter, so an unknown key
    // gives nullopt.
    return QStringLiteral("all");
}

std::optional<Filter> filterFromKey(const QString& key)
{
    for (const Filter filter : {Filter::All, Filter::NotFiled, Filter::BalanceDue, Filter::Errors, Filter::Extended,
                                Filter::NotRolledForward}) {
        if (filterKey(filter) == key)
            return filter;
    }
    return std::nullopt;
}

bool matches(const ClientRow& row, Filter filter)
{
    // The figures of last year's files are last year's: only this year's
    // returns owe, were extended or have review errors.
    const bool current = row.state == State::Current;
    switch (filter) {
    case Filter::All: return true;
    // Not-rolled-forward rows count as not filed, along with current rows that have no filing
    // date.
    case Filter::NotFiled: return (current && row.filed.isNull()) || row.state == State::NotRolledForward;
    case Filter::BalanceDue: return current && row.balanceDue > 0;
    case Filter::Errors: return current && row.errors > 0;
    case Filter::Extended: return current && row.extensionFiled;
    case Filter::NotRolledForward: return row.state == State::NotRolledForward;
    }
    return false;
}

bool matchesSearch(const ClientRow& row, const QString& text)
{
    const QString wanted = text.trimmed();
    // An empty or blank search matches every row.
    if (wanted.isEmpty())
        return true;
    // Name and file name match ignoring case; the taxpayer number matches as written.
    if (row.clientName.contains(wanted, Qt::CaseInsensitive) || row.taxpayerId.contains(wanted) ||
        row.fileName().contains(wanted, Qt::CaseInsensitive))
        return true;
    const QString digits = bareNumber(wanted);
    // Dashes and blanks are removed from both sides: a search for "123-45" matches "12345 6789".
    return allDigits(digits) && bareNumber(row.taxpayerId).contains(digits);
}

Totals totals(const QList<const ClientRow*>& rows)
{
    // lastYearTax stays empty unless at least one row has it.
    Totals sum;
    for (const ClientRow* row : rows) {
        ++sum.rows;
        sum.remainingCost += row->remainingCost;
        sum.tax += row->tax;
        sum.totalDue += row->totalDue;
        sum.paid += row->paid;
        sum.balanceDue += row->balanceDue;
        sum.overpayment += row->overpayment;
        if (row->lastYearTax)
            sum.lastYearTax = sum.lastYearTax.value_or(0) + *row->lastYearTax;
    }
    return sum;
}

ClientRow Totals::asRow() const
{
    ClientRow row;
    row.remainingCost = remainingCost;
    row.tax = tax;
    row.totalDue = totalDue;
    row.paid = paid;
    row.balanceDue = balanceDue;
    row.overpayment = overpayment;
    row.lastYearTax = lastYearTax;
    return row;
}

QString Totals::label() const
{
    // "Totals, 1 client" for a single row, "Totals, 3 clients" for three.
    return rows == 1 ? QStringLiteral("Totals, 1 client") : QStringLiteral("Totals, %1 clients").arg(rows);
}

QString csvHeading()
{
    QStringList cells;
    for (int c = 0; c < ColumnCount; ++c)
        cells << columnTitle(Column(c));
    // The heading uses the display titles, not the keys.
    return DelimitedText::csvLine(cells) + LineEnd;
}

QString csvLine(const ClientRow& row)
{
    QStringList cells;
    for (int c = 0; c < ColumnCount; ++c) {
        const Column column = Column(c);
        const QString text = exportText(row, column);
        // Amounts and counts go as numbers; every text is guarded, so that a
        // name such as "=HYPERLINK(...)" stays a name.
        cells << (isNumeric(column) ? text : DelimitedText::formulaGuarded(text));
    }
    return DelimitedText::csvLine(cells) + LineEnd;
}

QByteArray csv(const QList<const ClientRow*>& rows)
{
    QString text = csvHeading();
    for (const ClientRow* row : rows)
        text += csvLine(*row);
    // The text is encoded as UTF-8 with a byte order mark.
    return DelimitedText::utf8WithByteOrderMark(text);
}

ClientRow readRow(const QString& path, QDate today)
{
    ClientRow row;
    row.path = path;
    // The time is taken before the bytes: a save meanwhile shows as newer.
    if (const std::optional<ClientFileKey> key = ClientFileKey::of(path))
        row.savedMsecs = key->modifiedNsecs / 1'000'000;
    if (const std::optional<LockHolder> holder = ClientFileLock::holderOf(path))
        row.lockedBy = holder->text();
    const ClientFileInput input = ClientFileInput::read(path);
    FileLayout layout = FileLayout::Unrecognized;
    // Fields are read only from a file that opened without a read error; readAsItWas also reports
    // the layout.
    const std::optional<ReturnFields> fields =
        input.opened && !input.readError ? LastYearFile::readAsItWas(input.bytes, &layout) : std::nullopt;
    // readProblem reads the file a second time to get the program's own message.
    if (!fields)
        return unreadable(std::move(row), readProblem(path));
    fillFigures(row, *fields);
    // Only program-year files get review counts and last year's tax.
    if (layout == FileLayout::ProgramYear) {
        countFindings(row, *fields, today);
        row.lastYearTax = lastYearTaxOf(path);
    } else {
        row.state = State::NotRolledForward;
    }
    return row;
}

Found clientFiles(const QStringList& folders, const std::function<bool()>& keepGoing)
{
    const QString thisYear = Edition::clientFileSuffix();
    const QString lastYear = Edition::priorYearFileSuffix();
    Found result;
    QStringList found;
    for (const QString& folder : folders) {
        const QString start = QFileInfo(folder).absoluteFilePath();
        BatchSearch::Outcome outcome =
            BatchSearch::run(start, QStringLiteral("*.D??"), keepGoing, std::numeric_limits<int>::max());
        // A failed search lists its start folder as unreadable, in addition to any subfolders it
        // could not read.
        if (outcome.end == BatchSearch::End::Failed)
            result.unreadableFolders << folder;
        result.unreadableFolders += outcome.unreadableFolders;
        found += outcome.paths;
    }
    QSet<QString> thisYears;
    for (const QString& path : std::as_const(found)) {
        if (hasSuffix(path, thisYear))
            thisYears.insert(path.chopped(thisYear.size()));
    }
    for (const QString& path : std::as_const(found)) {
        if (hasSuffix(path, thisYear) ||
            (hasSuffix(path, lastYear) && !thisYears.contains(path.chopped(lastYear.size()))))
            result.files << path;
    }
    // Overlapping folders can find the same file twice, so the list is sorted and duplicates are
    // removed.
    std::sort(result.files.begin(), result.files.end());
    result.files.erase(std::unique(result.files.begin(), result.files.end()), result.files.end());
    return result;
}

ClientRow unreadableFolderRow(const QString& folder)
{
    ClientRow row;
    row.path = folder;
    // The row's path is the folder itself, so the folder shows in the list with its problem.
    return unreadable(std::move(row),
                      QStringLiteral("The folder cannot be read; the client files in it are not listed."));
}

} // namespace ClientList
