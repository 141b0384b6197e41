/*
 * Checks typed dates and moves due dates to business days. isCalendarDate reads fixed positions of
 * a ten-character text, and the two message builders give the texts shown to the preparer.
 * businessDayOnOrAfter steps forward past weekends and the edition's legal holidays, which
 * legalHolidayOn looks up one by one.
 */
#include "engine/DateChecks.h"

#include "model/Edition.h"
#include "model/Interaction.h"

namespace DateChecks {

namespace {

// The number in text[from, from + count) when every character is a digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    // Returns -1 at the first non-digit, so the callers' > 0 tests reject it; the counts used
    // here, 2 and 4, cannot overflow an int.
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('-') || c == QLatin1Char('/');
}

} // namespace

bool isCalendarDate(QStringView text)
{
    // Both separators must be the same character, so "02/29-2016" fails.
    if (text.size() != 10 || !isSeparator(text[2]) || text[5] != text[2])
        return false;
    const int month = digitsAt(text, 0, 2);
    const int day = digitsAt(text, 3, 2);
    const int year = digitsAt(text, 6, 4);
    // A zero month, day or year fails here before QDate::isValid, which then rejects "02-29-2015".
    return month > 0 && day > 0 && year > 0 && QDate::isValid(year, month, day);
}

QString fullYearWarningText()
{
    return QStringLiteral("Warning:  All dates must include the full year such as 1999.  "
                          "Using short year dates such as 99 to represent 1999 is incorrect.");
}

QString invalidScheduleDateText(const QString& cellText)
{
    return QStringLiteral("The Date ") + cellText + QStringLiteral(" is invalid. \r\n\r\nPlease enter a valid date.\n");
}

const char* legalHolidayOn(QDate day)
{
    for (const Edition::LegalHoliday& holiday : Edition::LegalHolidays)
        if (QDate(holiday.year, holiday.month, holiday.day) == day)
            return holiday.name;
    return nullptr;
}

QDate businessDayOnOrAfter(QDate day)
{
    // Qt numbers Saturday 6 and Sunday 7, so >= Saturday means a weekend; a Friday holiday moves
    // to Monday.
    while (day.dayOfWeek() >= Qt::Saturday || legalHolidayOn(day))
        day = day.addDays(1);
    return day;
}

} // namespace DateChecks

void FullYearWarning(Interaction& ui, QStringView piece)
{
    if (piece == u" " || piece == u"  ")
        ui.tell(DateChecks::fullYearWarningText(), Edition::applicationTitle());
}
