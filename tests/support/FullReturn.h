#pragma once

#include "model/ReturnFields.h"

#include <QStringList>

#include <algorithm>

// A return as full as the format allows, shared by the benchmarks.
namespace FullReturn {

// An amount as the screens show it, different for every row.
inline QString amount(int row, int scale)
{
    const int cents = row * scale + 123457;
    return QStringLiteral("%1,%2.%3")
        .arg(cents / 100000)
        .arg(cents / 100 % 1000, 3, 10, QLatin1Char('0'))
        .arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// Fills every row; `cell` gives the text of (row, column).
template <typename Cell> void fill(GridSheet& sheet, Cell cell)
{
    for (int r = 1; r <= sheet.rows(); ++r) {
        for (int c = 1; c <= sheet.columns(); ++c)
            sheet.setCell(r, c, cell(r, c));
    }
}

inline QString scheduleACell(int r, int c)
{
    static const QStringList rates = {QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("33.33")};
    switch (c) {
    case 1: return QString::number(1 + r % 3);
    case 2: return QStringLiteral("Office furniture %1").arg(r);
    case 3: return QStringLiteral("%1-%2").arg(1 + r % 12, 2, 10, QLatin1Char('0')).arg(2000 + r % 15);
    case 4: return rates[r % 3];
    default: return amount(r, c * 97);
    }
}

inline QString otherScheduleCell(int r, int c)
{
    return c == 1 ? QStringLiteral("Item %1").arg(r) : c == 2 ? QStringLiteral("Detail %1").arg(r) : amount(r, c * 31);
}

// A return as full as the format allows: every schedule row of every
// location, each row different, the notes at their limit and letters of a
// page each.
inline ReturnFields fullReturn()
{
    ReturnFields f;
    for (const FieldDef& def : FieldTable) {
        if (def.kind == FieldKind::Text)
            f.setText(def.id, QString(std::min(def.limit, 30), QLatin1Char('X')));
        else if (def.kind == FieldKind::Check)
            f.setCheck(def.id, 1);
    }
    f.setText(Field::NoteGeneral_txtGeneralNotes, QString(4800, QLatin1Char('n')));
    fill(f.schedules.sheet(Schedule::A), scheduleACell);
    for (Schedule s : {Schedule::B, Schedule::C, Schedule::D1, Schedule::D2})
        fill(f.schedules.sheet(s), otherScheduleCell);
    fill(f.schedules.scheduleATotals, [](int r, int c) { return amount(r, c * 100003); });
    fill(f.schedules.scheduleBTotals, [](int r, int c) { return amount(r, c * 1009); });
    fill(f.schedules.locationAddresses,
         [](int r, int c) { return QStringLiteral("%1 Fourth St SW, line %2").arg(r).arg(c); });
    const QString letter = QStringLiteral("{\\rtf1\\ansi\\deff0 ") + QString(3000, QLatin1Char('l')) + QLatin1Char('}');
    f.preparerLetter = {letter, 1.0f, 1.0f, 0.75f, 0.75f};
    f.billingLetter = {letter, 1.0f, 1.0f, 0.75f, 0.75f};
    f.clock.accumulatedDays = 1.0 / 24.0;
    return f;
}

} // namespace FullReturn

using FullReturn::fullReturn;
