/*
 * Builds, in memory, a prior-year return filled as far as its fields allow, then writes it to
 * client-file bytes. fullPriorYearReturn sets every text field, fills each stored Schedule A row
 * through fillScheduleARow and every cell of the other schedules, and adds per-location addresses
 * and totals. bytes() serializes that return and puts last year's tag on its first line.
 * Everything is inline, so each benchmark that includes the header builds the same data.
 */
#pragma once

// A prior-year client file as full as the format allows: every schedule row
// of every location filled, last year's depreciation in every Schedule A
// row. Shared by the import benchmarks.

#include "io/ClientFileWriter.h"
#include "model/Edition.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

#include <QByteArray>

#include <algorithm>

namespace FullPriorYearFile {

// Every amount below is a whole number of cents, formatted by Money::formatCents.
inline QString amount(qint64 cents)
{
    return Money::formatCents(cents);
}

// Last year's row: acquired between 2000 and 2014, depreciated to July 1,
// 2014 at one of the usual rates.
inline void fillScheduleARow(GridSheet& a, int stored)
{
    // The rate is in hundredths of a percent, so 3333 is written as "33.33" in column 4.
    static const int rates[] = {2000, 1000, 3333, 3000, 1250};
    const int month = 1 + stored % 12;
    const int year = 2000 + stored % 15;
    const int rate = rates[stored % 5];
    const qint64 cost = 50'000 + 137 * stored;
    // Months held up to July 2014. For stored 10: month 11, year 2010, 12*4+7-11 = 44. When the
    // year is 2014 and the month is after July, this goes negative and std::max clamps it to 0.
    const int months = 12 * (2014 - year) + 7 - month;
    // The cap is 90% of cost at rate 3000 and 75% at every other rate.
    const qint64 cap = rate == 3000 ? cost * 9 / 10 : cost * 3 / 4;
    // Integer steps truncate in order. For stored 10, 51370*2000/10000 = 10274, then *44/12 =
    // 37671, under the cap of 38527. For stored 1, 67257 exceeds the cap of 37602, so 37602 is
    // kept.
    const qint64 accumulated = std::min<qint64>(cost * rate / 10'000 * std::max(months, 0) / 12, cap);
    a.setCell(stored, 1, QString::number(1 + stored % 3));
    a.setCell(stored, 2, QStringLiteral("Equipment %1").arg(stored));
    a.setCell(stored, 3, QStringLiteral("%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    a.setCell(stored, 4, QStringLiteral("%1.%2").arg(rate / 100).arg(rate % 100, 2, 10, QLatin1Char('0')));
    a.setCell(stored, 5, amount(cost));
    a.setCell(stored, 6, amount(accumulated));
    a.setCell(stored, 7, amount(cost - accumulated));
}

inline ReturnFields fullPriorYearReturn()
{
    ReturnFields f;
    for (const FieldDef& def : FieldTable) {
        if (def.kind == FieldKind::Text)
            f.setText(def.id, QString(std::min(def.limit, 30), QLatin1Char('X')));
    }
    // Set after the loop, so this longer value replaces whatever the loop gave the field.
    f.setText(Field::NoteGeneral_txtGeneralNotes, QString(4800, QLatin1Char('n')));
    GridSheet& a = f.schedules.sheet(Schedule::A);
    for (int stored = 1; stored <= a.rows(); ++stored)
        fillScheduleARow(a, stored);
    for (const Schedule s : {Schedule::B, Schedule::C, Schedule::D1, Schedule::D2}) {
        GridSheet& sheet = f.schedules.sheet(s);
        for (int r = 1; r <= sheet.rows(); ++r) {
            // Column 1 holds a name and the other columns hold amounts; for example, row 2, column
            // 3 gives 1000+186 = 1186 cents.
            for (int c = 1; c <= sheet.columns(); ++c)
                sheet.setCell(r, c, c == 1 ? QStringLiteral("Item %1").arg(r) : amount(1000 + 31 * r * c));
        }
    }
    for (int location = 1; location <= LocationCount; ++location) {
        f.schedules.locationAddresses.setCell(location, 1, QStringLiteral("%1 Fourth St SW").arg(location));
        f.schedules.scheduleATotals.setCell(location, 1, amount(12'345'678));
        f.schedules.scheduleATotals.setCell(location, 2, amount(2'345'678));
        f.schedules.scheduleBTotals.setCell(location, 1, amount(345'600));
    }
    return f;
}

// The full return written with last year's tag.
inline QByteArray bytes()
{
    QByteArray bytes = clientFileBytes(fullPriorYearReturn());
    // Everything before the first CRLF becomes the prior-year tag in double quotes. The CRLF and
    // the rest of the written file stay as they are.
    bytes.replace(0, bytes.indexOf("\r\n"), QByteArray('"' + Edition::priorYearFileTag().toLatin1() + '"'));
    return bytes;
}

} // namespace FullPriorYearFile
