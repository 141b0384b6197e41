/*
 * Drives the print surfaces through the page helpers and checks what reaches the paper. A
 * RecordingSurface logs every drawing step with its position, font and page, so tests can read
 * steps back by kind or by text; an ImageSurface paints pages into images, and a PdfSurface writes
 * a file. PageCalibration is built from a surface and turns sheet positions and rule widths into
 * that surface's terms for helpers such as printAt and drawRule. Drawing moves a current position
 * that later text without coordinates starts from. A failure thrown while drawing inside printPage
 * ends that page and is reported through the interaction.
 */
#include "../support/ScriptedInteraction.h"
#include "print/DrawingSteps.h"
#include "print/ImageSurface.h"
#include "print/PageCalibration.h"
#include "print/PdfSurface.h"
#include "print/PrintFailure.h"
#include "print/RecordingSurface.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using Kind = RecordingSurface::Kind;

TEST(PrintSurfaceTest, SheetPositionsLandOnTheSameSpotOfThePaperWhateverThePrintableArea)
{
    // A surface of resolution 600 whose printable area starts 6.35 mm in from each edge, so its
    // printable width is the 215.9 mm sheet less 2 × 6.35 = 12.7 mm.
    RecordingSurface printer(600, 6.35);
    const PageCalibration cal(printer);
    EXPECT_NEAR(cal.PrintableOffsetX(), 6.35, 1e-9);
    EXPECT_NEAR(cal.PrintableOffsetY(), 6.35, 1e-9);
    EXPECT_NEAR(printer.scaleWidth(), 215.9 - 12.7, 1e-9);
    // printAt takes sheet coordinates and subtracts the printable offset: 20 − 6.35 = 13.65 and 30
    // − 6.35 = 23.65; sheetX adds the offset back to give 20.
    printAt(printer, cal, 20, 30, QStringLiteral("A"));
    const auto text = printer.findText(QStringLiteral("A"));
    ASSERT_TRUE(text);
    EXPECT_NEAR(text->x, 13.65, 1e-9);
    EXPECT_NEAR(text->y, 23.65, 1e-9);
    EXPECT_NEAR(printer.sheetX(text->x), 20, 1e-9);
}

TEST(PrintSurfaceTest, RuleWidthsFollowTheResolution)
{
    RecordingSurface fine(600);
    RecordingSurface coarse(300);
    // 5100 dots is the 215.9 mm (8.5 in) sheet at 600 per inch.
    EXPECT_EQ(fine.deviceCapability(PrintSurface::Capability::PhysicalWidth), 5100);
    // ruleWidth scales a width given for resolution 600 to the surface: 10 stays 10 at 600 and
    // halves to 5 at 300.
    EXPECT_EQ(PageCalibration(fine).ruleWidth(10), 10);
    EXPECT_EQ(PageCalibration(coarse).ruleWidth(10), 5);
    EXPECT_EQ(PageCalibration(fine).ruleWidth(3), 3);
    // drawRule sets the scaled width before drawing, so the recorded line carries 5 rather than
    // 10.
    drawRule(coarse, PageCalibration(coarse), 18, 113.5, 213, 113.5);
    EXPECT_EQ(coarse.steps(Kind::Line).at(0).drawWidth, 5);
}

TEST(PrintSurfaceTest, CurrentPositionRules)
{
    RecordingSurface s;
    s.setFont(QStringLiteral("Arial"), 12);
    // 12 pt is 12 × 25.4 / 72 ≈ 4.23 mm, which these bounds allow for.
    const double lineHeight = s.textHeight();
    EXPECT_GT(lineHeight, 4.0);
    EXPECT_LT(lineHeight, 5.0);

    s.move(10, 20);
    // With false the position stays on the line and moves right by the text's width; a plain print
    // returns x to 0 and moves y down by one line height.
    s.print(QStringLiteral("Tax "), false);
    EXPECT_NEAR(s.currentX(), 10 + s.textWidth(QStringLiteral("Tax ")), 1e-9);
    EXPECT_EQ(s.currentY(), 20);
    s.print(QStringLiteral("Year"));
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_NEAR(s.currentY(), 20 + lineHeight, 1e-9);
    // The next text without an x starts at the printable area's left edge.
    s.print(QStringLiteral("next"));
    EXPECT_EQ(s.findText(QStringLiteral("next"))->x, 0);

    // Lines and bars leave the current position at their second corner.
    s.line(1, 2, 30, 40);
    EXPECT_EQ(s.currentX(), 30);
    EXPECT_EQ(s.currentY(), 40);
    s.filledBar(5, 6, 7, 8);
    EXPECT_EQ(s.currentX(), 7);
    EXPECT_EQ(s.currentY(), 8);

    // newPage only resets the position; the page count grows when something is next drawn, and
    // steps number their pages from 0.
    s.newPage();
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 0);
    EXPECT_EQ(s.pageCount(), 1); // the break is made by the next drawing
    s.print(QStringLiteral("second"));
    EXPECT_EQ(s.pageCount(), 2);
    EXPECT_EQ(s.findText(QStringLiteral("second"))->page, 1);
}

TEST(PrintSurfaceTest, CourierIsMonospacedAndArialIsNot)
{
    RecordingSurface s;
    s.setFont(QStringLiteral("Courier New"), 12);
    EXPECT_NEAR(s.textWidth(QStringLiteral("iiii")), s.textWidth(QStringLiteral("MMMM")), 1e-6);
    // 12 pt Courier: 0.6 em per character.
    EXPECT_NEAR(s.textWidth(QStringLiteral("$       12.50")), 13 * 0.6 * 12 * 25.4 / 72, 0.05);
    // setFontName changes only the face, keeping the 12 pt size.
    s.setFontName(QStringLiteral("Arial"));
    EXPECT_LT(s.textWidth(QStringLiteral("iiii")), s.textWidth(QStringLiteral("MMMM")));
}

TEST(PrintSurfaceTest, JustifiedTextWidensItsGapsEquallyAndEndsAtTheEdge)
{
    RecordingSurface s;
    s.setFont(QStringLiteral("Arial"), 11.25, true);
    s.move(175, 9.5);
    // The text is split at its spaces, the first piece keeping its trailing space; the first piece
    // starts at the current x, the last ends at 207.5, and the slack is shared equally among the
    // three gaps, all on the current y.
    PrintJustified(s, 207.5, QStringLiteral("2016 - PAGE 3.1"));
    const auto texts = s.steps(Kind::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, QStringLiteral("2016 "));
    EXPECT_EQ(texts[3].text, QStringLiteral("3.1"));
    EXPECT_NEAR(texts[0].x, 175, 1e-9);
    EXPECT_NEAR(texts[3].x2, 207.5, 1e-9);
    const double gap1 = texts[1].x - texts[0].x2;
    const double gap2 = texts[2].x - texts[1].x2;
    const double gap3 = texts[3].x - texts[2].x2;
    EXPECT_GT(gap1, 0);
    EXPECT_NEAR(gap1, gap2, 1e-9);
    EXPECT_NEAR(gap2, gap3, 1e-9);
    for (const auto& t : texts)
        EXPECT_EQ(t.y, 9.5);
}

TEST(PrintSurfaceTest, CellHelpersEndTheirLineAtTheRowBottom)
{
    RecordingSurface s;
    s.setFont(QStringLiteral("Arial"), 7.5);
    // CellRight draws its text in bold whatever the surface's weight, ending one bold digit's
    // width short of 131.5, then restores the font; it leaves y at the row's 50 and x at 0.
    CellRight(s, 131.5, 50, 1, 1, QStringLiteral("1,200.00"));
    EXPECT_NEAR(s.currentY(), 50, 1e-9);
    EXPECT_EQ(s.currentX(), 0);
    const auto right = s.steps(Kind::Text).back();
    EXPECT_TRUE(right.font.bold);
    EXPECT_EQ(right.font.size, 7.5);
    EXPECT_FALSE(s.font().bold);
    // Bold is set only so that the 9 is measured as the cell drew it.
    s.setBold(true);
    EXPECT_NEAR(right.x2, 131.5 - s.textWidth(QStringLiteral("9")), 1e-9);

    // Rows scale x only; the font follows the y scale.
    CellLeft(s, 9, 60, 0.977, 1, QStringLiteral("Desk"));
    EXPECT_NEAR(s.currentY(), 60, 1e-9);
    // A y scale of 0.984 shrinks the 7.5 pt font to 7.5 × 0.984 = 7.38 pt.
    CellLeft(s, 9, 60, 0.977, 0.984, QStringLiteral("Desk"));
    EXPECT_EQ(s.steps(Kind::Text).back().font.size, 7.5 * 0.984);

    s.setFont(QStringLiteral("Arial"), 8);
    // The centred text's midpoint must fall at (8.5 + 42) / 2 = 25.25.
    CenterBetween(s, 8.5, 42, 25, 1, 1, QStringLiteral("(1)"));
    const auto centred = s.steps(Kind::Text).back();
    EXPECT_NEAR((centred.x + centred.x2) / 2, (8.5 + 42) / 2, 1e-9);
    EXPECT_EQ(centred.y, 25);
}

// The painter keeps its pens between steps: a text after a rule is still in
// its colour, and a text on a black bar without a transparent background
// clears a white box of its width.
TEST(PrintSurfaceTest, APageImageDrawsEachTextInItsColourAndAnOpaqueTextOnWhite)
{
    // A page image of 100 pixels per inch, as count below converts millimetres with × 100 / 25.4.
    ImageSurface s(100);
    s.setFont(QStringLiteral("Arial"), 36, true);
    const QString text = QStringLiteral("MM");
    s.setTextColor(qRgb(255, 0, 0));
    s.move(10, 10);
    s.print(text);
    s.setDrawWidth(8);
    s.line(10, 40, 100, 40);
    s.move(10, 50);
    s.print(text);
    s.setTextColor(qRgb(0, 0, 0));
    s.move(10, 90);
    s.print(text);
    // A black bar from (10, 130) to (100, 160); the opaque text drawn on it next clears a white
    // box of its own width.
    s.filledBar(10, 130, 100, 160);
    s.setTransparentText(false);
    s.move(10, 130);
    s.print(text);
    const double width = s.textWidth(text);
    const double height = s.textHeight();
    s.endDocument();

    const QImage& page = s.pages().at(0);
    // Pixels of the colour in the band of the sheet from (x1, y1) to (x2, y2), millimetres.
    const auto count = [&](double x1, double y1, double x2, double y2, QRgb colour) {
        int n = 0;
        // For example, 10 mm becomes pixel 39, since 10 × 100 / 25.4 = 39.37 truncates.
        for (int y = static_cast<int>(y1 * 100 / 25.4); y < static_cast<int>(y2 * 100 / 25.4); ++y)
            for (int x = static_cast<int>(x1 * 100 / 25.4); x < static_cast<int>(x2 * 100 / 25.4); ++x)
                n += (page.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
        return n;
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // The text at 50 comes after an 8-wide rule and must still be red.
    for (const double top : {10.0, 50.0}) {
        EXPECT_GT(count(10, top, 100, top + height, red), 100) << top;
        EXPECT_EQ(count(10, top, 100, top + height, black), 0) << top;
    }
    EXPECT_GT(count(10, 90, 100, 90 + height, black), 100);
    EXPECT_EQ(count(10, 90, 100, 90 + height, red), 0);
    // The white box is checked 1 mm inside its edges, and the bar to its right must hold no white.
    EXPECT_GT(count(11, 131, 10 + width - 1, 130 + height - 1, white), 100);
    EXPECT_EQ(count(10 + width + 1, 131, 100, 159, white), 0);
}

TEST(PrintSurfaceTest, FailureStopsThePageAndTellsThePrintError)
{
    RecordingSurface s;
    // The first drawing succeeds and the second throws, so only "one" is recorded.
    s.failAfter(1);
    ScriptedInteraction ui;
    bool reachedEnd = false;
    // printPage runs the drawing, catches the failure, returns false and shows a Print Error whose
    // text puts the given context below the error.
    const bool drawn = printPage(ui, QStringLiteral("The error occurred while printing Page 1."), [&] {
        s.print(QStringLiteral("one"));
        s.print(QStringLiteral("two"));
        reachedEnd = true;
    });
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(s.texts(), QStringList{QStringLiteral("one")});
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Print Error"));
    EXPECT_EQ(ui.shown()[0].question.text,
              QStringLiteral("Error 482\nPrinter error\n\nThe error occurred while printing Page 1."));
}

TEST(PrintSurfaceTest, PdfIsWrittenWholeOnlyAtTheEndOfTheDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    {
        // Ending a document with nothing drawn writes no file.
        PdfSurface empty(path);
        empty.endDocument();
    }
    EXPECT_FALSE(QFile::exists(path)); // nothing printed, no file

    {
        // Destroyed without endDocument, the surface leaves no file behind.
        PdfSurface abandoned(path, 6.35);
        EXPECT_NEAR(PageCalibration(abandoned).PrintableOffsetX(), 6.35, 0.01);
        abandoned.print(QStringLiteral("half"));
    }
    EXPECT_FALSE(QFile::exists(path)); // never ended: no half file

    // The trailing newPage adds no page, as nothing is drawn after it.
    PdfSurface pdf(path);
    pdf.print(QStringLiteral("one"));
    pdf.newPage();
    pdf.print(QStringLiteral("two"));
    pdf.newPage();
    pdf.endDocument();
    EXPECT_EQ(pdf.pageCount(), 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));

    // The missing folder is noticed only at the first drawing, which throws PrintFailure.
    PdfSurface unwritable(dir.filePath(QStringLiteral("missing/out.pdf")));
    EXPECT_THROW(unwritable.print(QStringLiteral("x")), PrintFailure);
}
