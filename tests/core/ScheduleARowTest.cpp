#include "engine/ScheduleARow.h"
#include "model/Money.h"

#include <gtest/gtest.h>

#include <algorithm>

// A row's plain texts are read at once, any other as Money reads a number:
// both give the value Money gives.
TEST(ScheduleARow, ReadsEveryCellAsMoneyReadsIt)
{
    const char* const texts[] = {"1",  "2",     "3",   "07",      "2015", "12.5", "12.50",      "12.555",
                                 "20", " 20",   "20.", ".5",      "1,5",  "-3",   "0",          "",
                                 "x1", "1/201", "12a", "0007",    "1.25", "99.9", "1234567890", "3.0001",
                                 "10", "9",     "1.0", "2.00001", "\xb9"};
    for (const char* text : texts) {
        const QString cell = QString::fromLatin1(text);
        SCOPED_TRACE(text);
        const ScheduleARow asRate =
            ScheduleARow::read(QStringLiteral("1"), QStringLiteral("07/2015"), cell, QStringLiteral("1"));
        EXPECT_EQ(asRate.rateHundredths(), Money::leadingScaled(cell, 2, Money::Rounding::HalfEven).value_or(0));
        const qint64 units = Money::leadingScaled(cell, 4, Money::Rounding::HalfEven).value_or(0);
        EXPECT_EQ(ScheduleARow::pageTwoCategory(cell), units == 10'000 ? 1 : units == 20'000 ? 2 : 3);
        const ScheduleARow asCategory =
            ScheduleARow::read(cell, QStringLiteral("07-2015"), QStringLiteral("20"), QStringLiteral("100.00"));
        EXPECT_EQ(asCategory.qualifies(), units > 0);
        EXPECT_EQ(asCategory.keyFieldBlank(), units != 10'000 && units != 20'000 && units != 30'000);
        const QString date = cell + QLatin1Char('/') + cell;
        const ScheduleARow asDate = ScheduleARow::read(QStringLiteral("1"), date, {}, {});
        EXPECT_EQ(asDate.month(), Money::integerPart(QStringView(date).left(2)));
        EXPECT_EQ(asDate.year(), Money::integerPart(QStringView(date).mid(3, 4)));
    }
}

// Runs of digits longer than a row's cells hold (and than 64 bits hold) are
// read as Money reads them.
TEST(ScheduleARow, LeavesOverlongDigitRunsToMoney)
{
    for (const QString& cell :
         {QStringLiteral("12345678901234567890123"), QStringLiteral("1.2345678901234567890123")}) {
        SCOPED_TRACE(cell.toStdString());
        const ScheduleARow row = ScheduleARow::read(cell, QStringLiteral("07-2015"), cell, QStringLiteral("1"));
        EXPECT_EQ(row.rateHundredths(), Money::leadingScaled(cell, 2, Money::Rounding::HalfEven).value_or(0));
        EXPECT_EQ(row.qualifies(), Money::leadingScaled(cell, 4, Money::Rounding::HalfEven).value_or(0) > 0);
    }
}

// Dates as the mask stores them ("07-2015") are read digit by digit, any other
// through Money: the month is the number in the first two letters, the year the
// one in the four from the fourth.
TEST(ScheduleARow, ReadsEveryDateAsMoneyReadsItsParts)
{
    const char* const dates[] = {"07-2015", "12-1999", "00-0000",  "7-2015",  "07-201",   "07-20155", "1a-2015",
                                 "07-20x5", " 7-2015", "07- 2015", "-1-2015", "07-1.5e3", "__-____",  "07",
                                 "0",       "",        "99-9999",  "07/2015", "07-02"};
    for (const char* text : dates) {
        const QString date = QString::fromLatin1(text);
        SCOPED_TRACE(text);
        const ScheduleARow row = ScheduleARow::read(QStringLiteral("1"), date, {}, {});
        EXPECT_EQ(row.month(), Money::integerPart(QStringView(date).left(2)));
        EXPECT_EQ(row.year(), Money::integerPart(QStringView(date).mid(3, 4)));
    }
}

namespace {

__extension__ typedef __int128 Int128;

// n / d (d above 0) to the nearest whole number, a half to the even one.
qint64 halfEven(Int128 n, Int128 d)
{
    Int128 floor = n / d;
    if (n % d != 0 && n < 0)
        --floor;
    const Int128 twiceRest = 2 * (n - floor * d);
    return static_cast<qint64>(twiceRest > d || (twiceRest == d && floor % 2 != 0) ? floor + 1 : floor);
}

} // namespace

// Straight-line depreciation rounded half to even, held to 75 % of the cost
// (90 % at 30 %) and to the largest amount: costs whose cap ends in half a
// cent, amounts just under, at and over the cap, later acquisitions.
TEST(ScheduleARow, DepreciatesStraightLineUpToTheCap)
{
    const char* const costs[] = {"0.01", "0.02", "0.06", "1.00", "1.01", "123.45", "9,999.99", "999,999,999,999.99"};
    const char* const rates[] = {"0", "1", "7.5", "20", "30", "33.33", "75", "90", "100", "1000"};
    const char* const dates[] = {"06-2015", "07-2015", "12-2015", "07-2014", "08-2014", "01-2000", "01-1001"};
    for (const char* cost : costs)
        for (const char* rate : rates)
            for (const char* date : dates) {
                SCOPED_TRACE(testing::Message() << cost << " at " << rate << " % since " << date);
                const ScheduleARow row = ScheduleARow::read(QStringLiteral("1"), QString::fromLatin1(date),
                                                            QString::fromLatin1(rate), QString::fromLatin1(cost));
                ASSERT_TRUE(row.qualifies());
                const qint64 straightLine =
                    halfEven(Int128(row.rateHundredths()) * row.months() * row.costCents(), 120'000);
                const qint64 cap = halfEven(Int128(row.costCents()) * (row.rateHundredths() == 3000 ? 90 : 75), 100);
                EXPECT_EQ(row.accumulatedCents(), std::clamp(std::min(straightLine, cap), -Money::MaxCents, cap));
            }
    const ScheduleARow atCap = ScheduleARow::read(QStringLiteral("1"), QStringLiteral("07-2014"), QStringLiteral("75"),
                                                  QStringLiteral("1.00"));
    EXPECT_EQ(atCap.accumulatedCents(), 75);
    const ScheduleARow halfCentCap = ScheduleARow::read(QStringLiteral("1"), QStringLiteral("01-2000"),
                                                        QStringLiteral("100"), QStringLiteral("0.06"));
    EXPECT_EQ(halfCentCap.accumulatedCents(), 4); // 4.5 cents
}
