#pragma once

#include <QString>

class PrintSurface;

// The schedules are drawn on a design page of 208 by 271 mm; a smaller
// printable area shrinks it: xs across, ys down, fs for the fonts.
struct ScheduleScale {
    static constexpr double DesignWidth = 208;
    static constexpr double DesignHeight = 271;

    double xs = 1;
    double ys = 1;
    double fs = 1;

    static ScheduleScale of(const PrintSurface& surface);
};

// The location whose pages are being drawn: what a continuation page's
// header shows, and the number of the page within the location, from 1.
struct SchedulePage {
    QString address1;
    QString address2;
    QString taxpayerId;
    int number = 1;
};

// Starts a continuation page when `needed` mm (unscaled) and a margin of 5 mm
// no longer fit below CurrentY: closes the page with a rule and its footer,
// and heads the next one with the location, the identification number and
// the page's label. The caller goes on at the resulting CurrentY.
void EnsureScheduleRoom(PrintSurface& s, double needed, const ScheduleScale& scale, SchedulePage& page);
