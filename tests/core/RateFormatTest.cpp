/*
 * Checks that formatHourlyRate shows a number (signs, a dollar sign and surrounding spaces
 * allowed) as dollars with separators, two rounded decimals and parentheses when negative, and
 * returns any other text unchanged.
 */
#include "engine/RateFormat.h"

#include <gtest/gtest.h>

TEST(RateFormatTest, NumbersTakeTheDisplayFormatAndOtherTextStaysAsTyped)
{
    const std::pair<const char*, const char*> cases[] = {
        {"45", "$45.00"},
        {"45.5", "$45.50"},
        {"1075", "$1,075.00"},
        {"1234567.891", "$1,234,567.89"},
        {"0.125", "$0.13"},
        {".5", "$0.50"},
        {" 12 ", "$12.00"},
        {"-45", "($45.00)"},
        {"($45.00)", "($45.00)"},
        {"$75.00", "$75.00"},
        {"-$7", "($7.00)"},
        {"", ""},
        {"abc", "abc"},
        {"45 an hour", "45 an hour"},
        {"$", "$"},
        {"--5", "--5"},
    };
    // Streaming the typed text names the failing case.
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(formatHourlyRate(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;
}
