/*
 * Tests two rules that need no window. ValidateDateText accepts an empty text, an untouched mask
 * or a real calendar date, and reports each rejection as one message. scrollPositionFor works out
 * the scroll position that brings a control into view.
 */
#include "engine/DateFieldCheck.h"
#include "gui/widgets/ScrollPosition.h"

#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

TEST(DateFieldCheck, AcceptsEmptyUntouchedAndCalendarDatesOnly)
{
    const struct {
        const char* text;
        bool acceptable;
    } cases[] = {
        {"", true},
        {"__/__/____", true},
        {"02/29/2016", true},
        {"12/31/2015", true},
        {"02/30/2015", false},
        {"02/29/2015", false},
        {"12/__/2015", false},
        {"13/01/2015", false},
        {"00/10/2015", false},
        {"01/01/0000", false},
        {"12/31/15__", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new interaction for each case keeps the message counts from adding up.
        ScriptedInteraction ui;
        EXPECT_EQ(ValidateDateText(QString::fromLatin1(c.text), ui), c.acceptable);
        EXPECT_EQ(ui.shown().size(), c.acceptable ? 0u : 1u);
    }
}

TEST(ScrollPosition, BringsAControlBelowToTheMiddleAndOneAboveNearTheTop)
{
    ScrollRequest r;
    r.controlHeight = 20;
    r.maximum = 1000;
    r.windowHeight = 420;
    r.tabStripHeight = 20; // 400 seen

    r.position = 100;
    r.controlTop = 300; // seen
    // A control already in view leaves the position as it was.
    EXPECT_EQ(scrollPositionFor(r), 100);
    r.controlTop = 900; // below
    // 900 − 200 = 700, which puts the control's top at half of the 400 pixels in view.
    EXPECT_EQ(scrollPositionFor(r), 700);
    r.controlTop = 60; // above
    // 60 − 40 = 20, which leaves the control 40 pixels below the top.
    EXPECT_EQ(scrollPositionFor(r), 20);
    r.controlTop = 10; // above, near the top of the panel
    // 10 − 40 would be negative, so the position stops at 0.
    EXPECT_EQ(scrollPositionFor(r), 0);
    r.controlTop = 1300; // below, past the maximum
    // 1300 − 200 = 1100, which is past the maximum, so the position is held at 1000.
    EXPECT_EQ(scrollPositionFor(r), 1000);
}
