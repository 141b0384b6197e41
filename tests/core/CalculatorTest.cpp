/*
 * Presses key sequences on the calculator and checks what it displays, that division by zero is
 * refused with a message, and which typed characters name keys.
 */
#include "engine/Calculator.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// Presses the keys of a sequence such as "200 X 5 % =": a run of digits is
// one key per digit.
QString run(Calculator& calculator, const char* keys)
{
    for (const QString& token : QString::fromLatin1(keys).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // size > 1 lets a single digit and word keys like CE go as one key, while "200" becomes 2,
        // 0, 0.
        const bool number =
            token.size() > 1 && std::all_of(token.begin(), token.end(), [](QChar c) { return c.isDigit(); });
        if (number)
            for (const QChar digit : token)
                calculator.press(QString(digit));
        else
            calculator.press(token);
    }
    return calculator.display();
}

} // namespace

TEST(Calculator, KeySequencesAndDisplays)
{
    // While a number is typed the display ends in a dot, as "12.", and a result shows none, as
    // "5"; the percent cases expect 200 X 5 % to give 10 and 50 + 10 % to give 5.
    const struct {
        const char* keys;
        const char* display;
    } cases[] = {
        {"", "0."},
        {"1 2", "12."},
        {"0 5", "05."},
        {"2 + 3 =", "5"},
        {"2 + 3 = =", "5"},
        {"2 + 3 = 4 + 1 =", "5"},
        {"1 . 5 X 2 =", "3"},
        {". 5", "0.5"},
        {"- 5", "-5."},
        {"- . 5", "-0.5"},
        {"- - 5", "-5."},
        {"5 X - 3 =", "-15"},
        {"9 - 4 =", "5"},
        {"2 + 9 CE 3 =", "5"},
        {"2 + 9 CE", "0."},
        {"200 X 5 % =", "10"},
        {"50 + 10 % =", "5"},
        {"5 %", "0.05"},
        {"1 / 3 =", "0.333333333333333"},
        {"2 / 3 =", "0.666666666666667"},
        {"0 . 1 + 0 . 2 =", "0.3"},
        {"1 + 2 + 3 =", "6"},
        {"12 X 3 C", "0."},
        {"12 X 3 C 4 + 1 =", "5"},
        {"12345 X 1000 =", "12345000"},
        {"1 / 4 =", "0.25"},
    };
    // Each case gets a new calculator and interaction, and none of them may show a message.
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        Calculator calculator(ui);
        EXPECT_EQ(run(calculator, c.keys), QString::fromLatin1(c.display)) << c.keys;
        EXPECT_TRUE(ui.shown().empty()) << c.keys;
    }
}

TEST(Calculator, DivisionByZeroIsRefusedAndShowsTheLeftOperand)
{
    ScriptedInteraction ui;
    Calculator calculator(ui);
    // After the refusal the display holds the left operand, 7, still entered.
    EXPECT_EQ(run(calculator, "7 / 0 ="), QStringLiteral("7."));
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.text, QStringLiteral("Can't divide by zero"));
    EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Calculator"));
    // The calculator goes on from the left operand.
    EXPECT_EQ(run(calculator, "+ 1 ="), QStringLiteral("8"));
}

TEST(Calculator, TypedCharactersNameTheirKeys)
{
    // The star maps to the X key, while lowercase x, letters, a space and a comma map to no key.
    EXPECT_EQ(Calculator::keyOfCharacter(QLatin1Char('*')), QLatin1Char('X'));
    for (const char c : {'0', '9', '+', '-', '/', '=', '.', '%'})
        EXPECT_EQ(Calculator::keyOfCharacter(QLatin1Char(c)), QLatin1Char(c)) << c;
    for (const char c : {'x', 'a', ' ', ','})
        EXPECT_TRUE(Calculator::keyOfCharacter(QLatin1Char(c)).isNull()) << c;
}
