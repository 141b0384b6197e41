/*
 * Checks Money's integer-cent arithmetic: reading doubles and cell texts into cents with half-even
 * rounding, whole-dollar rounding half away from zero, products with decimal rates, and limits
 * that clamp or fall back to zero. roundedRatio is compared over a grid of operands against an
 * independent 128-bit reference, exactRatio. The grid straddles the point where products stop
 * fitting in 64 bits. The CellFormat tests then check what a cell keeps from a typed entry
 * (accept), how it displays a stored text (shown), and its refusal message.
 */
#include "model/Money.h"
#include "engine/CellFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using Money::Rounding;

// Ties are judged on the shortest decimal form of the double, not its binary value; for example,
// 0.015 is a tie and goes to the even 2.
TEST(Money, RoundsDoublesToCentsHalfEvenOnTheirDecimalValue)
{
    const struct {
        double value;
        qint64 cents;
    } cases[] = {
        {2.675, 268}, // stored in binary as 2.67499999..., decimally a tie: to the even 8
        {2.665, 266}, // a tie: the 6 is even already
        {0.125, 12},
        {1.005, 100}, // decimally 1.005, a tie: to the even 0
        {1.015, 102},
        {-2.675, -268},
        {0.005, 0},
        {0.015, 2},
        {10.000000000000002, 1000},
        {2.6751, 268},
        {1234567.891, 123456789},
    };
    // Every case runs even after one fails, and the failing input value is printed.
    for (const auto& c : cases)
        EXPECT_EQ(Money::roundCents(c.value), c.cents) << c.value;
}

TEST(Money, NeverFailsOnDoublesOutsideAmounts)
{
    // Infinity gives 0 like NaN, not MaxCents; only finite values past the limit are clamped.
    EXPECT_EQ(Money::roundCents(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Money::roundCents(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(Money::roundCents(1e300), Money::MaxCents);
    EXPECT_EQ(Money::roundCents(-1e300), -Money::MaxCents);
    EXPECT_EQ(Money::roundCents(1e-300), 0);
}

TEST(Money, WholeDollarsRoundHalfAwayFromZero)
{
    EXPECT_EQ(Money::roundWholeDollars(2.5), 3);
    EXPECT_EQ(Money::roundWholeDollars(-2.5), -3);
    EXPECT_EQ(Money::roundWholeDollars(2.4999), 2);
    EXPECT_EQ(Money::centsToWholeDollars(250), 3);
    EXPECT_EQ(Money::centsToWholeDollars(-250), -3);
    EXPECT_EQ(Money::centsToWholeDollars(249), 2);
    EXPECT_EQ(Money::centsToWholeDollars(-249), -2);
    // The text is rounded once to whole dollars: 0.495 is below half, so the result is 2.
    EXPECT_EQ(Money::wholeDollars(u"2.495"), 2); // not 2.50 first and then 3
    EXPECT_EQ(Money::wholeDollars(u"1,234.50"), 1235);
}

// Money::cents reads only the leading number, so trailing text is ignored and an exponent is not
// read ("1e5" stops at "e").
TEST(Money, ReadsTheLeadingNumberOfACellAndTakesAnythingElseAsZero)
{
    const struct {
        const char16_t* text;
        qint64 cents;
    } cases[] = {
        {u"1,234.56", 123456},
        {u"  -5.5 ", -550},
        {u"1,234.565", 123456},
        {u"1,234.575", 123458},
        {u"12abc", 1200},
        {u"abc", 0},
        {u"", 0},
        {u"-", 0},
        {u".", 0},
        {u".5", 50},
        {u"nan", 0},
        {u"inf", 0},
        {u"1e5", 100},
        {u"99999999999999", 0},
        {u"9999999999999", 999999999999900},
        {u"0.0049999", 0},
        {u"0.00500001", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::cents(QStringView(c.text)), c.cents) << QString::fromUtf16(c.text).toStdString();
    // wholeScaled needs the whole text, spaces aside, to be a number and returns nullopt
    // otherwise; scale 2 turns 12.5 into 1250.
    EXPECT_EQ(Money::wholeScaled(u"12abc", 2, Rounding::HalfEven), std::nullopt);
    EXPECT_EQ(Money::wholeScaled(u" 12.5 ", 2, Rounding::HalfEven), 1250);
    // integerPart accepts leading zeros and trailing spaces, and reads blank text as 0.
    EXPECT_EQ(Money::integerPart(u"07"), 7);
    EXPECT_EQ(Money::integerPart(u"14  "), 14);
    EXPECT_EQ(Money::integerPart(u" "), 0);
}

// Amounts as cells show them are read in one pass, anything near that form
// falls back to the general reading: both give what the general reading gives.
TEST(Money, ReadsShownAmountsAsTheGeneralReadingDoes)
{
    // Forms at the edges of the shown-amount pattern: the 13- and 14-digit limit, leading zeros,
    // misplaced commas, signs, inner spaces, stray letters, a non-ASCII character and a trailing
    // space.
    const char16_t* const texts[] = {u"1,234.56",
                                     u"-12,345.67",
                                     u"0.00",
                                     u"-0.01",
                                     u"1234567.89",
                                     u"9,999,999,999,999.99",
                                     u"99,999,999,999,999.99",
                                     u"0000000000001.00",
                                     u"00000000000001.00",
                                     u"999999999999999999.99",
                                     u"1,,2.00",
                                     u",1.00",
                                     u"1,.00",
                                     u"-,.00",
                                     u"--1.00",
                                     u"+1.00",
                                     u"1 234.00",
                                     u"1a.00",
                                     u"1.0a",
                                     u"1,234.5",
                                     u"\u0661.00",
                                     u"1.00 "};
    // leadingScaled's nullopt counts as 0, the value cents gives for text it cannot read.
    for (const char16_t* text : texts)
        EXPECT_EQ(Money::cents(QStringView(text)), Money::leadingScaled(text, 2, Rounding::HalfEven).value_or(0))
            << QString::fromUtf16(text).toStdString();
}

TEST(Money, MultipliesByARateExactly)
{
    // 250 × 0.034 is exactly 8.5, so half away from zero gives 9 and -9; 15 gives 0.51, which is
    // 1, and 14 gives 0.476, which is 0.
    EXPECT_EQ(Money::scaledProduct(250, 0.034, 0, Rounding::HalfAwayFromZero), 9); // 8.5
    EXPECT_EQ(Money::scaledProduct(-250, 0.034, 0, Rounding::HalfAwayFromZero), -9);
    EXPECT_EQ(Money::scaledProduct(15, 0.034, 0, Rounding::HalfAwayFromZero), 1);
    EXPECT_EQ(Money::scaledProduct(14, 0.034, 0, Rounding::HalfAwayFromZero), 0);
    EXPECT_EQ(Money::scaledProduct(1000000, 0.034, 0, Rounding::HalfAwayFromZero), 34000);
    // Scale 4 keeps four decimals: 1 × 0.034 × 10⁴ = 340.
    EXPECT_EQ(Money::scaledProduct(1, 0.034, 4, Rounding::HalfEven), 340);
}

namespace {

// The test's largest |a·b·c|, about 9.2e18 × 3000 × 3.04e9 ≈ 8.4e31, fits well inside 2¹²⁷ ≈
// 1.7e38.
__extension__ typedef __int128 Int128;

// a x b x c / divisor rounded from the floor of the exact quotient and held
// to MaxCents: worked out apart from Money's own division.
qint64 exactRatio(qint64 a, qint64 b, qint64 c, qint64 divisor, Rounding rounding)
{
    // Widening a before the first multiplication keeps the whole product in 128 bits.
    const Int128 n = Int128(a) * b * c;
    // C++ division truncates toward zero, so a negative inexact quotient is moved down by one to
    // give the floor; all divisors used are positive. Example: -15 / 10 gives -1, the remainder is
    // nonzero, so the floor is -2.
    Int128 floor = n / divisor;
    if (n % divisor != 0 && n < 0)
        --floor;
    // The remainder after the floor lies in [0, divisor); doubling it compares it with half the
    // divisor without dividing. For -15 / 10: 2 × (-15 + 20) = 10, a tie, and the even floor -2
    // stays.
    const Int128 twiceRest = 2 * (n - floor * divisor);
    Int128 q = floor;
    if (twiceRest != 0) {
        switch (rounding) {
        // For negatives, floor + 1 is the step toward zero; for example, -19 / 10 has floor -2 and
        // gives -1.
        case Rounding::TowardZero: q = n < 0 ? floor + 1 : floor; break;
        case Rounding::HalfEven:
            q = twiceRest > divisor || (twiceRest == divisor && floor % 2 != 0) ? floor + 1 : floor;
            break;
        case Rounding::HalfAwayFromZero:
            // A positive tie goes up; a negative tie stays at the floor, which is away from zero.
            q = twiceRest > divisor || (twiceRest == divisor && n > 0) ? floor + 1 : floor;
            break;
        }
    }
    // The result is clamped to ±MaxCents before narrowing, as Money is expected to do.
    return static_cast<qint64>(std::clamp<Int128>(q, -Money::MaxCents, Money::MaxCents));
}

} // namespace

// Products that fit 64 bits are divided there, larger ones in 128 bits: both
// round the exact quotient alike, also across the 64-bit limit.
TEST(Money, RatioRoundsTheExactProductEitherSideOfTheSixtyFourBitLimit)
{
    EXPECT_EQ(Money::roundedRatio(25, 1, 1, 10, Rounding::HalfEven), 2);
    EXPECT_EQ(Money::roundedRatio(-15, 1, 1, 10, Rounding::HalfEven), -2);
    EXPECT_EQ(Money::roundedRatio(-25, 1, 1, 10, Rounding::HalfAwayFromZero), -3);
    EXPECT_EQ(Money::roundedRatio(-19, 1, 1, 10, Rounding::TowardZero), -1);
    // 3000 × 197 × 12,345,678 = 7,296,295,698,000; divided by 120,000 that is 60,802,464.15, which
    // rounds to 60,802,464.
    EXPECT_EQ(Money::roundedRatio(3000, 197, 12'345'678, 120'000, Rounding::HalfEven), 60'802'464);

    constexpr qint64 Max = std::numeric_limits<qint64>::max();
    constexpr qint64 Min = std::numeric_limits<qint64>::min();
    // 3,037,000,499² is below 2⁶³ and 3,037,000,500² above it; 2⁶² and 2⁶² + 1 doubled reach 2⁶³
    // and just past it, so products fall either side of the 64-bit limit.
    const qint64 amounts[] = {0,
                              1,
                              -1,
                              2,
                              5,
                              -5,
                              50,
                              -50,
                              150,
                              -150,
                              Money::MaxCents,
                              -Money::MaxCents,
                              Max,
                              -Max,
                              Min,
                              3'037'000'499,
                              3'037'000'500,
                              qint64{1} << 62,
                              (qint64{1} << 62) + 1};
    const qint64 factors[] = {1, -1, 2, 3, 7, 12, 100, 197, 3000};
    const qint64 thirds[] = {1, -1, 3, 100, 3'037'000'500};
    const qint64 divisors[] = {1, 2, 3, 4, 100, 120'000, 1'000'001, Max};
    // 19 amounts × 9 factors × 5 thirds × 8 divisors × 3 roundings give 20,520 cases; ASSERT stops
    // at the first mismatch, and the trace names it.
    for (const qint64 a : amounts)
        for (const qint64 b : factors)
            for (const qint64 c : thirds)
                for (const qint64 divisor : divisors)
                    for (const Rounding r : {Rounding::HalfEven, Rounding::HalfAwayFromZero, Rounding::TowardZero}) {
                        SCOPED_TRACE(testing::Message()
                                     << a << " x " << b << " x " << c << " / " << divisor << ", rounding " << int(r));
                        ASSERT_EQ(Money::roundedRatio(a, b, c, divisor, r), exactRatio(a, b, c, divisor, r));
                    }
    // The extremes end in 7 and -8 cents, which round toward zero, so the result equals plain
    // division; the rounding step must not overflow there.
    EXPECT_EQ(Money::centsToWholeDollars(Max), Max / 100);
    EXPECT_EQ(Money::centsToWholeDollars(Min), Min / 100);
}

TEST(Money, FormatsAsTheCellsShowAmounts)
{
    EXPECT_EQ(Money::formatCents(123456), QStringLiteral("1,234.56"));
    // A small negative keeps its sign before the zero dollars.
    EXPECT_EQ(Money::formatCents(-5), QStringLiteral("-0.05"));
    EXPECT_EQ(Money::formatCents(0), QStringLiteral("0.00"));
    EXPECT_EQ(Money::formatCents(100000000), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(Money::formatCents(Money::MaxCents), QStringLiteral("9,999,999,999,999.99"));
    EXPECT_EQ(Money::formatWholeDollars(225000), QStringLiteral("225,000"));
    EXPECT_EQ(Money::formatWholeDollars(-1234567), QStringLiteral("-1,234,567"));
    EXPECT_EQ(Money::formatWholeDollars(999), QStringLiteral("999"));
    EXPECT_EQ(Money::formatWholeDollars(0), QStringLiteral("0"));
}

TEST(CellFormat, AcceptsWhatTheCellCanHoldInItsOwnForm)
{
    // accept returns the text the cell would keep, or nullopt if it refuses the entry.
    const CellFormat cents = CellFormat::cents(99'999'999'999);
    const CellFormat dollars = CellFormat::wholeDollars(999'999'999);
    const CellFormat rate = CellFormat::number(2, 0, 9999, false);
    const CellFormat monthYear = CellFormat::withPicture(QLatin1StringView("99-9999"));
    const struct {
        const CellFormat* format;
        QString typed;
        std::optional<QString> kept;
    } cases[] = {
        {&cents, "1200", "1,200.00"},
        {&cents, "1,200.005", "1,200.00"},
        {&cents, "-0.015", "-0.02"},
        {&cents, "", ""},
        {&cents, "abc", std::nullopt},
        {&cents, "12abc", std::nullopt},
        {&cents, "1000000000", std::nullopt},
        {&dollars, "1234.5", "1,235"},
        {&dollars, "-999,999,999", "-999,999,999"},
        {&dollars, "1,000,000,000", std::nullopt},
        {&rate, "12", "12.00"},
        {&rate, "100", std::nullopt},
        {&rate, "-1", std::nullopt},
        {&monthYear, "07-2012", "07-2012"},
        {&monthYear, "12-14", "12-14  "},
        {&monthYear, "072012", "07-2012"},
        {&monthYear, "  -    ", ""},
        {&monthYear, "12/2014", std::nullopt},
        {&monthYear, "0720121", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format->accept(c.typed), c.kept) << c.typed.toStdString();
    // A text cell keeps at most five characters and turns the double quote into a single quote, so
    // the entry is cut to "Say '".
    EXPECT_EQ(CellFormat::text(5).accept(QStringLiteral("Say \"hi\" now")), QStringLiteral("Say '"));
}

// shown only changes how a stored text is displayed; texts that do not fit the cell's form come
// back as stored.
TEST(CellFormat, ShowsAStoredTextInItsOwnFormWithoutChangingItsValue)
{
    const CellFormat cents = CellFormat::cents(99'999'999'999);
    const CellFormat rate = CellFormat::number(2, 0, 9999, false);
    const CellFormat monthYear = CellFormat::withPicture(QLatin1StringView("99-9999"));
    const CellFormat date = CellFormat::withPicture(QLatin1StringView("99-99-9999"));
    const struct {
        const CellFormat* format;
        QString stored;
        QString shown;
    } cases[] = {
        {&rate, "10", "10.00"},
        {&rate, "12.5", "12.50"},
        {&rate, "10.125", "10.125"}, // more decimals than the cell shows: as stored
        {&rate, "150", "150"},       // out of range: as stored
        {&cents, "1200", "1,200.00"},
        {&cents, "-5", "-5.00"},
        {&cents, "nan", "nan"},
        {&cents, "", ""},
        {&monthYear, "01/2012", "01-2012"},
        {&monthYear, "01-2014", "01-2014"},
        {&monthYear, "12/14  ", "12-14  "},
        {&monthYear, "1/2012", "1/2012"},
        {&monthYear, "01/20x2", "01/20x2"},
        {&date, "12/31/2014", "12-31-2014"},
        {&date, "12.31.2014", "12-31-2014"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format->shown(c.stored), c.shown) << c.stored.toStdString();
    EXPECT_EQ(CellFormat::text(5).shown(QStringLiteral("01/2012")), QStringLiteral("01/2012"));
}

// A refused number gets the column's range followed by the entry as typed; an accepted entry gives
// an empty text. 99999999.99 rounds to 100,000,000, which is past 99,999,999.
TEST(CellFormat, SaysTheRangeOfANumberCellThatRefusesAnEntry)
{
    const CellFormat dollars = CellFormat::wholeDollars(99'999'999);
    const QString range = QStringLiteral("The column takes amounts from -99,999,999 to 99,999,999; ");
    EXPECT_EQ(dollars.refusal(QStringLiteral("99999999.99")), range + QStringLiteral("99999999.99 was not kept."));
    EXPECT_EQ(dollars.refusal(QStringLiteral("-100000000")), range + QStringLiteral("-100000000 was not kept."));
    EXPECT_EQ(dollars.refusal(QStringLiteral("99999999")), QString());
    // A picture cell gives no range message even for an entry that accept refuses.
    EXPECT_EQ(CellFormat::withPicture(QLatin1StringView("99-9999")).refusal(QStringLiteral("12/2014")), QString());
}
