#include "engine/PenaltiesAndInterest.h"

#include "engine/DateChecks.h"
#include "engine/DateFieldCheck.h"
#include "engine/TaxEngine.h"
#include "model/ComputationGrid.h"
#include "model/Edition.h"
#include "model/Mask.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include <algorithm>
#include <cmath>

namespace PenaltiesAndInterest {

namespace {

qint64 percentOf(qint64 cents, int percent)
{
    return Money::roundedRatio(cents, percent, 1, 100, Money::Rounding::HalfAwayFromZero);
}

// The months or parts of months from the day after `due` up to `day`: month
// m runs from the day after due + (m - 1) months to due + m months.
int monthsAfter(QDate due, QDate day)
{
    int months = 0;
    // Each step adds months to due itself, not to the last month's end. July 31 gives August 31,
    // September 30 and October 31, so September 30 counts 2 months, October 1 counts 3, and any
    // day on or before due counts 0.
    while (due.addMonths(months) < day)
        ++months;
    return months;
}

// The working month by month from the payment due date. Only an unpaid tax
// bears the additions, and then the filing due date is the payment due date
// (an extension stands only with the tax paid), so both additions count
// their months from the same day. Each addition counts its months until its
// cap is reached; months past both caps are not listed.
void computeMonths(Result& r)
{
    // With nothing unpaid, a return filed late with the tax paid lists no months and bears no
    // failure-to-file addition.
    if (r.unpaidCents <= 0)
        return;
    int payTotal = 0;
    int fileTotal = 0;
    // The loop runs to the later of the two counts; for a month beyond one count, that addition
    // keeps 0 percent.
    for (int m = 1; m <= std::max(r.monthsFiledLate, r.monthsPaidLate); ++m) {
        Month month;
        month.number = m;
        month.first = r.paymentDue.addMonths(m - 1).addDays(1);
        month.last = r.paymentDue.addMonths(m);
        // The min stops the running total at the cap. Were the rate 5 and the cap 12, months 1 and
        // 2 would take 5, month 3 would take 2, and month 4 would take 0.
        if (m <= r.monthsPaidLate)
            month.payPercent =
                std::min(Edition::FailureToPayPercentPerMonth, Edition::FailureToPayCapPercent - payTotal);
        if (m <= r.monthsFiledLate)
            month.filePercent =
                std::min(Edition::FailureToFilePercentPerMonth, Edition::FailureToFileCapPercent - fileTotal);
        payTotal += month.payPercent;
        fileTotal += month.filePercent;
        // The tax unpaid at the start of the month is the same in every month
        // until it is paid: one payment settles it.
        month.payCents = percentOf(r.unpaidCents, month.payPercent);
        month.fileCents = percentOf(r.unpaidCents, month.filePercent);
        r.failureToPayCents += month.payCents;
        r.failureToFileCents += month.fileCents;
        // A month where one addition is capped while the other still runs is listed, with 0 for
        // the capped one.
        if (month.payPercent > 0 || month.filePercent > 0)
            r.months.push_back(month);
    }
}

void computeInterest(const Inputs& in, Result& r)
{
    // Interest starts the day after the payment due date, so a payment on that date bears none.
    if (r.unpaidCents <= 0 || in.paid <= r.paymentDue)
        return;
    const double yearly = Edition::InterestPercentPerYear / 100.0;
    double balance = static_cast<double>(r.unpaidCents);
    QDate day = r.paymentDue.addDays(1);
    // Each pass covers the rest of one calendar year. With the payment due December 30 and the tax
    // paid January 2, the first period is December 31 alone (1 day), and the second is January 1
    // to 2 (2 days) over the new year's day count.
    while (day <= in.paid) {
        InterestPeriod period;
        period.first = day;
        period.last = std::min(in.paid, QDate(day.year(), 12, 31));
        period.days = static_cast<int>(period.first.daysTo(period.last)) + 1;
        period.daysInYear = day.daysInYear();
        period.balanceBeforeCents = std::llround(balance);
        // The balance stays a double across periods, so the next year compounds on the unrounded
        // amount.
        balance *= std::pow(1.0 + yearly / period.daysInYear, period.days);
        // Both balances are rounded before subtracting, so the periods' cents add up exactly to
        // the rounded final balance less the unpaid tax.
        period.cents = std::llround(balance) - period.balanceBeforeCents;
        r.interestCents += period.cents;
        r.interest.push_back(period);
        day = period.last.addDays(1);
    }
}

// "July 31".
QString monthDay(QDate date)
{
    return date.toString(QStringLiteral("MMMM d"));
}

// "July 31, 2015".
QString longDate(QDate date)
{
    return date.toString(QStringLiteral("MMMM d, yyyy"));
}

} // namespace

QDate noteDate(const ReturnFields& fields, Field f)
{
    return QDate::fromString(fields.text(f), QStringLiteral("MM/dd/yyyy"));
}

QDate paymentDueDate()
{
    return DateChecks::businessDayOnOrAfter(Edition::returnDueDay());
}

QDate filingDueDate(bool extended)
{
    return DateChecks::businessDayOnOrAfter(extended ? Edition::extendedDueDay() : Edition::returnDueDay());
}

Result compute(const Inputs& in)
{
    Result r;
    r.paymentDue = paymentDueDate();
    // A tax paid in full by the due date leaves nothing unpaid for either
    // addition.
    if (in.paid > r.paymentDue)
        r.unpaidCents = std::max<qint64>(0, in.taxDollars - in.paidByDueDateDollars) * 100;
    // When tax is unpaid the filing due date stays the return's own, and extensionText explains
    // why.
    r.extended = in.extension && r.unpaidCents == 0;
    r.extensionWithoutPayment = in.extension && !r.extended;
    r.filingDue = filingDueDate(r.extended);
    // Months filed late are counted even with nothing unpaid, for latenessText; computeMonths then
    // adds nothing.
    r.monthsFiledLate = monthsAfter(r.filingDue, in.filed);
    r.monthsPaidLate = r.unpaidCents > 0 ? monthsAfter(r.paymentDue, in.paid) : 0;
    // computeMonths and computeInterest read unpaidCents, both due dates and the month counts set
    // above, so they must come last.
    computeMonths(r);
    computeInterest(in, r);
    // Both additions are summed in cents and rounded once to whole dollars.
    r.line12Dollars = Money::centsToWholeDollars(r.failureToFileCents + r.failureToPayCents);
    r.line13Dollars = Money::centsToWholeDollars(r.interestCents);
    return r;
}

QString dueDateText(QDate asWritten, QDate due)
{
    const QString text = longDate(due);
    if (due == asWritten)
        return text;
    // The reason names the written date only: a Saturday followed by a Monday holiday reads "is a
    // Saturday".
    const char* holiday = DateChecks::legalHolidayOn(asWritten);
    const QString why = holiday ? QStringLiteral("is %1, a legal holiday").arg(QString::fromUtf8(holiday))
                                : QStringLiteral("is a ") + asWritten.toString(QStringLiteral("dddd"));
    return QStringLiteral("%1 (%2 %3)").arg(text, monthDay(asWritten), why);
}

QString latenessText(const Result& r)
{
    const QString filingDue =
        dueDateText(r.extended ? Edition::extendedDueDay() : Edition::returnDueDay(), r.filingDue);
    const QString paymentDue = dueDateText(Edition::returnDueDay(), r.paymentDue);
    const bool filedLate = r.monthsFiledLate > 0;
    const bool paidLate = r.monthsPaidLate > 0;
    if (filedLate && paidLate)
        return r.filingDue == r.paymentDue
                   ? QStringLiteral("The return is filed late and the tax paid late (both due %1).").arg(filingDue)
                   : QStringLiteral("The return is filed late (due %1) and the tax paid late (due %2).")
                         .arg(filingDue, paymentDue);
    if (paidLate)
        return QStringLiteral("The return is filed on time (due %1), but the tax is paid late (due %2).")
            .arg(filingDue, paymentDue);
    if (filedLate)
        return QStringLiteral("The return is filed late (due %1); the tax was paid by its due date (%2).")
            .arg(filingDue, paymentDue);
    return QStringLiteral("The return is filed on time (due %1) and the tax paid by its due date (%2).")
        .arg(filingDue, paymentDue);
}

QString extensionText(const Result& r)
{
    if (!r.extensionWithoutPayment)
        return {};
    return QStringLiteral("The extension request was not accompanied by the tax: the return was due %1.")
        .arg(dueDateText(Edition::returnDueDay(), r.filingDue));
}

bool extensionRequested(const ReturnFields& fields)
{
    // An untouched or partly typed mask does not parse as MM/dd/yyyy, so it takes no extension.
    return noteDate(fields, Field::NoteGeneral_mskDateOfExtensionRequest).isValid();
}

QString unreadableExtensionText(const ReturnFields& fields)
{
    const QString text = fields.text(Field::NoteGeneral_mskDateOfExtensionRequest);
    if (isAcceptableDateField(text))
        return {};
    return QStringLiteral("The date of extension request in the preparation notes, %1, cannot be read, "
                          "so no extension is taken.")
        .arg(text);
}

QString dateProblemText(const QString& text)
{
    // The checks run in order, so a text still holding the prompt character gets the typing
    // message rather than "invalid".
    if (text.contains(Masks::Prompt))
        return QStringLiteral("Type both dates in full, as MM/DD/YYYY.");
    const QDate day = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    if (!day.isValid())
        return QStringLiteral("The date %1 is invalid: type a calendar date as MM/DD/YYYY.").arg(text);
    if (day.year() < FirstYear || day.year() > LastYear)
        return QStringLiteral("The date %1 is not taken: type a date in the years %2 to %3.")
            .arg(text, QString::number(FirstYear), QString::number(LastYear));
    return {};
}

Inputs defaults(const ReturnFields& fields, QDate today)
{
    const GridSheet& grid = fields.grdComputationOfPPT;
    Inputs in;
    in.filed = today;
    in.paid = today;
    in.extension = extensionRequested(fields);
    in.taxDollars = Money::wholeDollars(grid.cell(ComputationRow::Line9, ComputationColumn::B));
    in.paidByDueDateDollars = Money::wholeDollars(grid.cell(ComputationRow::Line10, ComputationColumn::B));
    return in;
}

void fillLines(TaxEngine& engine, const Result& result)
{
    engine.onComputationCellEdited(ComputationRow::Line12, ComputationColumn::B, QString::number(result.line12Dollars));
    engine.onComputationCellEdited(ComputationRow::Line13, ComputationColumn::B, QString::number(result.line13Dollars));
}

QString choicesText()
{
    const QString fileRate = QString::number(Edition::FailureToFilePercentPerMonth);
    const QString payRate = QString::number(Edition::FailureToPayPercentPerMonth);
    // The nine-argument arg fills %1 to %9, %4 in both places; the second arg call then fills %10
    // and %11, the lowest numbers left. The examples in the second string use addMonths from the
    // due day, the same steps monthsAfter takes.
    return QStringLiteral(
               "Failure to file: %1 % of the tax unpaid at the payment due date for each month or part of a "
               "month the return is filed after its due date, at most %2 % (%3). The due date is %4, or %5 with "
               "an extension request FP-129A accompanied by the tax; a request without the tax paid by %4 does "
               "not extend it (%6).\n"
               "Failure to pay: %7 % of the tax unpaid at the start of each month or part of a month after %4, "
               "at most %8 % (%9). An extension does not move the payment due date. The two additions run side by "
               "side: neither is reduced by the other.\n"
               "A due date on a Saturday, a Sunday or a legal holiday of the District (%10) moves to the next "
               "business day, the extended one included (%11).\n")
               .arg(fileRate, QString::number(Edition::FailureToFileCapPercent), Edition::failureToFileSource(),
                    Edition::returnDueDate(), Edition::extendedDueDate(), Edition::extensionPaymentSource(), payRate,
                    QString::number(Edition::FailureToPayCapPercent), Edition::failureToPaySource())
               .arg(Edition::legalHolidaysSource(), Edition::businessDaySource()) +
           QStringLiteral(
               "Interest: %1 % a year on the unpaid tax, compounded daily, for each day after the payment due date "
               "up to and including the day of payment (%2). Each day bears the yearly rate divided by the number "
               "of days of its calendar year (366 in a leap year).\n"
               "Varno's choice where the law leaves one: a month late ends on the same day of a later month as "
               "the due date, or on the last day of a shorter month (%3 + 2 months is %4, + 3 months is %5). "
               "Amounts are rounded to whole dollars, half a dollar up.")
               .arg(QString::number(Edition::InterestPercentPerYear), Edition::interestSource(),
                    monthDay(Edition::returnDueDay()), monthDay(Edition::returnDueDay().addMonths(2)),
                    monthDay(Edition::returnDueDay().addMonths(3)));
}

} // namespace PenaltiesAndInterest
