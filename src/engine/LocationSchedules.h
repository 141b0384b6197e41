#pragma once

#include "model/ScheduleTables.h"

#include <QStringView>
#include <type_traits>

// Columns of the address table of the locations.
enum LocationAddressLine { AddressLine1 = 1, AddressLine2 = 2 };

// One location's schedules, totals and address lines: a view of the tall
// tables of all ten locations, addressed by the row numbers of the location's
// own grids. Copies nothing; the tables stay the truth.
template <typename Tables> class BasicLocationSchedules {
    static constexpr bool Writable = !std::is_const_v<Tables>;

public:
    BasicLocationSchedules(Tables& tables, int location) : m_tables(&tables), m_location(location)
    {
        Q_ASSERT(location >= 1 && location <= LocationCount);
    }

    int location() const { return m_location; }
    static int rows(Schedule s) { return shapeOf(s).rowsPerLocation; }
    static int columns(Schedule s) { return shapeOf(s).columns; }
    // The row of the tall table that holds the location's row.
    int storedRow(Schedule s, int row) const { return ScheduleTables::storedRow(s, m_location, row); }

    QStringView cell(Schedule s, int row, int column) const
    {
        return m_tables->sheet(s).cell(storedRow(s, row), column);
    }
    void setCell(Schedule s, int row, int column, QStringView text) const requires Writable
    {
        m_tables->sheet(s).setCell(storedRow(s, row), column, text);
    }

    QStringView addressLine(int line) const { return m_tables->locationAddresses.cell(m_location, line); }
    void setAddressLine(int line, QStringView text) const requires Writable
    {
        m_tables->locationAddresses.setCell(m_location, line, text);
    }
    bool hasAddress() const { return !addressLine(AddressLine1).isEmpty() || !addressLine(AddressLine2).isEmpty(); }
    // Some cell of one of the location's schedules holds more than blanks.
    bool hasRows() const
    {
        for (const Schedule s : AllSchedules)
            for (int r = 1; r <= rows(s); ++r)
                for (int c = 1; c <= columns(s); ++c)
                    if (!cell(s, r, c).trimmed().isEmpty())
                        return true;
        return false;
    }

    // The stored totals, as the footers show them.
    QStringView totalOriginalCost() const { return m_tables->scheduleATotals.cell(m_location, TotalOriginalCost); }
    QStringView totalRemainingCost() const { return m_tables->scheduleATotals.cell(m_location, TotalRemainingCost); }
    QStringView scheduleBTotal() const { return m_tables->scheduleBTotals.cell(m_location, 1); }
    void setTotalOriginalCost(QStringView text) const requires Writable
    {
        m_tables->scheduleATotals.setCell(m_location, TotalOriginalCost, text);
    }
    void setTotalRemainingCost(QStringView text) const requires Writable
    {
        m_tables->scheduleATotals.setCell(m_location, TotalRemainingCost, text);
    }
    void setScheduleBTotal(QStringView text) const requires Writable
    {
        m_tables->scheduleBTotals.setCell(m_location, 1, text);
    }

private:
    Tables* m_tables;
    int m_location;
};

using LocationSchedules = BasicLocationSchedules<ScheduleTables>;
using ConstLocationSchedules = BasicLocationSchedules<const ScheduleTables>;
