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
// Where the law leaves a choice, Varno makes it as follows (choicesText()
// tells the preparer the same):
// - A month late ends on the same day of a later month as the due date, or
//   on the last day of a month too short to have that day, counted from the
//   due date itself (July 31 + 2 months is September 30, + 3 months is
//   October 31). Any part of a month counts as a month.
// - In a month when both additions run, the failure-to-file addition for that
//   month is reduced by the failure-to-pay addition for that month, as the
//   federal rule does; the caps apply to each addition before the reduction.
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
    int filePercent = 0;      // failure to file, after the reduction
    int filePercentGross = 0; // failure to file before the reduction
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
    QDate filingDue;
    QDate paymentDue;
    qint64 unpaidCents = 0; // tax not paid by the payment due date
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

// The filing due date: the return's due date, or the extended one.
QDate filingDueDate(bool extension);

// A date field of the preparation notes as a date; null when it holds none.
QDate noteDate(const ReturnFields& fields, Field f);
// An extension is taken as requested when the preparation notes hold a date
// of extension request.
bool extensionRequested(const ReturnFields& fields);
// The calculator's starting inputs: filed and paid today, lines 9 and 10 of
// page 2, the extension from the notes.
Inputs defaults(const ReturnFields& fields, QDate today);

// Puts the amounts into lines 12 and 13 through the engine, as if typed, so
// that lines 14 to 17 follow.
void fillLines(TaxEngine& engine, const Result& result);

// The choices above, with the legal sources, in sentences for the preparer.
QString choicesText();

} // namespace PenaltiesAndInterest
