#include "model/GridSheet.h"

#include <cassert>
#include <cmath>

GridSheet::GridSheet(int rows, int columns)
    : m_rows(rows), m_columns(columns), m_cells(static_cast<size_t>(rows) * static_cast<size_t>(columns))
{
}

size_t GridSheet::index(int row, int column) const
{
    assert(row >= 1 && row <= m_rows && column >= 1 && column <= m_columns);
    return static_cast<size_t>(row - 1) * static_cast<size_t>(m_columns) + static_cast<size_t>(column - 1);
}

double GridSheet::amount(int row, int column) const
{
    return parseAmount(cell(row, column));
}

void GridSheet::clear()
{
    for (QString& c : m_cells)
        c.clear();
}

void GridSheet::clearRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        for (int column = 1; column <= m_columns; ++column)
            m_cells[index(row, column)].clear();
    }
}

double parseAmount(const QString& text)
{
    QString digits = text.trimmed();
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
