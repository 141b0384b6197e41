#pragma once

#include "model/GridSheet.h"

#include <QString>

inline constexpr int LocationCount = 10;

enum class Schedule { A, B, C, D1, D2 };

// "A", "B", "C", "D-1", "D-2".
QString scheduleLetter(Schedule s);
// "Schedule A" ... "Schedule D-2".
QString scheduleName(Schedule s);

struct ScheduleShape {
    int rowsPerLocation;
    int columns;
};

constexpr ScheduleShape shapeOf(Schedule s)
{
    switch (s) {
    case Schedule::A: return {200, 7};
    case Schedule::B: return {30, 3};
    case Schedule::C: return {30, 7};
    case Schedule::D1: return {30, 5};
    case Schedule::D2: return {30, 5};
    }
    return {0, 0};
}

inline constexpr Schedule AllSchedules[] = {Schedule::A, Schedule::B, Schedule::C, Schedule::D1, Schedule::D2};

// The schedules of all ten locations. Each schedule is one tall sheet whose
// stored row rowsPerLocation x (location - 1) + row holds a location's row.
class ScheduleTables {
public:
    ScheduleTables();

    GridSheet& sheet(Schedule s);
    const GridSheet& sheet(Schedule s) const;

    static int storedRow(Schedule s, int location, int row)
    {
        return shapeOf(s).rowsPerLocation * (location - 1) + row;
    }

    // Schedule A totals by location: column 1 total original cost, column 2
    // total remaining cost.
    GridSheet scheduleATotals{LocationCount, 2};
    // Schedule B total by location.
    GridSheet scheduleBTotals{LocationCount, 1};
    // Address lines 1 and 2 by location.
    GridSheet locationAddresses{LocationCount, 2};

    void clear();
    bool operator==(const ScheduleTables& other) const = default;

private:
    GridSheet m_a;
    GridSheet m_b;
    GridSheet m_c;
    GridSheet m_d1;
    GridSheet m_d2;
};

// Columns of the Schedule A totals table.
enum ScheduleATotal { TotalOriginalCost = 1, TotalRemainingCost = 2 };
