#include "engine/PenaltiesAndInterest.h"
#include "engine/DateChecks.h"
#include "engine/TaxEngine.h"
#include "model/ComputationGrid.h"
#include "model/Edition.h"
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

// Dated cases worked by hand. The tax is due July 31, 2015 (a Friday); the
// return is due then too, or October 31, 2015 with an extension request
// accompanied by the tax, and October 31 is a Saturday: the next business
// day is Monday, November 2. Each addition is 5 % of the tax unpaid at July
// 31 for each month or part of a month late, capped at 25 %, neither reduced
// by the other. Month m after July 31 ends on July 31 + m months (Aug 31,
// Sep 30, Oct 31, Nov 30, Dec 31, ...). Interest: 10 % a year compounded
// daily, (1 + 0.10 / 365)^days - 1 on the unpaid tax.
TEST(PenaltiesAndInterest, DatedCasesWorkedByHand)
{
    struct Case {
        const char* name;
        QDate filed;
        QDate paid;
        bool extension;
        qint64 tax;
        qint64 paidByDue; // line 10
        QDate filingDue;
        int monthsFiled;
        int monthsPaid;
        qint64 fileCents;
        qint64 payCents;
        qint64 interestCents;
        qint64 line12;
        qint64 line13;
    };
    const QDate july31 = day(2015, 7, 31);
    const QDate november2 = day(2015, 11, 2);
    const Case cases[] = {
        {"filed and paid on time", july31, july31, false, 1000, 0, july31, 0, 0, 0, 0, 0, 0, 0},
        // 1 month each: $50 + $50; interest 1 day: $1,000 x 0.10 / 365 = $0.27.
        {"one day late", day(2015, 8, 1), day(2015, 8, 1), false, 1000, 0, july31, 1, 1, 5000, 5000, 27, 100, 0},
        // Aug 31 is July 31 + 1 month: still 1 month; 31 days of interest $8.53.
        {"exactly one month late", day(2015, 8, 31), day(2015, 8, 31), false, 1000, 0, july31, 1, 1, 5000, 5000, 853,
         100, 9},
        {"one month and a day late", day(2015, 9, 1), day(2015, 9, 1), false, 1000, 0, july31, 2, 2, 10000, 10000, 880,
         200, 9},
        // Nothing unpaid: the 2 months late add 5 % of $0.
        {"filed late, paid on time", day(2015, 9, 1), july31, false, 1000, 0, july31, 2, 0, 0, 0, 0, 0, 0},
        // Sep 30 is July 31 + 2 months; Oct 1 begins the third month.
        {"September 30", day(2015, 9, 30), day(2015, 9, 30), false, 1000, 0, july31, 2, 2, 10000, 10000, 1685, 200, 17},
        {"October 1", day(2015, 10, 1), day(2015, 10, 1), false, 1000, 0, july31, 3, 3, 15000, 15000, 1713, 300, 17},
        // 5 months each, 25 % each: $250 + $250.
        {"four months and a day: both caps", day(2015, 12, 1), day(2015, 12, 1), false, 1000, 0, july31, 5, 5, 25000,
         25000, 3427, 500, 34},
        {"a year late: still 25 % each", day(2016, 7, 31), day(2016, 7, 31), false, 1000, 0, july31, 12, 12, 25000,
         25000, 10528, 500, 105},
        // The three orders without an extension. Paid Aug 15 (1 month, 5 %),
        // filed Dec 10 (5 months, 25 %): $250 + $50; 15 days of interest $4.12.
        {"paid Aug 15, filed Dec 10", day(2015, 12, 10), day(2015, 8, 15), false, 1000, 0, july31, 5, 1, 25000, 5000,
         412, 300, 4},
        // Filed on time, paid Dec 10: 5 months to pay, 25 %; 132 days $36.82.
        {"filed Jul 20, paid Dec 10", day(2015, 7, 20), day(2015, 12, 10), false, 1000, 0, july31, 0, 5, 0, 25000, 3682,
         250, 37},
        // Filed Dec 10 (5 months, 25 %), paid Feb 10, 2016 (7 months, capped
        // at 25 % after 5); 194 days over the new year $54.55.
        {"filed Dec 10, paid Feb 10", day(2015, 12, 10), day(2016, 2, 10), false, 1000, 0, july31, 5, 7, 25000, 25000,
         5455, 500, 55},
        // The extension requested, the tax paid by July 31 (line 10): the
        // return is due Monday, November 2. Nothing is unpaid, so nothing is
        // added either way; filed Nov 3 is 1 month late.
        {"extension with the tax, filed Mon Nov 2", november2, july31, true, 1000, 1000, november2, 0, 0, 0, 0, 0, 0,
         0},
        {"extension with the tax, filed Nov 3", day(2015, 11, 3), july31, true, 1000, 1000, november2, 1, 0, 0, 0, 0, 0,
         0},
        {"extension with the tax, filed Jul 20", day(2015, 7, 20), july31, true, 1000, 1000, november2, 0, 0, 0, 0, 0,
         0, 0},
        // The extension requested without the tax: the return stays due July
        // 31. Tax $2,550 paid Sep 15 (2 months, 10 % = $255.00), filed Dec 15
        // (5 months, 25 % = $637.50): $892.50, half a dollar up $893; 46 days
        // of interest on $2,550 $32.34.
        {"extension without the tax, paid Sep 15, filed Dec 15", day(2015, 12, 15), day(2015, 9, 15), true, 2550, 0,
         july31, 5, 2, 63750, 25500, 3234, 893, 32},
        // Filed and paid Oct 15: 3 months each, $150 + $150; 76 days $21.04.
        {"extension without the tax, filed and paid Oct 15", day(2015, 10, 15), day(2015, 10, 15), true, 1000, 0,
         july31, 3, 3, 15000, 15000, 2104, 300, 21},
        {"extension without the tax, filed Jul 20, paid Dec 10", day(2015, 7, 20), day(2015, 12, 10), true, 1000, 0,
         july31, 0, 5, 0, 25000, 3682, 250, 37},
        // Line 10 paid $400 of $1,000: $600 unpaid, the extension does not
        // stand. 5 months each on $600: $150 + $150; 123 days $20.56.
        {"extension with part of the tax, filed and paid Dec 1", day(2015, 12, 1), day(2015, 12, 1), true, 1000, 400,
         july31, 5, 5, 15000, 15000, 2056, 300, 21},
        // $10,000 paid late, filed on time: 7 and 8 months, capped at 25 %;
        // 212 days to Feb 28, 2016, then 214 days over the leap day.
        {"interest up to February 28, 2016", july31, day(2016, 2, 28), false, 10000, 0, july31, 0, 7, 0, 250000, 59747,
         2500, 597},
        {"interest over the leap day", july31, day(2016, 3, 1), false, 10000, 0, july31, 0, 8, 0, 250000, 60326, 2500,
         603},
        {"tax 0", day(2016, 1, 1), day(2016, 1, 1), false, 0, 0, july31, 6, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        P::Inputs in;
        in.filed = c.filed;
        in.paid = c.paid;
        in.extension = c.extension;
        in.taxDollars = c.tax;
        in.paidByDueDateDollars = c.paidByDue;
        const P::Result r = P::compute(in);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.filingDue, c.filingDue);
        EXPECT_EQ(r.paymentDue, july31);
        EXPECT_EQ(r.monthsFiledLate, c.monthsFiled);
        EXPECT_EQ(r.monthsPaidLate, c.monthsPaid);
        EXPECT_EQ(r.failureToFileCents, c.fileCents);
        EXPECT_EQ(r.failureToPayCents, c.payCents);
        EXPECT_EQ(r.interestCents, c.interestCents);
        EXPECT_EQ(r.line12Dollars, c.line12);
        EXPECT_EQ(r.line13Dollars, c.line13);
    }
}

// What is late, in words, with the due date that applies.
TEST(PenaltiesAndInterest, SaysWhatIsLate)
{
    P::Inputs in;
    in.taxDollars = 1000;
    in.extension = true;
    in.filed = day(2015, 10, 15);
    in.paid = day(2015, 10, 15);
    P::Result r = P::compute(in);
    EXPECT_EQ(P::latenessText(r),
              QStringLiteral("The return is filed late and the tax paid late (both due July 31, 2015)."));
    EXPECT_EQ(P::extensionText(r), QStringLiteral("The extension request was not accompanied by the tax: the "
                                                  "return was due July 31, 2015."));

    in.filed = day(2015, 7, 20);
    r = P::compute(in);
    EXPECT_EQ(P::latenessText(r), QStringLiteral("The return is filed on time (due July 31, 2015), but the tax is "
                                                 "paid late (due July 31, 2015)."));

    in.paidByDueDateDollars = 1000;
    in.filed = day(2015, 11, 3);
    r = P::compute(in);
    EXPECT_EQ(P::latenessText(r), QStringLiteral("The return is filed late (due November 2, 2015 (October 31 is a "
                                                 "Saturday)); the tax was paid by its due date (July 31, 2015)."));
    EXPECT_TRUE(P::extensionText(r).isEmpty());
    in.filed = day(2015, 11, 2);
    EXPECT_TRUE(P::latenessText(P::compute(in)).startsWith(QStringLiteral("The return is filed on time")));

    EXPECT_EQ(P::dueDateText(day(2015, 7, 4), day(2015, 7, 6)), QStringLiteral("July 6, 2015 (July 4 is a Saturday)"));
    EXPECT_EQ(P::dueDateText(day(2015, 7, 3), day(2015, 7, 6)),
              QStringLiteral("July 6, 2015 (July 3 is Independence Day (observed), a legal holiday)"));
}

// A due date moves past weekends and the District's legal holidays, each
// observed on a weekday.
TEST(PenaltiesAndInterest, DueDatesMoveToTheNextBusinessDay)
{
    const std::pair<QDate, QDate> moves[] = {
        {day(2015, 7, 31), day(2015, 7, 31)},  // a Friday
        {day(2015, 10, 31), day(2015, 11, 2)}, // a Saturday
        {day(2016, 7, 31), day(2016, 8, 1)},   // a Sunday: the next edition's due date
        {day(2016, 10, 31), day(2016, 10, 31)},
        {day(2015, 7, 3), day(2015, 7, 6)},   // Independence Day observed on Friday
        {day(2016, 4, 15), day(2016, 4, 18)}, // Emancipation Day observed on Friday
        {day(2015, 11, 11), day(2015, 11, 12)},
        {day(2016, 12, 24), day(2016, 12, 27)}, // Saturday, then Christmas observed on Monday
    };
    for (const auto& [due, moved] : moves)
        EXPECT_EQ(DateChecks::businessDayOnOrAfter(due), moved) << due.toString(Qt::ISODate).toStdString();
    for (const Edition::LegalHoliday& holiday : Edition::LegalHolidays)
        EXPECT_LT(QDate(holiday.year, holiday.month, holiday.day).dayOfWeek(), Qt::Saturday) << holiday.name;
}

// Filed December 10 without an extension: paying a day later never lowers
// line 12, and the failure-to-file addition does not depend on the day of
// payment.
TEST(PenaltiesAndInterest, PayingLaterNeverLowersThePenalties)
{
    P::Inputs in;
    in.filed = day(2015, 12, 10);
    in.taxDollars = 1000;
    qint64 previousLine12 = 0;
    for (QDate paid = day(2015, 8, 1); paid <= day(2016, 3, 31); paid = paid.addDays(1)) {
        in.paid = paid;
        const P::Result r = P::compute(in);
        EXPECT_EQ(r.failureToFileCents, 25000) << paid.toString(Qt::ISODate).toStdString();
        EXPECT_GE(r.line12Dollars, previousLine12) << paid.toString(Qt::ISODate).toStdString();
        previousLine12 = r.line12Dollars;
    }
}

TEST(PenaltiesAndInterest, TheStatedChoicesAreTheOnesComputed)
{
    const QString text = P::choicesText();
    for (const char* stated :
         {"July 31 + 2 months is September 30, + 3 months is October 31", "neither is reduced by the other",
          "D.C. Code § 47-4213(a)(1)", "D.C. Code § 47-4213(a)(2)", "D.C. Code § 47-4201", "366 in a leap year",
          "D.C. Code § 47-1524(c)", "D.C. Code § 47-4120.1", "D.C. Code § 28-2701"})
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

    // Line 10 paid $400 by the due date; the rest is paid Sep 15, the return
    // filed Dec 1: 2 months of both additions, then 3 of failure to file.
    in.paidByDueDateDollars = 400;
    in.paid = day(2015, 9, 15);
    const P::Result r = P::compute(in);
    EXPECT_EQ(r.unpaidCents, 60000);
    ASSERT_EQ(r.months.size(), 5u);
    EXPECT_EQ(r.months[1].first, day(2015, 9, 1));
    EXPECT_EQ(r.months[1].last, day(2015, 9, 30));
    EXPECT_EQ(std::pair(r.months[1].filePercent, r.months[1].payPercent), std::pair(5, 5));
    EXPECT_EQ(r.months[3].first, day(2015, 11, 1));
    EXPECT_EQ(std::pair(r.months[4].filePercent, r.months[4].payPercent), std::pair(5, 0));
    EXPECT_EQ(r.months[4].fileCents, 3000);
    EXPECT_EQ(r.failureToFileCents, 15000);
    EXPECT_EQ(r.failureToPayCents, 6000);
    ASSERT_EQ(r.interest.size(), 1u);
    EXPECT_EQ(r.interest[0].days, 46);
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
    EXPECT_EQ(grid.cell(ComputationRow::Line12, ComputationColumn::B), QStringLiteral("100"));
    EXPECT_EQ(grid.cell(ComputationRow::Line13, ComputationColumn::B), QStringLiteral("9"));
    EXPECT_EQ(grid.cell(ComputationRow::Line14, ComputationColumn::B), QStringLiteral("1,109"));
    EXPECT_EQ(grid.cell(ComputationRow::Line16, ComputationColumn::B), QStringLiteral("1,109"));

    fields.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/20/2015"));
    EXPECT_TRUE(P::defaults(fields, day(2015, 8, 31)).extension);
}

// The calculator takes calendar dates of its years only, and tells why not.
TEST(PenaltiesAndInterest, DatesOutsideTheCalendarOrTheYearsAreRefused)
{
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"01/01/2015", ""},
        {"12/31/2030", ""},
        {"12/31/2014", "The date 12/31/2014 is not taken: type a date in the years 2015 to 2030."},
        {"12/14/1120", "The date 12/14/1120 is not taken: type a date in the years 2015 to 2030."},
        {"01/01/2031", "The date 01/01/2031 is not taken: type a date in the years 2015 to 2030."},
        {"02/29/2015", "The date 02/29/2015 is invalid: type a calendar date as MM/DD/YYYY."},
        {"13/45/2015", "The date 13/45/2015 is invalid: type a calendar date as MM/DD/YYYY."},
        {"12/__/2015", "Type both dates in full, as MM/DD/YYYY."},
        {"__/__/____", "Type both dates in full, as MM/DD/YYYY."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(P::dateProblemText(QString::fromLatin1(c.text)), QString::fromLatin1(c.problem)) << c.text;
}

// An extension date of the notes that cannot be read is said; an empty one
// or a calendar date says nothing.
TEST(PenaltiesAndInterest, AnUnreadableExtensionDateIsSaid)
{
    ReturnFields fields;
    for (const char* quiet : {"", "__/__/____", "07/20/2015"}) {
        fields.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QString::fromLatin1(quiet));
        EXPECT_EQ(P::unreadableExtensionText(fields), QString()) << quiet;
    }
    fields.setText(Field::NoteGeneral_mskDateOfExtensionRequest, QStringLiteral("07/32/2015"));
    EXPECT_FALSE(P::extensionRequested(fields));
    EXPECT_EQ(P::unreadableExtensionText(fields),
              QStringLiteral("The date of extension request in the preparation notes, 07/32/2015, cannot be read, so "
                             "no extension is taken."));
}
