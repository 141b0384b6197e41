#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

class Interaction;

// Date checks shared by the entry screens.
namespace DateChecks {

// True for a calendar date written month, day and four-digit year with "-" or
// "/" between them ("02-29-2016", "12/31/2015").
bool isCalendarDate(QStringView text);

// The warning shown when a year was typed with two digits.
QString fullYearWarningText();

// The message of a schedule date that is not a calendar date.
QString invalidScheduleDateText(const QString& cellText);

// The day itself when it is a business day of the District, else the next
// one: a due date on a Saturday, a Sunday or a legal holiday moves there.
QDate businessDayOnOrAfter(QDate day);

// The legal holiday of the District observed on the day, or null.
const char* legalHolidayOn(QDate day);

} // namespace DateChecks

// Given the two characters of a date text where the last two digits of a
// four-digit year belong, shows the full-year warning when they are one or two
// blanks (the year was typed with two digits).
void FullYearWarning(Interaction& ui, QStringView piece);
