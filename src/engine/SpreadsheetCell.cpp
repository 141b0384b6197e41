/*
 * Reads one pasted spreadsheet cell into the text a schedule column would hold if the same value
 * were typed, or into a reason it cannot. read trims the cell and treats a blank as an empty
 * entry. It sends Schedule A's category and rate columns to their own readers and dispatches every
 * other column on its format kind to the date, amount or text reader. Each reader first rewrites
 * the spreadsheet's forms (date layouts, currency signs, negative parentheses, percent signs, line
 * breaks) into one plain form. It then leaves the final rounding and range check to the column's
 * CellFormat::accept, so pasted and typed entries end in the same text.
 */
#include "engine/SpreadsheetCell.h"

#include "engine/ScheduleARow.h"
#include "engine/ScheduleLayout.h"
#include "model/Cp1252.h"
#include "model/Edition.h"
#include "model/Money.h"

#include <QDate>
#include <QRegularExpression>

namespace {

// Numbers are parsed as integers scaled by 10^4, so 1.5 becomes 15000; longer fractions round half
// to even.
constexpr int FractionPlaces = 4;

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0; // 0 when the text gives none
};

// No text, with the reason shown to the preparer.
SpreadsheetCell refused(const QString& why)
{
    return {std::nullopt, why};
}

// A two-digit year up to the program year's two digits is in this century,
// any other in the last one.
int fullYear(const QString& digits)
{
    const int year = digits.toInt();
    if (digits.size() != 2)
        return year;
    // Only two-digit years are widened: "07" becomes 2007 when the program year's last two digits
    // are 07 or more, else 1907; other lengths are returned as parsed.
    return year <= Edition::ProgramYear % 100 ? 2000 + year : 1900 + year;
}

int monthNamed(const QString& word)
{
    static const char* const Names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    const QString lower = word.toLower();
    // Any prefix of at least three letters names a month, so "Sep" and "Sept" both give 9. Shorter
    // words and unknown names give 0, which readDate's month check rejects.
    if (lower.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        if (QLatin1String(Names[m]).startsWith(lower))
            return m + 1;
    }
    return 0;
}

// The date a spreadsheet shows, in the forms spreadsheets and registers use;
// nothing for any other text. The day is 0 when the text has none.
std::optional<CalendarDate> readDate(const QString& text)
{
    // Month-first numeric dates are tried before year-first ones, so "07/01/14" is July 1. The
    // year-first form may carry a time, which is discarded. "07/2014" reads as month and year, and
    // "2014-07" as year and month (slash or hyphen only).
    static const QRegularExpression monthDayYear(QStringLiteral(R"(^(\d{1,2})[/.-](\d{1,2})[/.-](\d{4}|\d{2})$)"));
    static const QRegularExpression yearMonthDay(
        QStringLiteral(R"(^(\d{4})[/.-](\d{1,2})[/.-](\d{1,2})(?:[ T]\d{1,2}:\d{2}(?::\d{2})?)?$)"));
    static const QRegularExpression monthYear(QStringLiteral(R"(^(\d{1,2})[/.-](\d{4})$)"));
    static const QRegularExpression yearMonth(QStringLiteral(R"(^(\d{4})[/-](\d{1,2})$)"));
    static const QRegularExpression namedMonthYear(QStringLiteral(R"(^([A-Za-z]{3,9})\.?[- ,]*(\d{4}|\d{2})$)"));
    static const QRegularExpression dayNamedMonthYear(
        QStringLiteral(R"(^(\d{1,2})[- ]([A-Za-z]{3,9})\.?[- ,]*(\d{4}|\d{2})$)"));
    static const QRegularExpression namedMonthDayYear(QStringLiteral(R"(^([A-Za-z]{3,9})\.? (\d{1,2}),? (\d{4})$)"));

    CalendarDate date;
    QRegularExpressionMatch m;
    // The first form that matches decides, even if its values then fail the checks below.
    if ((m = monthDayYear.match(text)).hasMatch())
        date = {fullYear(m.captured(3)), m.captured(1).toInt(), m.captured(2).toInt()};
    else if ((m = yearMonthDay.match(text)).hasMatch())
        date = {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
    else if ((m = monthYear.match(text)).hasMatch())
        date = {m.captured(2).toInt(), m.captured(1).toInt(), 0};
    else if ((m = yearMonth.match(text)).hasMatch())
        date = {m.captured(1).toInt(), m.captured(2).toInt(), 0};
    else if ((m = namedMonthYear.match(text)).hasMatch())
        date = {fullYear(m.captured(2)), monthNamed(m.captured(1)), 0};
    else if ((m = dayNamedMonthYear.match(text)).hasMatch())
        date = {fullYear(m.captured(3)), monthNamed(m.captured(2)), m.captured(1).toInt()};
    else if ((m = namedMonthDayYear.match(text)).hasMatch())
        date = {m.captured(3).toInt(), monthNamed(m.captured(1)), m.captured(2).toInt()};
    else
        return std::nullopt;
    // Rejects a month of 0 (unknown name) or above 12 and any year below 1000; a day, when given,
    // must exist, so 2/30/2014 is refused.
    if (date.year < 1000 || date.month < 1 || date.month > 12)
        return std::nullopt;
    if (date.day != 0 && !QDate::isValid(date.year, date.month, date.day))
        return std::nullopt;
    return date;
}

// An amount as spreadsheets show it: a currency sign, blanks, parentheses
// or a trailing minus for a negative amount. The plain signed number, or
// nothing.
std::optional<QString> plainAmount(const QString& text)
{
    QString t = text;
    // Blanks and no-break spaces are removed first, so "$ 1 234.56" is read as "$1234.56".
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    } else if (t.size() > 1 && t.endsWith(QLatin1Char('-'))) {
        negative = true;
        t.chop(1);
    }
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        // A leading sign toggles the sign: "(-5)" ends up positive and "(+5)" negative.
        negative = negative != (t.front() == QLatin1Char('-'));
        t.remove(0, 1);
    }
    if (t.startsWith(QLatin1Char('$')))
        t.remove(0, 1);
    // A minus after the currency sign, as in "$-5", counts only when no sign was seen yet; a
    // second minus is left in place and fails the digit check below.
    if (t.startsWith(QLatin1Char('-')) && !negative) {
        negative = true;
        t.remove(0, 1);
    }
    if (t.isEmpty() || (!t.front().isDigit() && t.front() != QLatin1Char('.')))
        return std::nullopt;
    // The scaled value only validates the number; the text itself is returned, leaving rounding
    // and the range to the column's format.
    if (!Money::wholeScaled(t, FractionPlaces, Money::Rounding::HalfEven))
        return std::nullopt;
    return negative ? QLatin1Char('-') + t : t;
}

QString rangeText(const CellFormat& format)
{
    return QStringLiteral("outside the column's range (%1)").arg(format.rangeText());
}

SpreadsheetCell readNumber(const CellFormat& format, const QString& typed)
{
    const std::optional<QString> text = format.accept(typed);
    return text ? SpreadsheetCell{text, {}} : refused(rangeText(format));
}

SpreadsheetCell readRate(const CellFormat& format, const QString& pasted)
{
    QString t = pasted;
    const bool percent = t.endsWith(QLatin1Char('%'));
    if (percent)
        t = t.chopped(1).trimmed();
    const std::optional<qint64> value = Money::wholeScaled(t, FractionPlaces, Money::Rounding::HalfEven);
    if (!value)
        return refused(QStringLiteral("not a rate"));
    // A fraction below 1 is a share of the cost: 0.2 is 20 %.
    constexpr qint64 One = 10'000;
    // Without a percent sign, a value above 0 and below 1 is a fraction: 0.2 scales to 2000, times
    // 100 is 200000, formatted "20.0000". "1" means 1 percent, and "0.5%" stays 0.5.
    const bool fraction = !percent && *value > 0 && *value < One;
    return readNumber(format, Money::formatScaled(fraction ? *value * 100 : *value, FractionPlaces, false));
}

// A category is one digit; a spreadsheet may write it 2.0.
SpreadsheetCell readCategory(const QString& pasted)
{
    const std::optional<qint64> value = Money::wholeScaled(pasted, FractionPlaces, Money::Rounding::HalfEven);
    // Accepts a non-negative whole number below 10 written with any trailing zero decimals: "2.0"
    // is 20000 and gives "2", while "2.5" is refused.
    if (value && *value % 10'000 == 0 && *value >= 0 && *value < 100'000)
        return {QString::number(*value / 10'000), {}};
    return refused(QStringLiteral("not a category 1, 2 or 3"));
}

SpreadsheetCell readText(const CellFormat& format, const QString& pasted)
{
    // The encoding check comes first; the length is measured after line breaks became blanks, so
    // "a\r\nb" counts as 3 characters.
    if (!Cp1252::canEncode(pasted))
        return refused(QStringLiteral("holds characters a client file cannot keep"));
    if (format.maxLength > 0 && pasted.size() > format.maxLength)
        return refused(QStringLiteral("longer than the column's %1 characters").arg(format.maxLength));
    return {format.accept(pasted), {}};
}

SpreadsheetCell readPicture(const CellFormat& format, const QString& pasted)
{
    const bool monthAndYear = format.picture.size() == 7;
    const std::optional<CalendarDate> date = readDate(pasted);
    // A seven-character picture takes a month and year; any other picture also needs a day. The
    // output is zero-padded, e.g. 7/1/2014 becomes "07-01-2014".
    if (!date || (!monthAndYear && date->day == 0))
        return refused(monthAndYear ? QStringLiteral("not a month and year") : QStringLiteral("not a date"));
    const QString text = monthAndYear
                             ? QStringLiteral("%1-%2").arg(date->month, 2, 10, QLatin1Char('0')).arg(date->year)
                             : QStringLiteral("%1-%2-%3")
                                   .arg(date->month, 2, 10, QLatin1Char('0'))
                                   .arg(date->day, 2, 10, QLatin1Char('0'))
                                   .arg(date->year);
    return {format.accept(text), {}};
}

} // namespace

SpreadsheetCell SpreadsheetCell::read(Schedule s, int column, const QString& pasted)
{
    const CellFormat format = ScheduleLayout::format(s, column);
    const QString trimmed = pasted.trimmed();
    // A blank cell is an accepted empty entry with no problem, so pasting it clears the grid's
    // cell.
    if (trimmed.isEmpty())
        return {QString(), {}};
    // The category column is checked before the format kind, so its format's own reading is never
    // used.
    if (s == Schedule::A && column == ScheduleAColumn::Category)
        return readCategory(trimmed);
    switch (format.kind) {
    case CellFormat::Kind::Picture: return readPicture(format, trimmed);
    case CellFormat::Kind::Number: {
        // The rate column takes percent and fraction forms; every other number column goes through
        // the amount reader.
        if (s == Schedule::A && column == ScheduleAColumn::Rate)
            return readRate(format, trimmed);
        const std::optional<QString> amount = plainAmount(trimmed);
        if (!amount)
            return refused(QStringLiteral("not an amount"));
        return readNumber(format, *amount);
    }
    case CellFormat::Kind::Text: {
        // A line break inside a spreadsheet's cell stands as a blank.
        QString text = trimmed;
        // CR LF is replaced first so a Windows line break becomes one blank rather than two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        return readText(format, text);
    }
    }
    // Reached only when the format kind is none of the three handled kinds.
    return refused(QStringLiteral("not readable"));
}
