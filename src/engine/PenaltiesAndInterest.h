#pragma once

#include "model/FieldTable.h"

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <vector>

class ReturnFields;
class TaxEngine;

// Lines 12 and 13 of page 2 for a return filed or paid after its due date:
// the additions to tax for failure to file and failure to pay (line 12) and
// the interest on the unpaid tax (line 13). The rates, caps, due dates and
// their legal sources are the edition's; the working is kept month by month
// and period by period so that a preparer can check it.
//
// The law as read here (choicesText() tells the preparer the same):
// - An extension request moves the filing due date only when the tax was
//   paid in full by the payment due date; it never moves the payment due date.
// - A due date on a Saturday, a Sunday or a legal holiday of the District
//   moves to the next business day; the months late are counted from there.
// - The two additions run side by side, each capped on its own; neither is
//   reduced by the other.
// Where the law leaves a choice, Varno makes it as follows:
// - A month late ends on the same day of a later month as the due date, or
//   on the last day of a month too short to have that day, counted from the
//   due date itself (July 31 + 2 months is September 30, + 3 months is
//   October 31). Any part of a month counts as a month.
// - Interest runs for each day after the payment due date up to and including
//   the day of payment, at the yearly rate divided by the number of days in
//   that day's calendar year, compounded daily.
namespace PenaltiesAndInterest {

struct Inputs {
    QDate filed;
    QDate paid; // the day the tax still unpaid after line 10 is paid
    bool extension = false;
    qint64 taxDollars = 0;           // line 9
    qint64 paidByDueDateDollars = 0; // line 10
};

// One month or part of a month after the payment due date.
struct Month {
    int number = 0; // 1 for the month that begins the day after the due date
    QDate first;
    QDate last;
    int filePercent = 0;
    int payPercent = 0;
    qint64 fileCents = 0;
    qint64 payCents = 0;
};

// The days of one calendar year in the interest period.
struct InterestPeriod {
    QDate first;
    QDate last;
    int days = 0;
    int daysInYear = 0;
    qint64 balanceBeforeCents = 0; // unpaid tax with the interest so far
    qint64 cents = 0;              // interest of these days
};

struct Result {
    QDate filingDue;                      // after the extension and the move to a business day
    QDate paymentDue;                     // after the move to a business day
    bool extended = false;                // an extension request with the tax paid
    bool extensionWithoutPayment = false; // an extension request with tax unpaid
    qint64 unpaidCents = 0;               // tax not paid by the payment due date
    int monthsFiledLate = 0;
    int monthsPaidLate = 0;
    std::vector<Month> months;
    std::vector<InterestPeriod> interest;
    qint64 failureToFileCents = 0;
    qint64 failureToPayCents = 0;
    qint64 interestCents = 0;
    qint64 line12Dollars = 0;
    qint64 line13Dollars = 0;
};

Result compute(const Inputs& inputs);

// The payment due date: the return's due date, moved to a business day.
QDate paymentDueDate();
// The filing due date: the return's due date, or the extended one when the
// extension stands, moved to a business day.
QDate filingDueDate(bool extended);
// "July 31, 2015", or "November 2, 2015 (October 31 is a Saturday)" for a due
// date moved to a business day.
QString dueDateText(QDate asWritten, QDate due);
// Which of the filing and the payment is late, with the due date of each:
// "The return is filed late and the tax paid late (both due July 31, 2015)."
QString latenessText(const Result& result);
// When the extension request did not move the filing due date: "The
// extension request was not accompanied by the tax: the return was due July
// 31, 2015." Empty otherwise.
QString extensionText(const Result& result);

// A date field of the preparation notes as a date; null when it holds none.
QDate noteDate(const ReturnFields& fields, Field f);
// An extension is taken as requested when the preparation notes hold a date
// of extension request.
bool extensionRequested(const ReturnFields& fields);
// When the notes' date of extension request is neither left empty nor a
// calendar date: says it cannot be read, so no extension is taken.
// Empty otherwise.
QString unreadableExtensionText(const ReturnFields& fields);

// The calculator takes dates of these years only.
constexpr int FirstYear = 2015;
constexpr int LastYear = 2030;
// Why a date field's text ("MM/DD/YYYY") cannot be a date of filing or
// payment: not typed in full, not a calendar date, or a year outside
// FirstYear to LastYear. Empty for a date the calculator takes.
QString dateProblemText(const QString& text);

// The calculator's starting inputs: filed and paid today, lines 9 and 10 of
// page 2, the extension from the notes.
Inputs defaults(const ReturnFields& fields, QDate today);

// Puts the amounts into lines 12 and 13 through the engine, as if typed, so
// that lines 14 to 17 follow.
void fillLines(TaxEngine& engine, const Result& result);

// The choices above, with the legal sources, in sentences for the preparer.
QString choicesText();

} // namespace PenaltiesAndInterest
