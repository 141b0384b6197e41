#include "engine/ScheduleARow.h"
#include "model/Money.h"

#include <gtest/gtest.h>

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
