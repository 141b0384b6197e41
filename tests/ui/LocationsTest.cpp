/*
 * Tests LocationWindowState, the state behind the window that picks which of up to ten locations
 * the schedules show. It checks that spin buttons and typed numbers stay within 1 to 10, and that
 * each location keeps its own address boxes, which are stored in the schedules' locationAddresses
 * table. It also checks that OK switches the return's current location and reports whether the
 * grids must reload and what the tab caption becomes. One test edits location 3 through TaxEngine
 * while location 1 stays current and checks the page-two computation grid.
 */
#include "engine/ComputationLayout.h"
#include "engine/LocationSchedules.h"
#include "engine/TaxEngine.h"
#include "gui/screens/LocationWindowState.h"
#include "model/ClientReturn.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// What address box 1 shows for location one when nothing is stored there.
const QString DefaultAddress = QStringLiteral("                  1/1");

// Members initialise in declaration order, so clientReturn must stay declared before window, which
// is built from it.
class Locations : public testing::Test {
protected:
    ReturnFields& fields() { return clientReturn.fields(); }

    ClientReturn clientReturn;
    ScriptedInteraction ui;
    LocationWindowState window{clientReturn};
};

} // namespace

TEST_F(Locations, SpinButtonsStayWithinOneToTen)
{
    EXPECT_EQ(window.numberText(), QStringLiteral("1"));
    // Spinning down at 1 keeps the selection at 1 but rewrites the text right-aligned in two
    // characters, so it reads " 1" where it first read "1".
    window.spinDown();
    EXPECT_EQ(window.numberText(), QStringLiteral(" 1"));
    EXPECT_EQ(window.selectedNumber(), 1);
    // Twelve steps up from 1 would pass 10, so ending at "10" shows the upper bound holds.
    for (int i = 0; i < 12; ++i)
        window.spinUp();
    EXPECT_EQ(window.numberText(), QStringLiteral("10"));
    EXPECT_EQ(window.selectedNumber(), 10);
    window.spinDown();
    EXPECT_EQ(window.selectedNumber(), 9);

    // These cover a number above the range, one below it, non-digits, a fraction and empty text.
    // Each is rejected and leaves both the selection and the unpadded text at 9.
    const char* refused[] = {"11", "0", "abc", "2.5", ""};
    for (const char* typed : refused) {
        EXPECT_FALSE(window.typeNumber(QString::fromLatin1(typed))) << typed;
        EXPECT_EQ(window.selectedNumber(), 9);
        EXPECT_EQ(window.numberText(), QStringLiteral("9"));
    }
    EXPECT_TRUE(window.typeNumber(QStringLiteral("4")));
    EXPECT_EQ(window.selectedNumber(), 4);
    EXPECT_EQ(clientReturn.currentLocation(), 1); // only "OK" switches
}

TEST_F(Locations, AddressTypedStaysWithItsLocation)
{
    EXPECT_EQ(window.addressBox(1), DefaultAddress);
    window.spinUp();
    // Typed double quotes are kept as single quotes, as the check after spinning back shows.
    window.typeAddress(1, QStringLiteral("1 \"Main\" St"));
    window.typeAddress(2, QStringLiteral("Suite 2"));
    // Location 3 has no address yet, so its box is empty; returning to 2 brings back both typed
    // lines.
    window.spinUp();
    EXPECT_EQ(window.addressBox(1), QString());
    window.spinDown();
    EXPECT_EQ(window.addressBox(1), QStringLiteral("1 'Main' St"));
    EXPECT_EQ(window.addressBox(2), QStringLiteral("Suite 2"));
    // The line typed for location 2 is already stored once the window spins away, without leaving
    // the box.
    EXPECT_EQ(ConstLocationSchedules(fields().schedules, 2).addressLine(2), QStringLiteral("Suite 2"));

    window.typeAddress(2, QStringLiteral("Suite 3"));
    window.leaveAddressBox(2);
    // The table is indexed as (location, address line).
    EXPECT_EQ(fields().schedules.locationAddresses.cell(2, 2), QStringLiteral("Suite 3"));
}

TEST_F(Locations, OkSwitchesTheShownLocationWithoutRecomputing)
{
    fields()
        .schedules.sheet(Schedule::A)
        .setCell(ScheduleTables::storedRow(Schedule::A, 3, 1), 7, QStringLiteral("stale 5.00"));
    window.typeNumber(QStringLiteral("3"));
    LocationWindowState::Switch result = window.ok();
    EXPECT_TRUE(result.reloadGrids);
    EXPECT_EQ(result.tabCaption, QStringLiteral("Schedules - Loc. 3"));
    EXPECT_EQ(clientReturn.currentLocation(), 3);
    const ConstLocationSchedules shown(fields().schedules, clientReturn.currentLocation());
    EXPECT_EQ(shown.cell(Schedule::A, 1, 7), QStringLiteral("stale 5.00"));
    EXPECT_EQ(shown.totalOriginalCost(), QString());
    EXPECT_EQ(fields().grdComputationOfPPT.cell(ComputationRow::Line6, 3), QString());

    // A second OK on the location already shown asks for no reload but gives the same caption.
    result = window.ok();
    EXPECT_FALSE(result.reloadGrids);
    EXPECT_EQ(result.tabCaption, QStringLiteral("Schedules - Loc. 3"));
}

TEST_F(Locations, DefaultAddressReturnsOnLocationOne)
{
    window.typeAddress(1, QString());
    window.leaveAddressBox(1);
    window.ok();
    EXPECT_EQ(window.addressBox(1), DefaultAddress);
    // After OK the default text reappears in box 1, but the stored cell stays empty until
    // something is written there.
    EXPECT_EQ(fields().schedules.locationAddresses.cell(1, 1), QString()); // shown, not yet stored
}

TEST_F(Locations, EditsGoToTheLocationTheyNameAndAllReachPageTwo)
{
    TaxEngine engine(fields(), ui);
    // The first argument names location 3, while the current location stays 1. Every edit returns
    // true and still reaches column 3 of the computation grid.
    ASSERT_TRUE(engine.onScheduleACellEdited(3, 1, 1, QStringLiteral("2")));
    ASSERT_TRUE(engine.onScheduleACellEdited(3, 1, 3, QStringLiteral("07-2015")));
    ASSERT_TRUE(engine.onScheduleACellEdited(3, 1, 4, QStringLiteral("10")));
    ASSERT_TRUE(engine.onScheduleACellEdited(3, 1, 5, QStringLiteral("300000")));
    ASSERT_TRUE(engine.onScheduleBCellEdited(3, 1, 3, QStringLiteral("99.99")));
    // Stored sheet row 401 receives the cost formatted with two decimals.
    EXPECT_EQ(fields().schedules.sheet(Schedule::A).cell(401, 5), QStringLiteral("300,000.00"));
    EXPECT_EQ(clientReturn.currentLocation(), 1);
    EXPECT_EQ(fields().grdComputationOfPPT.cell(ComputationRow::Line2, 3), QStringLiteral("300,000"));
    // The Schedule B entry of 99.99 appears as 99, without cents.
    EXPECT_EQ(fields().grdComputationOfPPT.cell(ComputationRow::Line4, 3), QStringLiteral("99"));
    EXPECT_EQ(fields().grdComputationOfPPT.cell(ComputationRow::Line8, 3), QStringLiteral("75,099"));
}

TEST_F(Locations, CaptionAndAddressAfterAFileIsRead)
{
    // location is the table row that gets the address, with 0 meaning none is stored. caption is
    // what afterFileRead returns, and box1 is what address box 1 then shows.
    const struct {
        int location;
        const char* address;
        const char* caption;
        const char* box1;
    } cases[] = {
        {0, "", "Schedules", ""},
        {1, "Main St", "Schedules - Loc. 1", "Main St"},
        {4, "Side St", "Schedules - Loc. 1", "                  1/1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        // The same fixture serves every case, so the table is cleared first.
        fields().schedules.locationAddresses.clear();
        if (c.location > 0)
            fields().schedules.locationAddresses.setCell(c.location, 1, QString::fromLatin1(c.address));
        LocationWindowState afterRead(clientReturn);
        // The spin makes afterFileRead's reset to location 1 visible as the padded " 1".
        afterRead.spinUp();
        EXPECT_EQ(afterRead.afterFileRead(), QString::fromLatin1(c.caption));
        EXPECT_EQ(afterRead.numberText(), QStringLiteral(" 1"));
        EXPECT_EQ(afterRead.addressBox(1), QString::fromLatin1(c.box1));
    }
    // The instructions begin with a fixed heading followed by CRLF line breaks.
    EXPECT_TRUE(LocationWindowState::instructionText().startsWith(
        QStringLiteral("         *** Instructions for Multiple Location Return  ***\r\n\r\nTo change")));
}
