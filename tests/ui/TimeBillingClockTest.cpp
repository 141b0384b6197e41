/*
 * Tests for TimeBillingClock, which writes the day's elapsed time and its billing at the profile's
 * hourly rate into a ClientReturn's clock fields. Each test starts the clock with setRunning,
 * advances a FakeClock and calls tick, then reads lblClockTime, lblBillings and accumulatedDays
 * back from the return. The tests also pin down which actions mark the return changed: a start and
 * stop, or a clear while running, do so, while clearing an idle clock or making a new return does
 * not.
 */
#include "gui/shell/TimeBillingClock.h"
#include "io/PreparerProfile.h"
#include "model/ClientReturn.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

class ClockTest : public testing::Test {
protected:
    void setRate(const char* rate) { profile.setValue(PreparerProfile::HourlyRate, QString::fromLatin1(rate)); }

    // Runs the clock for the given seconds, ticking every ten.
    void run(qint64 seconds)
    {
        clock.setRunning(true);
        for (qint64 t = 10; t <= seconds; t += 10) {
            now.advanceSeconds(10);
            clock.tick();
        }
        // Leftover seconds are advanced without a tick, so run(605) makes 60 ticks and then moves
        // the fake time 5 more seconds.
        now.advanceSeconds(seconds % 10);
    }

    const ClockValues& values() const { return clientReturn.fields().clock; }

    ClientReturn clientReturn;
    PreparerProfile profile;
    FakeClock now;
    // Declared after the three members it takes, so they are built before the clock.
    TimeBillingClock clock{clientReturn, profile, now};
};

} // namespace

TEST_F(ClockTest, ShowsHoursAndMinutesOfTheDayAndBillsThem)
{
    // Minutes truncate and billing uses the shown minutes: 5450 s is 1:30:50, shown as 01:30 and
    // billed 1.5 h × 45 = $67.50. 25 hours wraps to 01:00. A rate of "abc" bills nothing, "1,000"
    // is read with its separator, and a negative total is shown in parentheses.
    const struct {
        const char* rate;
        qint64 seconds;
        const char* time;
        const char* billing;
    } cases[] = {
        {"60", 600, "00:10", "$10.00"},       {"45", 5400, "01:30", "$67.50"}, {"45", 5450, "01:30", "$67.50"},
        {"45", 25 * 3600, "01:00", "$45.00"}, {"abc", 3600, "01:00", "$0.00"}, {"1,000", 3600, "01:00", "$1,000.00"},
        {"-10", 3600, "01:00", "($10.00)"},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case, so no totals carry over from the case before.
        ClientReturn fresh;
        FakeClock t;
        PreparerProfile p;
        p.setValue(PreparerProfile::HourlyRate, QString::fromLatin1(c.rate));
        TimeBillingClock timer(fresh, p, t);
        timer.setRunning(true);
        for (qint64 s = 10; s <= c.seconds; s += 10) {
            t.advanceSeconds(10);
            timer.tick();
        }
        EXPECT_EQ(fresh.fields().clock.lblClockTime, QString::fromLatin1(c.time)) << c.seconds;
        EXPECT_EQ(fresh.fields().clock.lblBillings, QString::fromLatin1(c.billing)) << c.rate;
    }
}

TEST_F(ClockTest, StartAndStopWithinATickChangeNoTotals)
{
    // Seed 1.5 hours, stored as a fraction of a day.
    clientReturn.fields().clock.accumulatedDays = 1.5 / 24;
    clientReturn.fields().clock.lblClockTime = QStringLiteral("01:30");
    clock.setRunning(true);
    now.advanceSeconds(5);
    clock.setRunning(false);
    // Exact equality holds because no tick ran to change the stored value.
    EXPECT_EQ(values().accumulatedDays, 1.5 / 24);
    EXPECT_EQ(values().lblClockTime, QStringLiteral("01:30"));
    EXPECT_TRUE(clientReturn.isChanged());
}

TEST_F(ClockTest, ARunAddsToTheStoredTimeAtTheCurrentRate)
{
    setRate("40");
    clientReturn.fields().clock.accumulatedDays = 1.5 / 24;
    run(600);
    // 1.5 h plus 10 min is 100 minutes, and 100/60 × $40 = 66.666…, shown as $66.67.
    EXPECT_EQ(values().lblClockTime, QStringLiteral("01:40"));
    EXPECT_EQ(values().lblBillings, QStringLiteral("$66.67"));
    clock.setRunning(false);
    // Compared with a tolerance because the result is a sum of fractions of a day.
    EXPECT_NEAR(values().accumulatedDays, (1.5 + 10.0 / 60) / 24, 1e-9);
}

TEST_F(ClockTest, ClearStopsAndZeroesAndOnlyARunningClockMarksTheReturn)
{
    setRate("60");
    // Clearing an idle clock leaves the return unchanged but still shows zero billing.
    clock.clear();
    EXPECT_FALSE(clientReturn.isChanged());
    EXPECT_EQ(values().lblBillings, QStringLiteral("$0.00"));

    run(600);
    clientReturn.opened(QStringLiteral("/clients/ACME.D16"));
    clock.clear();
    EXPECT_FALSE(clock.isRunning());
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_EQ(values().lblClockTime, QStringLiteral("00:00"));
    EXPECT_EQ(values().lblBillings, QStringLiteral("$0.00"));
    EXPECT_EQ(values().elapsedDays(), 0.0);
}

TEST_F(ClockTest, ANewReturnStopsTheClockWithoutMarkingIt)
{
    run(600);
    clientReturn.opened(QStringLiteral("/clients/ACME.D16"));
    ScriptedInteraction ui;
    // A new return stops the clock and zeroes it without marking the return.
    clientReturn.MakeNew(ui);
    EXPECT_FALSE(clock.isRunning());
    EXPECT_EQ(values().lblClockTime, QStringLiteral("00:00"));
    EXPECT_FALSE(clientReturn.isChanged());
}
