/*
 * Turns a delimited file into rows for a schedule. readFile decodes the bytes, guesses the
 * separator, parses the text and settles each column's number notation, keeping the columns it
 * cannot settle as questions. isHeaderRow and guessMapping decide whether the first row names
 * columns and which file column feeds each schedule column. answeredRows applies the user's
 * answers to the questions, and block drops header, blank and total rows and lays out the rest by
 * the mapping.
 */
#include "io/ScheduleImport.h"

#include "engine/LocationSchedules.h"
#include "engine/ScheduleLayout.h"
#include "model/DelimitedText.h"
#include "model/DelimitedTextNumbers.h"
#include "model/Money.h"

#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace ScheduleImport {

namespace {

// A file larger than this is no list of schedule rows.
constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

// Heading words for one schedule column; a name's place in the list, counted from 1, is its rank,
// so earlier names win.
struct Words {
    std::vector<const char*> names;    // a word of the heading starts with one of these
    std::vector<const char*> excluded; // unless a word starts with one of these
};

// A column not listed gets empty lists, so no heading names it.
Words wordsOf(Schedule s, int column)
{
    switch (s) {
    case Schedule::A:
        switch (column) {
        case 1: return {{"cat", "class"}, {}};
        case 2: return {{"type", "description", "property", "asset", "item"}, {}};
        case 3: return {{"date", "acquired", "aquired", "service", "placed", "purchased"}, {}};
        case 4: return {{"rate", "percent"}, {}};
        // A heading such as "Remaining cost" would otherwise match "cost", so these words rule the
        // column out.
        case 5: return {{"cost", "basis", "amount", "original"}, {"remaining", "accumulated", "current"}};
        default: return {{}, {}};
        }
    case Schedule::B:
        switch (column) {
        case 1: return {{"type", "supplies", "description", "item"}, {}};
        case 2: return {{"basis", "valuation"}, {}};
        case 3: return {{"remaining", "cost", "value", "amount"}, {}};
        default: return {{}, {}};
        }
    case Schedule::C:
        switch (column) {
        case 1: return {{"type", "property", "description", "item", "asset"}, {}};
        case 2: return {{"acquired", "aquired", "purchased", "date"}, {"disposition", "disposed", "disposal"}};
        case 3: return {{"cost", "original"}, {"sales", "sale"}};
        // Excluding "method" leaves "Disposition method" for column 5.
        case 4: return {{"disposition", "disposed", "disposal"}, {"method"}};
        case 5: return {{"method"}, {}};
        case 6: return {{"purchaser", "buyer", "name", "address"}, {}};
        case 7: return {{"sales", "sale", "price", "sold"}, {}};
        default: return {{}, {}};
        }
    case Schedule::D1:
    case Schedule::D2:
        switch (column) {
        case 1: return {{"type", "property", "description", "item", "equipment"}, {}};
        case 2: return {{"owner", "lessor", "lessee", "name", "address"}, {}};
        case 3: return {{"cost", "original"}, {}};
        case 4: return {{"date", "started", "start"}, {}};
        case 5: return {{"rent", "annual"}, {}};
        default: return {{}, {}};
        }
    }
    return {{}, {}};
}

QStringList wordsIn(const QString& heading)
{
    // Anything other than lower-case ASCII letters, digits and % splits words: "Date Acquired
    // (mm/dd)" gives date, acquired, mm and dd. Letters outside ASCII split words too.
    static const QRegularExpression separators(QStringLiteral("[^a-z0-9%]+"));
    return heading.toLower().split(separators, Qt::SkipEmptyParts);
}

bool startsWith(const QStringList& words, const char* prefix)
{
    for (const QString& word : words) {
        // Prefix matching: "cat" matches "category", and "rate" matches "rates".
        if (word.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

bool startsOne(const QStringList& words, const std::vector<const char*>& prefixes)
{
    for (const char* prefix : prefixes) {
        if (startsWith(words, prefix))
            return true;
    }
    return false;
}

// How well the heading names the column: 1 for its first word, 2 for the
// next, ...; 0 when it does not name it.
int rank(Schedule s, int column, const QString& heading)
{
    const Words words = wordsOf(s, column);
    const QStringList inHeading = wordsIn(heading);
    // An excluded word rules the heading out even when a name also matches.
    if (startsOne(inHeading, words.excluded))
        return 0;
    // Rank follows the order of the names, not of the heading's words. For Schedule A column 5,
    // "Original cost" ranks 1 through "cost", not 4 through "original".
    for (size_t i = 0; i < words.names.size(); ++i) {
        if (startsWith(inHeading, words.names[i]))
            return static_cast<int>(i) + 1;
    }
    // A % with no name word ranks after every name: "Dep %" splits into dep and %, and gives 3 for
    // Schedule A column 4.
    if (s == Schedule::A && column == 4 && heading.contains(QLatin1Char('%')))
        return static_cast<int>(words.names.size()) + 1;
    return 0;
}

bool isNumber(const QString& cell)
{
    // Dollar and percent signs are removed first, so "$12" and "12%" both count as numbers, while
    // a lone "$" does not.
    QString t = cell.trimmed();
    t.remove(QLatin1Char('$'));
    t.remove(QLatin1Char('%'));
    return !t.isEmpty() && Money::wholeScaled(t, 2, Money::Rounding::HalfEven).has_value();
}

// "Total", "Totals", "Grand total": the sum line under a register's rows.
bool isTotalLabel(const QString& cell)
{
    // Matches "Total", "Totals:", "Subtotal" and "Grand total" in any case, but not "Sub total" or
    // any text after the word.
    static const QRegularExpression label(QStringLiteral("^(grand |sub)?totals?:?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return label.match(cell.trimmed()).hasMatch();
}

} // namespace

Table readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    // Checked before reading, so an oversized file is never loaded; the message gives the limit as
    // 16 MB.
    if (file.size() > MaxFileBytes)
        return {{}, QStringLiteral("The file is larger than %1 MB.").arg(MaxFileBytes / (1024 * 1024))};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {{}, file.errorString()};
    const DelimitedText::Decoded decoded = DelimitedText::decode(bytes);
    // No rows and no error text, but the third member is set, which tells an undecodable file
    // apart from an unreadable one.
    if (decoded.encodingUnknown)
        return {{}, {}, true};
    const QChar separator = DelimitedText::guessSeparator(decoded.text);
    Table table{DelimitedText::parse(decoded.text, separator), {}, false, false, decoded.windows1252Lines};
    // Each column's number notation is settled across all rows and the cells rewritten to match;
    // columns that cannot be settled stay as questions for answeredRows.
    const DelimitedTextNumbers::Reading reading = DelimitedTextNumbers::read(table.rows, separator);
    for (qsizetype c = 0; c < reading.columns.size(); ++c)
        DelimitedTextNumbers::readAs(table.rows, static_cast<int>(c), reading.columns[c]);
    table.decimalComma = reading.anyDecimalComma();
    table.questions = reading.questions;
    return table;
}

QList<int> importableColumns(Schedule s)
{
    QList<int> columns;
    for (int column = 1; column <= shapeOf(s).columns; ++column) {
        // Computed columns are never taken from a file.
        if (!ScheduleLayout::isComputed(s, column))
            columns << column;
    }
    return columns;
}

QString columnName(Schedule s, int column)
{
    QStringList words;
    for (int row = 1; row <= ScheduleLayout::headingRows(s); ++row) {
        // Heading rows are joined by spaces, so "Original" over "Cost" gives "Original Cost";
        // blank heading rows are skipped.
        const QString heading = ScheduleLayout::heading(s, row, column).simplified();
        if (!heading.isEmpty())
            words << heading;
    }
    return words.join(QLatin1Char(' '));
}

bool isHeaderRow(Schedule s, const QStringList& row)
{
    bool named = false;
    for (const QString& cell : row) {
        // A single number anywhere makes the row data, whatever the other cells say. A row that
        // names no importable column is data too.
        if (isNumber(cell))
            return false;
        for (const int column : importableColumns(s))
            named = named || rank(s, column, cell) > 0;
    }
    return named;
}

QList<int> guessMapping(Schedule s, const QStringList& firstRow, bool header)
{
    const int columns = shapeOf(s).columns;
    // Indexed by schedule column less one; each value is a file column, or -1 for none.
    QList<int> mapping(columns, -1);
    const QList<int> importable = importableColumns(s);
    // Without a header, importable columns take file columns in order: a three-column file fills
    // the first three importable columns with file columns 0, 1 and 2, and the rest stay -1.
    if (!header) {
        for (qsizetype i = 0; i < importable.size() && i < firstRow.size(); ++i)
            mapping[importable[i] - 1] = static_cast<int>(i);
        return mapping;
    }
    // Each column takes the file column that names it best ("Description"
    // before "Asset no." for the type of property); the first on a tie.
    QList<bool> taken(firstRow.size(), false);
    // Schedule columns choose in ascending order, so an earlier one keeps a file column even when
    // a later one would rank it better.
    for (const int column : importable) {
        int best = -1;
        int bestRank = 0;
        for (qsizetype i = 0; i < firstRow.size(); ++i) {
            const int r = taken[i] ? 0 : rank(s, column, firstRow[i]);
            // Only a strictly lower rank replaces the best, so on a tie the leftmost file column
            // stays.
            if (r > 0 && (bestRank == 0 || r < bestRank)) {
                best = static_cast<int>(i);
                bestRank = r;
            }
        }
        if (best >= 0) {
            mapping[column - 1] = best;
            taken[best] = true;
        }
    }
    return mapping;
}

int rowAfterEntries(const ScheduleTables& tables, Schedule s, int location)
{
    const ConstLocationSchedules schedules(tables, location);
    const ScheduleShape shape = shapeOf(s);
    // Scans upward from the last row for the last row with any entry.
    for (int row = shape.rowsPerLocation; row >= 1; --row) {
        for (int column = 1; column <= shape.columns; ++column) {
            // Returns the row after that one, held to the last row: with 20 rows, entries ending
            // at row 7 give 8, and entries reaching row 20 give 20.
            if (!schedules.cell(s, row, column).trimmed().isEmpty())
                return std::min(row + 1, shape.rowsPerLocation);
        }
    }
    // An empty schedule starts at row 1.
    return 1;
}

QList<QStringList> answeredRows(const Table& table, const QList<DelimitedTextNumbers::Notation>& answers)
{
    QList<QStringList> rows = table.rows;
    // Answers pair with questions by position, and extras on either side are ignored; the table's
    // own rows are left as they were read.
    for (qsizetype i = 0; i < table.questions.size() && i < answers.size(); ++i)
        DelimitedTextNumbers::readAs(rows, table.questions[i].column, answers[i]);
    return rows;
}

CellBlock block(const QList<QStringList>& rows, bool header, const QList<int>& mapping)
{
    CellBlock cells;
    for (qsizetype r = header ? 1 : 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        bool empty = true;
        bool total = false;
        for (const QString& cell : row) {
            // A row is dropped when every cell is blank, or when any cell in any column is a total
            // label.
            empty = empty && cell.trimmed().isEmpty();
            total = total || isTotalLabel(cell);
        }
        if (empty || total)
            continue;
        QList<std::optional<QString>> line;
        // Each line has one entry per schedule column: nothing where the column is unmapped, an
        // empty string where the row is shorter than the mapped column, and otherwise the cell
        // with any formula guard removed.
        for (const int from : mapping)
            line << (from >= 0 ? std::optional<QString>(DelimitedText::withoutFormulaGuard(row.value(from)))
                               : std::nullopt);
        cells << line;
    }
    return cells;
}

} // namespace ScheduleImport
