/*
 * Draws form letters from RTF onto a recording surface and checks where the text lands. Lines
 * begin at the left and top margins, a new page starts when text stops fitting above the bottom
 * margin, and a line is as wide as the paper less both margins. Colour and strike-through apply
 * only to their own words. The last test runs the print job, which resolves placeholders, prints
 * each letter with its own margins, leaves the return unchanged and reports a failing printer.
 */
#include "document/LetterPrinting.h"
#include "io/PreparerProfile.h"
#include "io/RtfWriter.h"
#include "model/ReturnFields.h"
#include "print/RecordingSurface.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// Builds an RTF body of count paragraphs in 12-point Arial, each holding the word followed by its
// number; paragraphs(3) gives Line1, Line2 and Line3.
QString paragraphs(int count, const QString& word = QStringLiteral("Line"))
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    for (int i = 1; i <= count; ++i)
        rtf += word + QString::number(i) + QStringLiteral("\\par ");
    return rtf + QLatin1Char('}');
}

// Builds an empty letter text with all four margins set to the given inches.
LetterValues margins(float inches)
{
    return {QString(), inches, inches, inches, inches};
}

} // namespace

TEST(LetterPrinting, LinesStartAtTheMarginsAndPagesBreakWhereTextStopsFitting)
{
    RecordingSurface surface(600, 5.0);
    EXPECT_EQ(drawLetter(surface, paragraphs(3), margins(1.0f)), 1);
    const auto first = surface.findText(QStringLiteral("Line1"));
    ASSERT_TRUE(first);
    // One inch is 25.4 mm, so the first line starts exactly at the left margin; its top is allowed
    // a millimetre of slack.
    EXPECT_NEAR(surface.sheetX(first->x), 25.4, 0.01);
    EXPECT_NEAR(surface.sheetY(first->y), 25.4, 1.0);
    EXPECT_EQ(surface.pageCount(), 1);

    // 9 inches of text height hold about 40 lines of 12 points; 100 need 3 pages.
    RecordingSurface longer(600, 5.0);
    const int pages = drawLetter(longer, paragraphs(100), margins(1.0f));
    // At about 40 lines a page, 100 lines need three pages, and drawLetter returns the number of
    // pages it drew.
    EXPECT_EQ(pages, 3);
    const auto texts = longer.steps(RecordingSurface::Kind::Text);
    ASSERT_EQ(texts.size(), 100u);
    for (const auto& step : texts) {
        EXPECT_GE(longer.sheetY(step.y), 25.4 - 0.01) << step.text.toStdString();
        // Letter paper is 279.4 mm tall; no line may start below the bottom margin less 4 mm,
        // roughly one 12-point line.
        EXPECT_LE(longer.sheetY(step.y), 279.4 - 25.4 - 4.0) << step.text.toStdString();
    }
    // The first line of each later page is at the top margin again.
    int page = 0;
    for (const auto& step : texts) {
        if (step.page != page) {
            page = step.page;
            EXPECT_NEAR(longer.sheetY(step.y), surface.sheetY(first->y), 0.01) << step.text.toStdString();
        }
    }
}

TEST(LetterPrinting, ColourAndStrikeThroughReachThePaperAndEndWithTheLetter)
{
    const QString rtf =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red192\\green0\\blue0;}\\f0\\fs24 "
                       "Due {\\cf1 today} and {\\strike not} later\\par}");
    RecordingSurface surface(600, 0.0);
    drawLetter(surface, rtf, margins(1.0f));
    const auto red = surface.findText(QStringLiteral("today"));
    const auto struck = surface.findText(QStringLiteral("not"));
    const auto plain = surface.findText(QStringLiteral("later"));
    ASSERT_TRUE(red && struck && plain);
    EXPECT_EQ(red->font.color, qRgb(192, 0, 0));
    EXPECT_FALSE(red->font.strikeOut);
    EXPECT_TRUE(struck->font.strikeOut);
    EXPECT_EQ(struck->font.color, qRgb(0, 0, 0));
    // The plain word after the groups has no colour or strike: its font equals one built from only
    // its name and size.
    EXPECT_EQ(plain->font, (PrintSurface::TextFont{plain->font.name, plain->font.size}));
    // The surface's font is reset after the letter, so formatting does not carry into whatever is
    // drawn next.
    EXPECT_EQ(surface.font().color, qRgb(0, 0, 0));
    EXPECT_FALSE(surface.font().strikeOut);
}

TEST(LetterPrinting, TheLineIsAsWideAsThePageLessTheMargins)
{
    // A long paragraph fills lines of 6.5 inches with 1-inch margins and of
    // 7.5 inches with half-inch margins.
    QString words;
    for (int i = 0; i < 120; ++i)
        words += QStringLiteral("word ");
    const QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0\\fs24 ") + words + QLatin1Char('}');
    // Letter paper is 215.9 mm wide, so the right margin falls at 190.5 mm for one inch and at
    // 203.2 mm for half an inch.
    for (const auto& [inches, right] : {std::pair{1.0f, 215.9 - 25.4}, std::pair{0.5f, 215.9 - 12.7}}) {
        RecordingSurface surface(600, 0.0);
        drawLetter(surface, rtf, margins(inches));
        double rightmost = 0;
        double leftmost = 1000;
        for (const auto& step : surface.steps(RecordingSurface::Kind::Text)) {
            rightmost = std::max(rightmost, step.x2);
            leftmost = std::min(leftmost, step.x);
        }
        EXPECT_NEAR(leftmost, inches * 25.4, 0.01);
        EXPECT_LE(rightmost, right + 0.5);
        // Courier at 12 points is 0.1 inch a character: a full line of
        // "word " ends within two words of the margin.
        EXPECT_GT(rightmost, right - 2 * 12.7);
    }
}

TEST(LetterPrinting, TheJobPrintsEachLetterResolvedWithItsOwnMargins)
{
    ReturnFields fields;
    fields.setText(Field::Page1_txtName, QStringLiteral("Acme Supply"));
    fields.preparerLetter = {paragraphs(1, QStringLiteral("Dear <Business Name> ")), 1.0f, 1.0f, 1.0f, 1.0f};
    fields.billingLetter = {paragraphs(1, QStringLiteral("Bill <Tax Year> ")), 0.5f, 0.5f, 0.5f, 0.5f};
    const ReturnFields before = fields;
    PreparerProfile profile;
    FakeClock clock;
    ScriptedInteraction ui;
    RecordingSurface surface(600, 0.0);
    // The job takes the return, the profile and the clock together and resolves <Business Name>
    // from the return.
    EXPECT_TRUE(PrintClientLetter(surface, LetterKind::Preparer, {fields, profile, clock}, ui));
    surface.newPage();
    EXPECT_TRUE(PrintClientLetter(surface, LetterKind::Billing, {fields, profile, clock}, ui));
    // Words are drawn one at a time, including each paragraph's trailing 1, and 2016 stands in for
    // <Tax Year>.
    EXPECT_EQ(surface.texts(),
              (QStringList{QStringLiteral("Dear"), QStringLiteral("Acme"), QStringLiteral("Supply"),
                           QStringLiteral("1"), QStringLiteral("Bill"), QStringLiteral("2016"), QStringLiteral("1")}));
    EXPECT_NEAR(surface.findText(QStringLiteral("Dear"))->x, 25.4, 0.01);
    EXPECT_NEAR(surface.findText(QStringLiteral("Bill"))->x, 12.7, 0.01);
    // The billing letter is on the second page, numbered 1, because newPage was called between the
    // two jobs.
    EXPECT_EQ(surface.findText(QStringLiteral("Bill"))->page, 1);
    // The return's fields are not changed by resolving placeholders.
    EXPECT_EQ(fields, before);

    // A failing printer is told, not passed over.
    RecordingSurface failing(600, 0.0);
    // The surface fails after its first step; the job returns false and shows a Print Error
    // message.
    failing.failAfter(1);
    EXPECT_FALSE(PrintClientLetter(failing, LetterKind::Preparer, {fields, profile, clock}, ui));
    ASSERT_FALSE(ui.shown().empty());
    EXPECT_EQ(ui.shown().back().question.title, QStringLiteral("Print Error"));
    EXPECT_TRUE(ui.shown().back().question.text.endsWith(QStringLiteral("printing the form letter.")));
}
