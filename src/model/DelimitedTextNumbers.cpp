/*
 * Decides, column by column, whether the numbers in parsed delimited rows use a decimal point or a
 * decimal comma, and rewrites decimal-comma columns into point form. Two anchored patterns test a
 * cell against each notation. numberIn() sorts a cell by which patterns match and by how many
 * separators and decimals its digits hold. read() folds these kinds into per-column flags and two
 * file-wide hints, then picks each column's notation or records a Question when the column cannot
 * be settled. readAs() rewrites one column once its notation is known, and shownAs() runs a single
 * value through readAs() to show it as an amount.
 */
#include "model/DelimitedTextNumbers.h"

#include "model/Money.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace DelimitedTextNumbers {

namespace {

// A number with a decimal comma and dots between thousands ("1.234,50",
// "1200,5"), and one with a decimal point and commas between thousands; a
// currency sign, a sign, a percent or brackets may stand around it. The
// number is the second capture.
const QRegularExpression& decimalCommaNumber()
{
    // Built once as a function-local static. Capture 1 is the prefix (blanks, a sign or an opening
    // bracket, a currency sign) and capture 3 is the suffix (a percent, a euro sign, a closing
    // bracket); neither can hold digits. "1.234,50" matches here but not the point pattern, which
    // stops at the comma.
    static const QRegularExpression number(QStringLiteral(
        R"(^(\s*[-+(]?\s*[$\x{20AC}\x{00A3}]?\s*)((?:\d{1,3}(?:\.\d{3})+|\d+)(?:,\d+)?)(\s*[%\x{20AC})]?\s*)$)"));
    return number;
}

const QRegularExpression& decimalPointNumber()
{
    // The same pattern with the roles of dot and comma swapped. "1.500" and "1,500" match both
    // patterns, because three digits after a single separator fit either thousands or decimals.
    static const QRegularExpression number(QStringLiteral(
        R"(^(\s*[-+(]?\s*[$\x{20AC}\x{00A3}]?\s*)((?:\d{1,3}(?:,\d{3})+|\d+)(?:\.\d+)?)(\s*[%\x{20AC})]?\s*)$)"));
    return number;
}

enum class Kind {
    None,      // no number
    Plain,     // digits alone: the same either way
    BothWays,  // "1.500", "1,500"
    PointOnly, // "1,234.50", "1.5", "1234.5678"
    CommaOnly, // "1.234,50", "1,5", "1.234.567"
};

struct Number {
    Kind kind = Kind::None;
    // Read one way only, and written as amounts and rates are rather than
    // as dates ("07.2014") are: with both separators, with two separators of
    // one kind, or with one or two decimals. Such a number tells how the
    // whole file writes its numbers.
    bool tellsFile = false;
};

// Example: "07.2014" matches only the point pattern, since the comma pattern needs exactly three
// digits after a dot. Its digits hold 1 separator and 4 decimals, so it is PointOnly but says
// nothing about the file. "1.5" is PointOnly with 1 decimal, so it does tell the file.
Number numberIn(const QString& cell, bool commaSeparates)
{
    const QRegularExpressionMatch comma = decimalCommaNumber().match(cell);
    const QRegularExpressionMatch point = decimalPointNumber().match(cell);
    if (!comma.hasMatch() && !point.hasMatch())
        return {};
    // The prefix and suffix captures hold no digits, so when both patterns match they capture the
    // same digits and either match serves.
    const QString digits = (comma.hasMatch() ? comma : point).captured(2);
    const qsizetype separators = digits.count(QLatin1Char('.')) + digits.count(QLatin1Char(','));
    if (separators == 0)
        return {Kind::Plain, false};
    // This counts the digits after the last separator of either kind. For "1.234,50" the size is 8
    // and the last separator sits at index 5, so 8 - 1 - 5 = 2 decimals.
    const qsizetype decimals =
        digits.size() - 1 - std::max(digits.lastIndexOf(QLatin1Char('.')), digits.lastIndexOf(QLatin1Char(',')));
    const bool tellsFile = separators > 1 || decimals == 1 || decimals == 2;
    // Both patterns match only for one to three digits, one separator and then exactly three
    // digits. Such a number is ambiguous, so it never sets the file hints.
    if (comma.hasMatch() && point.hasMatch()) {
        // In a comma-separated file "1,500" is 1,500.
        if (commaSeparates && digits.contains(QLatin1Char(',')))
            return {Kind::PointOnly, false};
        return {Kind::BothWays, false};
    }
    if (point.hasMatch())
        return {Kind::PointOnly, tellsFile};
    // A decimal-comma-only number in a comma-separated file is treated as no number, so it neither
    // sets the column nor sways the file.
    return {commaSeparates ? Kind::None : Kind::CommaOnly, tellsFile && !commaSeparates};
}

// The evidence gathered for one column across all rows.
struct Column {
    bool pointOnly = false;
    bool commaOnly = false;
    QStringList bothWays; // the first two
    // Only an ambiguous value with a dot can raise a question. A column whose only ambiguous
    // values are like "1,500" stays with the decimal point.
    bool dotBothWays = false;
};

} // namespace

Reading read(const QList<QStringList>& rows, QChar separator)
{
    const bool commaSeparates = separator == QLatin1Char(',');
    // The widest row sets the number of columns. Shorter rows simply add nothing to their missing
    // columns.
    qsizetype count = 0;
    for (const QStringList& row : rows)
        count = std::max(count, row.size());
    QList<Column> columns(count);
    bool fileTellsPoint = false;
    bool fileTellsComma = false;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            const Number number = numberIn(row[c], commaSeparates);
            Column& column = columns[c];
            column.pointOnly = column.pointOnly || number.kind == Kind::PointOnly;
            column.commaOnly = column.commaOnly || number.kind == Kind::CommaOnly;
            // The first two ambiguous values are kept, trimmed, so a Question can show them to the
            // preparer.
            if (number.kind == Kind::BothWays && column.bothWays.size() < 2)
                column.bothWays << row[c].trimmed();
            column.dotBothWays =
                column.dotBothWays || (number.kind == Kind::BothWays && row[c].contains(QLatin1Char('.')));
            // These hints gather evidence from every column. They settle ambiguous columns that
            // have no evidence of their own.
            fileTellsPoint = fileTellsPoint || (number.tellsFile && number.kind == Kind::PointOnly);
            fileTellsComma = fileTellsComma || (number.tellsFile && number.kind == Kind::CommaOnly);
        }
    }
    Reading reading;
    for (qsizetype c = 0; c < count; ++c) {
        const Column& column = columns[c];
        // The decimal point is the default. It covers empty columns, plain-digit columns and
        // columns holding both notations.
        Notation notation = Notation::DecimalPoint;
        if (column.commaOnly && !column.pointOnly)
            notation = Notation::DecimalComma;
        else if (!column.pointOnly && !column.commaOnly && !column.bothWays.isEmpty()) {
            if (fileTellsComma && !fileTellsPoint)
                notation = Notation::DecimalComma;
            else if (fileTellsPoint == fileTellsComma && column.dotBothWays) {
                // This is judged on the first kept value, which may be a comma value even when a
                // later value set dotBothWays. "1.500" is a whole 1500 in decimal-comma notation,
                // while "1,500" is a whole 1500 in decimal-point notation.
                const Notation thousands = column.bothWays.front().contains(QLatin1Char('.')) ? Notation::DecimalComma
                                                                                              : Notation::DecimalPoint;
                // The column's entry in columns stays DecimalPoint; the caller answers the
                // question and then applies readAs().
                reading.questions.push_back({static_cast<int>(c), column.bothWays, thousands});
            }
        }
        reading.columns << notation;
    }
    return reading;
}

// Point notation is already the program's form, so that call returns at once. Cells that do not
// match the decimal-comma pattern, and rows too short to reach the column, are left as they are.
void readAs(QList<QStringList>& rows, int column, Notation notation)
{
    if (notation == Notation::DecimalPoint)
        return;
    for (QStringList& row : rows) {
        if (column >= row.size())
            continue;
        const QRegularExpressionMatch match = decimalCommaNumber().match(row[column]);
        if (!match.hasMatch())
            continue;
        QString number = match.captured(2);
        // The dots are removed before the comma is replaced, so the one new point survives:
        // "(1.234,50)" becomes "(1234.50)", with its brackets kept.
        number.remove(QLatin1Char('.'));
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        row[column] = match.captured(1) + number + match.captured(3);
    }
}

// Example: "1.500" read with DecimalComma becomes "1500", which then matches the point pattern;
// read with DecimalPoint it stays "1.500", read as 1.50. The rewritten digits are scaled to cents
// and formatted through Money.
QString shownAs(const QString& value, Notation notation)
{
    // The value is wrapped as a one-cell table so that readAs() can be reused on it.
    QList<QStringList> cell{{value}};
    readAs(cell, 0, notation);
    const QRegularExpressionMatch match = decimalPointNumber().match(cell[0][0]);
    const std::optional<qint64> cents =
        match.hasMatch() ? Money::wholeScaled(match.captured(2), 2, Money::Rounding::HalfEven) : std::nullopt;
    // When the rewritten cell is no decimal-point number, or the scaling gives no cents, the value
    // comes back as written.
    return cents ? Money::formatScaled(*cents, 2, true) : value;
}

} // namespace DelimitedTextNumbers
