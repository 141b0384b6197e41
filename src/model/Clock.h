#pragma once

#include <QDateTime>

// Where the program reads the time: the billing clock, "<Current Date>" and
// the "<-Today" buttons. Tests put a clock of their own in its place.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
