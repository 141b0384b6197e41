#include "engine/ScheduleARow.h"
#include "model/Money.h"

#include <gtest/gtest.h>

// A row's plain texts are read at once, any other as Money reads a number:
// both give the value Money gives.
TEST(ScheduleARow, ReadsEveryCellAsMoneyReadsIt)
{
    const char* const texts[] = {"1",  "2",     "3",   "07",   "2015", "12.5", "12.50",      "12.555",
                                 "20", " 20",   "20.", ".5",   "1,5",  "-3",   "0",          "",
                                 "x1", "1/201", "12a", "0007", "1.25", "99.9", "1234567890", "3.0001"};
    for (const char* text : texts) {
        const QString cell = QString::fromLatin1(text);
        SCOPED_TRACE(text);
        const ScheduleARow asRate =
            ScheduleARow::read(QStringLiteral("1"), QStringLiteral("07/2015"), cell, QStringLiteral("1"));
        EXPECT_EQ(asRate.rateHundredths(), Money::leadingScaled(cell, 2, Money::Rounding::HalfEven).value_or(0));
        const qint64 units = Money::leadingScaled(cell, 4, Money::Rounding::HalfEven).value_or(0);
        EXPECT_EQ(ScheduleARow::pageTwoCategory(cell), units == 10'000 ? 1 : units == 20'000 ? 2 : 3);
        const QString date = cell + QLatin1Char('/') + cell;
        const ScheduleARow asDate = ScheduleARow::read(QStringLiteral("1"), date, {}, {});
        EXPECT_EQ(asDate.month(), Money::integerPart(QStringView(date).left(2)));
        EXPECT_EQ(asDate.year(), Money::integerPart(QStringView(date).mid(3, 4)));
    }
}
