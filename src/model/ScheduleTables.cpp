/*
 * Names the schedules and keeps one tall sheet for each schedule, shared by all ten locations.
 * Each sheet is sized from shapeOf so that storedRow's indexing fits: Schedule A gets 200 × 10
 * rows of 7 columns, and the other schedules 30 × 10 rows.
 */
#include "model/ScheduleTables.h"

#include <utility>

QString scheduleLetter(Schedule s)
{
    switch (s) {
    case Schedule::A: return QStringLiteral("A");
    case Schedule::B: return QStringLiteral("B");
    case Schedule::C: return QStringLiteral("C");
    case Schedule::D1: return QStringLiteral("D-1");
    case Schedule::D2: return QStringLiteral("D-2");
    }
    // Reached only for a value outside the enum's five cases, which gives empty text.
    return {};
}

QString scheduleName(Schedule s)
{
    return QStringLiteral("Schedule ") + scheduleLetter(s);
}

namespace {

GridSheet makeSheet(Schedule s)
{
    const ScheduleShape shape = shapeOf(s);
    return GridSheet(shape.rowsPerLocation * LocationCount, shape.columns);
}

} // namespace

ScheduleTables::ScheduleTables()
    : m_a(makeSheet(Schedule::A)), m_b(makeSheet(Schedule::B)), m_c(makeSheet(Schedule::C)),
      m_d1(makeSheet(Schedule::D1)), m_d2(makeSheet(Schedule::D2))
{
}

GridSheet& ScheduleTables::sheet(Schedule s)
{
    // Reuses the const switch and casts const away; the object is non-const in this overload, so
    // writing through the result is allowed.
    return const_cast<GridSheet&>(std::as_const(*this).sheet(s));
}

const GridSheet& ScheduleTables::sheet(Schedule s) const
{
    switch (s) {
    case Schedule::A: return m_a;
    case Schedule::B: return m_b;
    case Schedule::C: return m_c;
    case Schedule::D1: return m_d1;
    case Schedule::D2: return m_d2;
    }
    // A value outside the enum falls back to Schedule A's sheet, so a reference is always
    // returned.
    return m_a;
}

void ScheduleTables::clear()
{
    for (Schedule s : AllSchedules)
        sheet(s).clear();
    scheduleATotals.clear();
    scheduleBTotals.clear();
    locationAddresses.clear();
}
