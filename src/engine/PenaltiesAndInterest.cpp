#include "engine/PenaltiesAndInterest.h"

#include "engine/TaxEngine.h"
#include "model/ComputationGrid.h"
#include "model/Edition.h"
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

void computeMonths(const Inputs& in, Result& r)
{
    // Month m runs from the day after paymentDue + (m - 1) months to
    // paymentDue + m months; it counts when the tax, or the return, was
    // still outstanding on its first day. The working runs to the later of
    // the filing and payment dates: with an extension, months in which
    // neither addition runs can stand between the tax paid and the return
    // filed late.
    const QDate lastOutstanding = std::max(in.filed, in.paid);
    int payGross = 0;
    int fileGross = 0;
    for (int m = 1; r.paymentDue.addMonths(m - 1) < lastOutstanding; ++m) {
        const QDate before = r.paymentDue.addMonths(m - 1);
        const bool payLate = r.unpaidCents > 0 && in.paid > before;
        const bool fileLate = before >= r.filingDue && in.filed > before;
        if (!payLate && !fileLate)
            continue;
        Month month;
        month.number = m;
        month.first = before.addDays(1);
        month.last = r.paymentDue.addMonths(m);
        if (payLate) {
            month.payPercent =
                std::min(Edition::FailureToPayPercentPerMonth, Edition::FailureToPayCapPercent - payGross);
            payGross += month.payPercent;
            ++r.monthsPaidLate;
        }
        if (fileLate) {
            month.filePercentGross =
                std::min(Edition::FailureToFilePercentPerMonth, Edition::FailureToFileCapPercent - fileGross);
            fileGross += month.filePercentGross;
            month.filePercent = std::max(0, month.filePercentGross - month.payPercent);
            ++r.monthsFiledLate;
        }
        // The tax unpaid at the start of the month is the same in every month
        // until it is paid: one payment settles it.
        month.payCents = percentOf(r.unpaidCents, month.payPercent);
        month.fileCents = percentOf(r.unpaidCents, month.filePercent);
        r.failureToPayCents += month.payCents;
        r.failureToFileCents += month.fileCents;
        // Months past both caps add nothing and are not listed.
        if (month.payPercent > 0 || month.filePercentGross > 0)
            r.months.push_back(month);
    }
}

void computeInterest(const Inputs& in, Result& r)
{
    if (r.unpaidCents <= 0 || in.paid <= r.paymentDue)
        return;
    const double yearly = Edition::InterestPercentPerYear / 100.0;
    double balance = static_cast<double>(r.unpaidCents);
    QDate day = r.paymentDue.addDays(1);
    while (day <= in.paid) {
        InterestPeriod period;
        period.first = day;
        period.last = std::min(in.paid, QDate(day.year(), 12, 31));
        period.days = static_cast<int>(period.first.daysTo(period.last)) + 1;
        period.daysInYear = day.daysInYear();
        period.balanceBeforeCents = std::llround(balance);
        balance *= std::pow(1.0 + yearly / period.daysInYear, period.days);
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

} // namespace

QDate noteDate(const ReturnFields& fields, Field f)
{
    return QDate::fromString(fields.text(f), QStringLiteral("MM/dd/yyyy"));
}

QDate filingDueDate(bool extension)
{
    return extension ? Edition::extendedDueDay() : Edition::returnDueDay();
}

Result compute(const Inputs& in)
{
    Result r;
    r.filingDue = filingDueDate(in.extension);
    r.paymentDue = Edition::returnDueDay();
    // A tax paid in full by the due date leaves nothing unpaid for either
    // addition.
    if (in.paid > r.paymentDue)
        r.unpaidCents = std::max<qint64>(0, in.taxDollars - in.paidByDueDateDollars) * 100;
    computeMonths(in, r);
    computeInterest(in, r);
    r.line12Dollars = Money::centsToWholeDollars(r.failureToFileCents + r.failureToPayCents);
    r.line13Dollars = Money::centsToWholeDollars(r.interestCents);
    return r;
}

bool extensionRequested(const ReturnFields& fields)
{
    return noteDate(fields, Field::NoteGeneral_mskDateOfExtensionRequest).isValid();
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
    return QStringLiteral(
               "Failure to file: %1 % of the tax unpaid at the payment due date for each month or part of a "
               "month the return is filed after its due date (%2 with an extension request FP-129A, else %3), "
               "at most %4 % (%5).\n"
               "Failure to pay: %6 % of the tax unpaid at the start of each month or part of a month after %3, "
               "at most %7 % (%8). An extension does not move the payment due date.\n"
               "Interest: %9 % a year on the unpaid tax, compounded daily, for each day after %3 up to and "
               "including the day of payment (%10). Each day bears the yearly rate divided by the number of days "
               "of its calendar year (366 in a leap year).\n"
               "Varno's choices where the law leaves one: a month late ends on the same day of a later month as "
               "the due date, or on the last day of a shorter month (%11 + 2 months is %12, + 3 months is "
               "%13); in a month when both additions run, the failure-to-file addition is "
               "reduced by the failure-to-pay addition for that month, as the federal rule does (26 U.S.C. "
               "§ 6651(c)(1)), each capped before the reduction. Amounts are rounded to whole dollars, half a "
               "dollar up.")
        .arg(fileRate, Edition::extendedDueDate(), Edition::returnDueDate(),
             QString::number(Edition::FailureToFileCapPercent), Edition::failureToFileSource(), payRate,
             QString::number(Edition::FailureToPayCapPercent), Edition::failureToPaySource(),
             QString::number(Edition::InterestPercentPerYear))
        .arg(Edition::interestSource(), monthDay(Edition::returnDueDay()),
             monthDay(Edition::returnDueDay().addMonths(2)), monthDay(Edition::returnDueDay().addMonths(3)));
}

} // namespace PenaltiesAndInterest
