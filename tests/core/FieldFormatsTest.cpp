/*
 * Checks the text formatters used to fill printed forms: money cells at two widths, plus dates,
 * telephones, ZIP codes, counts and capitals.
 */
#include "print/FieldFormats.h"

#include <gtest/gtest.h>

TEST(FieldFormatsTest, Amounts)
{
    const struct {
        const char* cell;
        // Dollars and cents take twelve characters after the sign, so 12.5 becomes seven blanks
        // then 12.50; a zero whole part prints as blanks before the point.
        const char* dollarsAndCents;
        // Whole dollars take nine characters after the sign; zero prints as all blanks, and 0.50
        // rounds up to 1.
        const char* wholeDollars;
    } cases[] = {
        {"12.5", "$       12.50", "$       13"},
        {"0", "$         .00", "$         "},
        {"0.50", "$         .50", "$        1"},
        {"", "$            ", "$         "},
        {"1,234,567.891", "$  1234567.89", "$  1234568"},
        {"-45.25", "$      -45.25", "$      -45"},
        {"999999999.99", "$999999999.99", "$1000000000"},
        // Too long for the field: printed whole, running past it.
        {"-999999999.99", "$-999999999.99", "$-1000000000"},
        // Blanks and separators are ignored; any other text prints as 0.
        {"  1,000 ", "$     1000.00", "$     1000"},
        {"1,2,3", "$      123.00", "$      123"},
        {"abc", "$         .00", "$         "},
        {"1e400", "$         .00", "$         "},
        // Rounded on the decimal digits, not on a double: 2.675 is a tie.
        {"2.675", "$        2.68", "$        3"},
        {"-0.5", "$        -.50", "$       -1"},
    };
    for (const auto& c : cases) {
        // Both formats must parse the cell the same way: 2.675 gives 2.68 and 3, and -0.5 gives
        // -.50 and -1, so halves round away from zero.
        EXPECT_EQ(dollarsAndCents(QLatin1String(c.cell)), QLatin1String(c.dollarsAndCents)) << c.cell;
        EXPECT_EQ(wholeDollars(QLatin1String(c.cell)), QLatin1String(c.wholeDollars)) << c.cell;
    }
}

TEST(FieldFormatsTest, DatesTelephonesZipsCountsCapitals)
{
    // A date still showing its blank mask prints as nothing; a filled date loses its slashes.
    EXPECT_EQ(printedDate(QStringLiteral("__/__/____")), QString());
    EXPECT_EQ(printedDate(QStringLiteral("07/31/2015")), QStringLiteral("07312015"));
    EXPECT_EQ(printedTelephone(QStringLiteral("(___) ___-____")), QString());
    EXPECT_EQ(printedTelephone(QStringLiteral("(202) 555-0143")), QStringLiteral("2025550143"));
    EXPECT_EQ(zipPlus4(QStringLiteral("20001"), QStringLiteral("1234")), QStringLiteral("200011234"));
    // A missing plus-four leaves the five-digit ZIP as it is, with no padding.
    EXPECT_EQ(zipPlus4(QStringLiteral("20001"), QString()), QStringLiteral("20001"));
    // Counts are right-aligned in four characters, and a four-digit count fills the field.
    EXPECT_EQ(rightAlignedCount(QStringLiteral("3")), QStringLiteral("   3"));
    EXPECT_EQ(rightAlignedCount(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(capitals(QStringLiteral("Main st. nw")), QStringLiteral("MAIN ST. NW"));
}
