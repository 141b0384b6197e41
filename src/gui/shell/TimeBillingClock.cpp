/*
 * Maintains the return's clock fields: accumulatedDays holds the time banked at the last stop,
 * runningDays the total including the current run, both as fractions of a day. A ten-second timer
 * started in the constructor calls tick, which does nothing unless running; otherwise it
 * recomputes runningDays from the start instant and rewrites the texts stored in the return. A
 * reset or field replacement of the return halts the clock without banking time or marking a
 * change.
 */
#include "gui/shell/TimeBillingClock.h"

#include "io/PreparerProfile.h"
#include "model/ClientReturn.h"
#include "model/Clock.h"
#include "model/Money.h"

#include <cmath>

namespace {

constexpr double SecondsPerDay = 86400.0;

// The time as days since the epoch, so that differences are fractions of a
// day.
double inDays(const QDateTime& t)
{
    // For example 12 hours after the epoch gives 0.5.
    return static_cast<double>(t.toMSecsSinceEpoch()) / (SecondsPerDay * 1000.0);
}

// Seconds within the day of a count of days, to the nearest second.
qint64 secondsOfDay(double days)
{
    // Whole days are dropped, so a total past 24 hours wraps; 1.75 days gives 0.75 times 86400,
    // which is 64800 seconds. The modulo turns a fraction that rounds up to 86400 into 0.
    const double fraction = days - std::floor(days);
    return std::llround(fraction * SecondsPerDay) % static_cast<qint64>(SecondsPerDay);
}

} // namespace

TimeBillingClock::TimeBillingClock(ClientReturn& clientReturn, const PreparerProfile& profile, const Clock& clock,
                                   QObject* parent)
    : QObject(parent), m_return(clientReturn), m_profile(profile), m_clock(clock)
{
    connect(&m_timer, &QTimer::timeout, this, &TimeBillingClock::tick);
    connect(&m_return, &ClientReturn::aboutToReset, this, &TimeBillingClock::halt);
    connect(&m_return, &ClientReturn::fieldsReplaced, this, &TimeBillingClock::halt);
    m_timer.start(TickMilliseconds);
}

QString TimeBillingClock::elapsedText(double days)
{
    const qint64 seconds = secondsOfDay(days);
    // Seconds are dropped, not rounded: 64800 seconds gives "18:00".
    return QStringLiteral("%1:%2")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'));
}

QString TimeBillingClock::currencyText(double amount)
{
    const qint64 cents = Money::roundCents(amount);
    const QString text = QLatin1Char('$') + Money::formatCents(std::llabs(cents));
    // Negative amounts are wrapped whole, dollar sign included, in parentheses.
    return cents < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

void TimeBillingClock::setRunning(bool running)
{
    if (running == m_running)
        return;
    // Both starting and stopping count as a change to the return.
    m_return.MarkChanged();
    if (!running) {
        stop();
        return;
    }
    m_running = true;
    // Cleared so that a stop before the first tick does not bank a runningDays left over from an
    // earlier run.
    m_tickedSinceStart = false;
    m_startedAt = inDays(m_clock.now());
    Q_EMIT changed();
}

void TimeBillingClock::stop()
{
    ClockValues& values = m_return.fields().clock;
    // Only banks when a tick has happened, so a run shorter than one tick adds nothing to
    // accumulatedDays.
    if (m_tickedSinceStart)
        values.accumulatedDays = values.runningDays;
    m_running = false;
    Q_EMIT changed();
}

void TimeBillingClock::halt()
{
    m_running = false;
    Q_EMIT changed();
}

void TimeBillingClock::clear()
{
    if (m_running)
        setRunning(false);
    ClockValues& values = m_return.fields().clock;
    values.accumulatedDays = 0.0;
    values.runningDays = 0.0;
    showTexts();
}

void TimeBillingClock::tick()
{
    if (!m_running)
        return;
    ClockValues& values = m_return.fields().clock;
    // For example accumulated 0.5 with a start 0.1 days ago gives 0.6.
    values.runningDays = values.accumulatedDays + (inDays(m_clock.now()) - m_startedAt);
    m_tickedSinceStart = true;
    showTexts();
}

void TimeBillingClock::showTexts()
{
    ClockValues& values = m_return.fields().clock;
    const qint64 seconds = secondsOfDay(values.runningDays);
    // Billed hours come from whole minutes only: 5430 seconds gives 1 plus 30/60, i.e. 1.5 hours.
    const double hours = static_cast<double>(seconds / 3600) + static_cast<double>(seconds % 3600 / 60) / 60.0;
    values.lblClockTime = elapsedText(values.runningDays);
    values.lblBillings = currencyText(m_profile.hourlyRate() * hours);
    Q_EMIT changed();
}
