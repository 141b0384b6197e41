/*
 * Checks how client file bytes split into items and how one item reads as an integer, a boolean or
 * a number. An ItemTokenizer gives items one at a time from next(). Each value reader takes an
 * ItemTokenizer::Item of raw bytes plus a flag saying whether the item was quoted.
 */
#include "io/ClientFileReader.h"
#include "io/ItemTokenizer.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The items of the bytes, quoted ones shown in double quotes.
QStringList itemsOf(const QByteArray& bytes)
{
    ItemTokenizer tokenizer(bytes);
    QStringList items;
    // next() returns an empty optional at the end of input, which ends the loop, so input of only
    // blanks or no bytes gives an empty list.
    while (const auto item = tokenizer.next()) {
        const QString text = itemText(item->bytes);
        // Quoted items are wrapped in quotes again so a quoted empty item can be told apart from
        // an unquoted one, as in the case with two empty quoted items.
        items << (item->quoted ? QLatin1Char('"') + text + QLatin1Char('"') : text);
    }
    return items;
}

} // namespace

TEST(ClientFileReadingRules, SplitsItems)
{
    struct Case {
        const char* bytes;
        QStringList items;
    };
    // A comma or any line end (CR LF, LF or CR) ends an item, and trailing blanks are trimmed. A
    // quoted item keeps its commas and line breaks, runs to the end of input when left unclosed,
    // and drops blanks before it and text after its closing quote. A quote inside an unquoted item
    // is plain text.
    const Case cases[] = {
        {"a,b\r\nc\r\n", {"a", "b", "c"}},
        {"1\n2\r3\r\n4", {"1", "2", "3", "4"}},
        {"\"x,y\"\r\nz", {"\"x,y\"", "z"}},
        {"\"line 1\r\nline 2\"\r\nnext", {"\"line 1\r\nline 2\"", "next"}},
        {"  \t\"q\" junk, z", {"\"q\"", "z"}},
        {"abc   ,\tdef  \r\n", {"abc", "def"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {",x", {"", "x"}},
        {"\"\",\"\"", {"\"\"", "\"\""}},
        {"\"unclosed, to the end\r\n", {"\"unclosed, to the end\r\n\""}},
        {"mid\"quote,x", {"mid\"quote", "x"}},
        {"   ", {}},
        {"", {}},
        {"\x80\xe9", {"\u20ac\u00e9"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemsOf(QByteArray(c.bytes)), c.items) << c.bytes;
}

TEST(ClientFileReadingRules, ReadsValuesOfEachKind)
{
    using Item = ItemTokenizer::Item;
    // A quoted item never reads as an integer, boolean or number, even when its text would;
    // fractions and empty text are not integers either.
    EXPECT_EQ(itemInteger(Item{"1", false}), 1);
    EXPECT_EQ(itemInteger(Item{"-1", false}), -1);
    EXPECT_EQ(itemInteger(Item{"1", true}), std::nullopt);
    EXPECT_EQ(itemInteger(Item{"1.5", false}), std::nullopt);
    EXPECT_EQ(itemInteger(Item{"", false}), std::nullopt);

    // Booleans are #TRUE# or #FALSE# in any letter case; "1" is not one.
    EXPECT_EQ(itemBoolean(Item{"#TRUE#", false}), true);
    EXPECT_EQ(itemBoolean(Item{"#False#", false}), false);
    EXPECT_EQ(itemBoolean(Item{"#TRUE#", true}), std::nullopt);
    EXPECT_EQ(itemBoolean(Item{"1", false}), std::nullopt);

    struct NumberCase {
        const char* text;
        std::optional<double> value;
    };
    // Numbers may lack a leading zero or carry a sign or exponent; nan, inf and a value too large
    // for a double give nullopt.
    for (const NumberCase& c :
         {NumberCase{".75", 0.75}, NumberCase{"0.75", 0.75}, NumberCase{"-.5", -0.5}, NumberCase{"+2", 2.0},
          NumberCase{"4.16666666666667E-02", 4.16666666666667e-2}, NumberCase{"1e3", 1000.0}, NumberCase{"3", 3.0},
          NumberCase{"", std::nullopt}, NumberCase{"1.2.3", std::nullopt}, NumberCase{"abc", std::nullopt},
          NumberCase{"nan", std::nullopt}, NumberCase{"inf", std::nullopt}, NumberCase{"1e999", std::nullopt}})
        EXPECT_EQ(itemNumber(Item{c.text, false}, false), c.value) << c.text;
    EXPECT_EQ(itemNumber(Item{"1", true}, false), std::nullopt);
}
