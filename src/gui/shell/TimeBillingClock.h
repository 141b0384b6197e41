#pragma once

#include <QObject>
#include <QTimer>

class ClientReturn;
class Clock;
class PreparerProfile;

// The time and billing clock of the open return: counts the preparer's
// working time while it runs and bills it at the profile's hourly rate. The
// texts it shows live in the return (they travel in the client file); a tick
// every ten seconds brings them up to date.
class TimeBillingClock : public QObject {
    Q_OBJECT

public:
    static constexpr int TickMilliseconds = 10000;

    TimeBillingClock(ClientReturn& clientReturn, const PreparerProfile& profile, const Clock& clock,
                     QObject* parent = nullptr);

    bool isRunning() const { return m_running; }

    // The preparer checked or unchecked the clock's box.
    void setRunning(bool running);
    // Edit > Clear Time and Billing.
    void clear();
    // One tick of the timer.
    void tick();

    // "hh:nn" of the hours and minutes within a day.
    static QString elapsedText(double days);
    // Currency text: "$1,234.50", negative amounts in parentheses.
    static QString currencyText(double amount);

Q_SIGNALS:
    // The clock's texts or its running state changed.
    void changed();

private:
    void stop();
    // The clock stops without marking the return (a new or read return).
    void halt();
    void showTexts();

    ClientReturn& m_return;
    const PreparerProfile& m_profile;
    const Clock& m_clock;
    QTimer m_timer;
    bool m_running = false;
    bool m_tickedSinceStart = false;
    double m_startedAt = 0.0;
};
