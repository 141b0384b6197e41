// Texts cut from one shared block behave as strings of their own: changing
// one, or what is left of a block after the others are gone, never reaches
// another's characters.

#include "files/TextArena.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TextArenaTest, TextsAreWholeStringsOfTheirOwn)
{
    std::vector<QString> texts;
    {
        TextArena arena;
        // Enough texts to fill several blocks, one longer than a block, and
        // Latin-1 letters above 0x7F.
        for (int i = 0; i < 3000; ++i)
            texts.push_back(arena.latin1(QByteArray::number(i) + " caf\xE9"));
        texts.push_back(arena.latin1(QByteArray(20'000, 'L')));
        texts.push_back(arena.latin1(QByteArrayView()));
    }
    EXPECT_EQ(texts[7], QStringLiteral("7 café"));
    EXPECT_EQ(texts[3000], QString(20'000, QLatin1Char('L')));
    EXPECT_TRUE(texts[3001].isEmpty());
    for (const QString& text : texts)
        ASSERT_EQ(text.utf16()[text.size()], u'\0') << qPrintable(text);

    // A copy changed while the block is shared; then the last text of a
    // block changed after every other text of it is gone.
    QString copy = texts[10];
    copy += QStringLiteral(" and more");
    EXPECT_EQ(texts[10], QStringLiteral("10 café"));
    EXPECT_EQ(texts[11], QStringLiteral("11 café"));
    QString last = texts[1];
    texts.clear();
    last += QString(100, QLatin1Char('x'));
    last.replace(0, 1, QStringLiteral("one"));
    EXPECT_EQ(last, QStringLiteral("one café") + QString(100, QLatin1Char('x')));
    EXPECT_EQ(copy, QStringLiteral("10 café and more"));
}

} // namespace
