#include "engine/PenaltiesAndInterest.h"
#include "engine/TaxEngine.h"
#include "model/ComputationGrid.h"
#include "model/ReturnFields.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace P = PenaltiesAndInterest;

namespace {

QDate day(int y, int m, int d)
{
    return QDate(y, m, d);
}

} // namespace

// Tax of $1,000 (or as said) due July 31, 2015, nothing paid with an
// extension request. Line 12 is both additions, line 13 the interest; the
// working's cents are checked where the rounding hides them.
TEST(PenaltiesAndInterest, DatesAndAmounts)
{
    struct Case {
        const char* name;
        QDate filed;
        QDate paid;
        bool extension;
        qint64 tax;
        int monthsFiled;
        int monthsPaid;
        qint64 fileCents;
        qint64 payCents;
        qint64 interestCents;
        qint64 line12;
        qint64 line13;
    };
    const Case cases[] = {
        {"filed and paid on time", day(2015, 7, 31), day(2015, 7, 31), false, 1000, 0, 0, 0, 0, 0, 0, 0},
        // Both additions run in the month: failure to file is reduced to 0.
        {"one day late", day(2015, 8, 1), day(2015, 8, 1), false, 1000, 1, 1, 0, 5000, 27, 50, 0},
        {"exactly one month late", day(2015, 8, 31), day(2015, 8, 31), false, 1000, 1, 1, 0, 5000, 853, 50, 9},
        {"one month and a day late", day(2015, 9, 1), day(2015, 9, 1), false, 1000, 2, 2, 0, 10000, 880, 100, 9},
        {"filed late, paid on time", day(2015, 9, 1), day(2015, 7, 31), false, 1000, 2, 0, 0, 0, 0, 0, 0},
        // A short month ends on its last day: July 31 + 2 months is September 30.
        {"filed late, tax unpaid: September 30", day(2015, 9, 30), day(2015, 9, 30), false, 1000, 2, 2, 0, 10000, 1685,
         100, 17},
        {"filed late, tax unpaid: October 1", day(2015, 10, 1), day(2015, 10, 1), false, 1000, 3, 3, 0, 15000, 1713,
         150, 17},
        {"four months and a day: 25 % cap", day(2015, 12, 1), day(2015, 12, 1), false, 1000, 5, 5, 0, 25000, 3427, 250,
         34},
        {"a year late: still 25 %", day(2016, 7, 31), day(2016, 7, 31), false, 1000, 12, 12, 0, 25000, 10528, 250, 105},
        {"paid late, filed on time with an extension", day(2015, 10, 15), day(2015, 10, 15), true, 1000, 0, 3, 0, 15000,
         2104, 150, 21},
        // With the extension the filing months start after October 31: the
        // fourth month has both additions, and failure to file is reduced.
        {"extension, filed and paid a day after October 31", day(2015, 11, 1), day(2015, 11, 1), true, 1000, 1, 4, 0,
         20000, 2580, 200, 26},
        // Failure to pay is capped after five months; failure to file goes on
        // without reduction in the months after.
        {"extension, filed and paid March 31, 2016", day(2016, 3, 31), day(2016, 3, 31), true, 1000, 5, 8, 15000, 25000,
         6905, 400, 69},
        {"interest up to February 28, 2016", day(2015, 7, 31), day(2016, 2, 28), false, 10000, 0, 7, 0, 250000, 59747,
         2500, 597},
        {"interest over the leap day", day(2015, 7, 31), day(2016, 3, 1), false, 10000, 0, 8, 0, 250000, 60326, 2500,
         603},
        {"tax 0", day(2016, 1, 1), day(2016, 1, 1), false, 0, 6, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        P::Inputs in;
        in.filed = c.filed;
        in.paid = c.paid;
        in.extension = c.extension;
        in.taxDollars = c.tax;
        const P::Result r = P::compute(in);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.monthsFiledLate, c.monthsFiled);
        EXPECT_EQ(r.monthsPaidLate, c.monthsPaid);
        EXPECT_EQ(r.failureToFileCents, c.fileCents);
        EXPECT_EQ(r.failureToPayCents, c.payCents);
        EXPECT_EQ(r.interestCents, c.interestCents);
        EXPECT_EQ(r.line12Dollars, c.line12);
        EXPECT_EQ(r.line13Dollars, c.line13);
    }
}

// The three orders of a late return, with and without an extension. Tax
// $1,000 unpaid at July 31, 2015; 5 % a month for each addition, each capped
// at 25 %; failure to file reduced by failure to pay in a month with both.
// Interest at 10 % compounded daily: 15 days give $4.12, 46 days $12.68,
// 132 days $36.82, 194 days (over the new year) $54.55.
TEST(PenaltiesAndInterest, EveryOrderOfFilingAndPaying)
{
    struct Case {
        const char* name;
        QDate filed;
        QDate paid;
        bool extension;
        int monthsFiled;
        int monthsPaid;
        qint64 fileCents;
        qint64 payCents;
        qint64 line12;
        qint64 line13;
    };
    const Case cases[] = {
        // Paid in August, filed in December. Failure to file: August to
        // December, 5 months = 25 %, less August's 5 % of failure to pay:
        // 20 %. Failure to pay: August, 5 %.
        {"paid Aug 15, filed Dec 10", day(2015, 12, 10), day(2015, 8, 15), false, 5, 1, 20000, 5000, 250, 4},
        // With the extension the return is due October 31: failure to file
        // runs November and December, 10 %, without a month of both.
        {"extension, paid Aug 15, filed Dec 10", day(2015, 12, 10), day(2015, 8, 15), true, 2, 1, 10000, 5000, 150, 4},
        // Paid in September: failure to pay 10 %; September and October
        // have neither addition, and failure to file is still 10 %.
        {"extension, paid Sep 15, filed Dec 10", day(2015, 12, 10), day(2015, 9, 15), true, 2, 2, 10000, 10000, 200,
         13},
        // Filed on time, paid in December: failure to pay August to
        // December, 5 months = 25 %; nothing for filing.
        {"filed Jul 20, paid Dec 10", day(2015, 7, 20), day(2015, 12, 10), false, 0, 5, 0, 25000, 250, 37},
        {"extension, filed Oct 20, paid Dec 10", day(2015, 10, 20), day(2015, 12, 10), true, 0, 5, 0, 25000, 250, 37},
        // Both late, filed first: failure to file August to December, each
        // month reduced to 0 by failure to pay; failure to pay counts
        // August to February and stops at 25 % after December.
        {"filed Dec 10, paid Feb 10", day(2015, 12, 10), day(2016, 2, 10), false, 5, 7, 0, 25000, 250, 55},
        // Both late, paid first, with the extension: failure to file
        // November to February (4 months, 20 %); November and December are
        // reduced to 0 by failure to pay, January and February give 10 %.
        {"extension, paid Dec 10, filed Feb 10", day(2016, 2, 10), day(2015, 12, 10), true, 4, 5, 10000, 25000, 350,
         37},
    };
    for (const Case& c : cases) {
        P::Inputs in;
        in.filed = c.filed;
        in.paid = c.paid;
        in.extension = c.extension;
        in.taxDollars = 1000;
        const P::Result r = P::compute(in);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.monthsFiledLate, c.monthsFiled);
        EXPECT_EQ(r.monthsPaidLate, c.monthsPaid);
        EXPECT_EQ(r.failureToFileCents, c.fileCents);
        EXPECT_EQ(r.failureToPayCents, c.payCents);
        EXPECT_EQ(r.line12Dollars, c.line12);
        EXPECT_EQ(r.line13Dollars, c.line13);
    }
}

// Filed December 10 with an extension: paying a day later never lowers line
// 12, and the failure-to-file addition before its reduction does not depend
// on the day of payment.
TEST(PenaltiesAndInterest, PayingLaterNeverLowersThePenalties)
{
    P::Inputs in;
    in.filed = day(2015, 12, 10);
    in.extension = true;
    in.taxDollars = 1000;
    qint64 previousLine12 = 0;
    for (QDate paid = day(2015, 8, 1); paid <= day(2016, 3, 31); paid = paid.addDays(1)) {
        in.paid = paid;
        const P::Result r = P::compute(in);
        int fileGross = 0;
        for (const P::Month& m : r.months)
            fileGross += m.filePercentGross;
        EXPECT_EQ(fileGross, 10) << paid.toString(Qt::ISODate).toStdString();
        EXPECT_GE(r.line12Dollars, previousLine12) << paid.toString(Qt::ISODate).toStdString();
        previousLine12 = r.line12Dollars;
    }
}

TEST(PenaltiesAndInterest, TheStatedChoicesAreTheOnesComputed)
{
    const QString text = P::choicesText();
    for (const char* stated :
         {"July 31 + 2 months is September 30, + 3 months is October 31",
          "the failure-to-file addition is reduced by the failure-to-pay addition for that month",
          "D.C. Code § 47-4213(a)(1)", "D.C. Code § 47-4213(a)(2)", "D.C. Code § 47-4201", "366 in a leap year"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(stated))) << stated;
}

TEST(PenaltiesAndInterest, WorkingMonthByMonth)
{
    P::Inputs in;
    in.filed = day(2015, 12, 1);
    in.paid = day(2015, 7, 31);
    in.taxDollars = 1000;
    // Paid in full by the due date: nothing was unpaid, so nothing is added.
    EXPECT_EQ(P::compute(in).line12Dollars, 0);

    // Line 10 paid $400 by the due date; the rest is paid with the late return.
    in.paidByDueDateDollars = 400;
    in.paid = in.filed;
    in.extension = true;
    const P::Result r = P::compute(in);
    EXPECT_EQ(r.unpaidCents, 60000);
    ASSERT_EQ(r.months.size(), 5u);
    EXPECT_EQ(r.months[3].first, day(2015, 11, 1));
    EXPECT_EQ(r.months[3].last, day(2015, 11, 30));
    EXPECT_EQ(r.months[3].filePercentGross, 5);
    EXPECT_EQ(r.months[3].filePercent, 0);
    // The fifth month: pay's cap is reached there too, so each adds 5 %.
    EXPECT_EQ(r.months[4].payPercent, 5);
    EXPECT_EQ(r.months[4].filePercent, 0);
    EXPECT_EQ(r.failureToPayCents, 15000);
    ASSERT_EQ(r.interest.size(), 1u);
    EXPECT_EQ(r.interest[0].days, 123);
}

TEST(PenaltiesAndInterest, FillsLines12And13ThroughTheEngineSoTheTotalsFollow)
{
    ReturnFields fields;
    ScriptedInteraction ui;
    TaxEngine engine(fields, ui);
    engine.onComputationCellEdited(ComputationRow::Line1, ComputationColumn::B, QStringLiteral("254,412"));
    const P::Inputs in = P::defaults(fields, day(2015, 8, 31));
    EXPECT_EQ(in.taxDollars, 1000);
    EXPECT_FALSE(in.extension);
    P::fillLines(engine, P::compute(in));
    const GridSheet& grid = fields.grdComputationOfPPT;
    EXPECT_EQ(grid.cell(ComputationRow::Line12, ComputationColumn::B), QStringLiteral("50"));
    EXPECT_EQ(grid.cell(ComputationRow::Line13, ComputationColumn::B), QStringLiteral("9"));
    EXPECT_EQ(grid.cell(ComputationRow::Line14, ComputationColumn::B), QStringLiteral("1,059"));
    EXPECT_EQ(grid.cell(ComputationRow::Line16, ComputationColumn::B), QStringLiteral("1,059"));

    fields.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/20/2015"));
    EXPECT_TRUE(P::defaults(fields, day(2015, 8, 31)).extension);
}
