#pragma once

#include "model/GridSheet.h"

#include <vector>

// What the computation of tax reads from each Schedule A row of all ten
// locations: the line of page 2 it counts on, its original cost and its
// remaining cost. A row's texts are read again only when the row's stamp says
// it changed (or it is another sheet's row). The totals are still summed over
// every row on every change; only reading the unchanged texts again is saved.
class ScheduleAValues {
public:
    struct Row {
        int line = 3; // 1, 2 or 3
        qint64 originalCents = 0;
        qint64 remainingCents = 0;
    };

    // The values of row `storedRow` of the tall Schedule A sheet.
    const Row& row(const GridSheet& sheet, int storedRow)
    {
        if (m_rows.size() < static_cast<size_t>(sheet.rows()))
            m_rows.resize(static_cast<size_t>(sheet.rows()));
        Entry& entry = m_rows[static_cast<size_t>(storedRow - 1)];
        refresh(entry, sheet, storedRow);
        return entry.values;
    }

private:
    struct Entry {
        GridSheet::RowStamp stamp;
        Row values;
        bool read = false;
    };

    void refresh(Entry& entry, const GridSheet& sheet, int storedRow);

    std::vector<Entry> m_rows;
};
