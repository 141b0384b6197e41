#include "engine/ComputationLayout.h"
#include "engine/ExtensionWorksheet.h"
#include "engine/TaxEngine.h"
#include "model/ReturnFields.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

using namespace ComputationRow;
using ComputationColumn::A;
using ComputationColumn::B;

namespace {

class Page2 : public testing::Test {
protected:
    QString cell(int row, int column) const { return fields.grdComputationOfPPT.cell(row, column).toString(); }
    // Returns false when the engine refuses the edit, so a test can assert that the text was
    // accepted before it reads results.
    bool type(int row, int column, const QString& text) { return engine.onComputationCellEdited(row, column, text); }

    ReturnFields fields;
    ScriptedInteraction ui;
    // Declared after fields and ui because members are built in declaration order, so both already
    // exist when the engine is constructed from them.
    TaxEngine engine{fields, ui};
};

} // namespace

TEST_F(Page2, ColumnBEditComputesTaxWithTheExclusionAndRate)
{
    const struct {
        const char* line1;
        const char* line6;
        const char* line8;
        const char* line9;
    } cases[] = {
        {"", "0", "", "0"},
        {"225000", "225,000", "", "0"},
        {"225001", "225,001", "1", "0"},
        {"225015", "225,015", "15", "1"},
        {"225250", "225,250", "250", "9"}, // 8.50: half a dollar up
        {"1225000", "1,225,000", "1,000,000", "34,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line1);
        ASSERT_TRUE(type(Line1, B, QString::fromLatin1(c.line1)));
        EXPECT_EQ(cell(Line6, B), QString::fromLatin1(c.line6));
        EXPECT_EQ(cell(Line8, B), QString::fromLatin1(c.line8));
        EXPECT_EQ(cell(Line9, B), QString::fromLatin1(c.line9));
        EXPECT_EQ(cell(Line11, B), QString::fromLatin1(c.line9));
        EXPECT_EQ(cell(Line14, B), QString::fromLatin1(c.line9));
        EXPECT_EQ(cell(Line16, B), QString::fromLatin1(c.line9));
        EXPECT_EQ(cell(Line17, B), QStringLiteral("0"));
    }
}

TEST_F(Page2, BalanceDueAndOverpayment)
{
    // (1,225,000 − 225,000) × .0340 = 34,000.
    ASSERT_TRUE(type(Line1, B, QStringLiteral("1,225,000"))); // tax 34,000
    const struct {
        const char* line10;
        const char* line12;
        const char* line15;
        const char* line11;
        const char* line14;
        const char* line16;
        const char* line17;
    } cases[] = {
        {"", "", "", "34,000", "34,000", "34,000", "0"},
        {"", "100", "", "34,000", "34,100", "34,100", "0"},
        {"", "", "40,000", "34,000", "34,000", "0", "6,000"},
        {"", "", "34,000", "34,000", "34,000", "0", "0"},
        {"40,000", "", "", "-6,000", "-6,000", "0", "6,000"},
        {"40,000", "1,000", "1,000", "-6,000", "-5,000", "0", "6,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.line10) + "/" + c.line12 + "/" + c.line15);
        // Blank texts are typed too, so no value from an earlier case carries over.
        ASSERT_TRUE(type(Line10, B, QString::fromLatin1(c.line10)));
        ASSERT_TRUE(type(Line12, B, QString::fromLatin1(c.line12)));
        ASSERT_TRUE(type(Line15, B, QString::fromLatin1(c.line15)));
        EXPECT_EQ(cell(Line11, B), QString::fromLatin1(c.line11));
        EXPECT_EQ(cell(Line14, B), QString::fromLatin1(c.line14));
        EXPECT_EQ(cell(Line16, B), QString::fromLatin1(c.line16));
        EXPECT_EQ(cell(Line17, B), QString::fromLatin1(c.line17));
    }
}

TEST_F(Page2, ColumnAEditChangesOnlyLineFiveAndTheBalance)
{
    ASSERT_TRUE(type(Line1, B, QStringLiteral("300000")));
    // Snapshot taken after the column B computation, so the column A edits below can be shown to
    // touch nothing else.
    const GridSheet before = fields.grdComputationOfPPT;
    ASSERT_TRUE(type(Line2, A, QStringLiteral("1234.5")));
    ASSERT_TRUE(type(Line4, A, QStringLiteral("100")));
    EXPECT_EQ(cell(Line2, A), QStringLiteral("1,235"));
    EXPECT_EQ(cell(Line5, A), QStringLiteral("1,335"));
    for (int row = 1; row <= ComputationLayout::Rows; ++row) {
        for (int column = 1; column <= ComputationLayout::Columns; ++column) {
            const bool mayChange = (row == Line2 || row == Line4 || row == Line5) && column == A;
            if (!mayChange) {
                EXPECT_EQ(cell(row, column), before.cell(row, column)) << row << "," << column;
            }
        }
    }
}

TEST_F(Page2, UsesTheEditionsConstantsNotTheCellTexts)
{
    // Overwrites the shown exclusion and rate texts. The engine still uses 225,000 and .0340, so
    // 1,225,000 yields 1,000,000 and 34,000, not what 1 and .5 would give.
    fields.grdComputationOfPPT.setCell(Line7, B, QStringLiteral("1"));
    fields.grdComputationOfPPT.setCell(Rate, B, QStringLiteral(".5000"));
    ASSERT_TRUE(type(Line1, B, QStringLiteral("1225000")));
    EXPECT_EQ(cell(Line8, B), QStringLiteral("1,000,000"));
    EXPECT_EQ(cell(Line9, B), QStringLiteral("34,000"));
}

TEST_F(Page2, RefusesLockedCellsAndWhatAnAmountCellCannotHold)
{
    // Refused in turn are a computed column A cell, a computed line, the fixed exclusion cell,
    // non-numeric text, an amount too large for the cell, and row 0, which lies outside the grid.
    EXPECT_FALSE(type(Line5, A, QStringLiteral("5")));
    EXPECT_FALSE(type(Line9, B, QStringLiteral("5")));
    EXPECT_FALSE(type(Line7, B, QStringLiteral("5")));
    EXPECT_FALSE(type(Line1, B, QStringLiteral("five")));
    EXPECT_FALSE(type(Line1, B, QStringLiteral("1,000,000,000")));
    EXPECT_FALSE(type(0, B, QStringLiteral("5")));
    EXPECT_EQ(cell(Line6, B), QString());              // nothing ran
    EXPECT_TRUE(type(Line16, B, QStringLiteral("5"))); // accepts typing, then computed over
    EXPECT_EQ(cell(Line16, B), QStringLiteral("0"));
}

TEST_F(Page2, DamagedCellsCountAsZero)
{
    fields.grdComputationOfPPT.setCell(Line2, B, QStringLiteral("garbage"));
    fields.grdComputationOfPPT.setCell(Line3, B, QStringLiteral("nan"));
    fields.grdComputationOfPPT.setCell(Line4, B, QStringLiteral("1e999"));
    ASSERT_TRUE(type(Line1, B, QStringLiteral("225015")));
    EXPECT_EQ(cell(Line6, B), QStringLiteral("225,016")); // "1e999" reads as its leading 1
    EXPECT_EQ(cell(Line9, B), QStringLiteral("1"));
}

TEST(ComputationLayout, CellsAreWhatTheFormSays)
{
    using ComputationLayout::CellRole;
    // Counts editable cells over the whole grid: the ten column B rows listed below plus four more
    // elsewhere.
    int editable = 0;
    for (int row = 1; row <= ComputationLayout::Rows; ++row)
        for (int column = 1; column <= ComputationLayout::Columns; ++column)
            editable += ComputationLayout::cell(row, column).editable ? 1 : 0;
    EXPECT_EQ(editable, 4 + 10);
    for (int row : {Line1, Line2, Line3, Line4, Line10, Line12, Line13, Line15, Line16, Line17})
        EXPECT_TRUE(ComputationLayout::cell(row, B).editable) << row;
    for (int row : {Line5, Line6, Line8, Line9, Line11, Line14}) {
        const int column = row == Line5 ? A : B;
        EXPECT_EQ(ComputationLayout::cell(row, column).role, CellRole::Computed) << row;
        EXPECT_EQ(ComputationLayout::cell(row, column).shade, ComputationLayout::CellShade::Computed) << row;
    }
    EXPECT_EQ(ComputationLayout::cell(Rate, B).format.places, 4);
    EXPECT_EQ(ComputationLayout::cell(Line9, A).format.places, 2);
    EXPECT_EQ(ComputationLayout::cell(Line9, A).shade, ComputationLayout::CellShade::Greyed);
    // Amount cells take decimals but keep whole dollars, rounding 12.50 up to 13.
    EXPECT_EQ(ComputationLayout::cell(Line1, B).format.accept(QStringLiteral("12.50")), QStringLiteral("13"));
    EXPECT_EQ(ComputationLayout::fixedText(Line5, 1),
              QStringLiteral("5.  Total original cost of tangible personal property (Add lines 1 through 4, Column A)"
                             "                       >"));
    EXPECT_EQ(ComputationLayout::fixedText(Rate, 1), QStringLiteral("    TAX RATE ($3.40 per hundred)"));
    EXPECT_EQ(ComputationLayout::fixedText(Line12, 1), QStringLiteral("12. Penalties (See instructions)"));
    EXPECT_EQ(ComputationLayout::fixedText(Line7, B), QStringLiteral("225,000"));
    EXPECT_EQ(ComputationLayout::fixedText(Rate, B), QStringLiteral(".0340"));
    // The rate row has no line number on the form, so it maps to 0.
    EXPECT_EQ(ComputationLayout::lineOfRow(Line10), 10);
    EXPECT_EQ(ComputationLayout::lineOfRow(Rate), 0);
}

TEST(ExtensionWorksheet, LineThreeFromLineOne)
{
    ReturnFields fields;
    const struct {
        const char* line1;
        const char* kept;
        const char* line3;
    } cases[] = {
        {"100000", "100,000", "3,400"}, {"15", "15", "1"}, {"14", "14", "0"}, {"", "", "0"}, {"-100", "-100", "-3"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ExtensionWorksheet::onLine1Edited(fields, QString::fromLatin1(c.line1))) << c.line1;
        EXPECT_EQ(fields.grdEstimatedCost.cell(1, 3), QString::fromLatin1(c.kept));
        EXPECT_EQ(fields.grdEstimatedCost.cell(3, 3), QString::fromLatin1(c.line3)) << c.line1;
    }
    EXPECT_FALSE(ExtensionWorksheet::onLine1Edited(fields, QStringLiteral("lots")));
    EXPECT_EQ(fields.grdEstimatedCost.cell(1, 3), QStringLiteral("-100"));
    EXPECT_EQ(fields.grdComputationOfPPT.cell(Line10, B), QString());
}
