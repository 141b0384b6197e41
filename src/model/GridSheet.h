#pragma once

#include <QString>
#include <utility>
#include <vector>

// A fixed number of rows and columns of text cells, addressed (row, column)
// from 1 as the grids number them. Amounts are held as the text shown.
class GridSheet {
public:
    GridSheet(int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    const QString& cell(int row, int column) const { return m_cells[index(row, column)]; }
    void setCell(int row, int column, const QString& text) { m_cells[index(row, column)] = text; }
    void setCell(int row, int column, QString&& text) { m_cells[index(row, column)] = std::move(text); }

    // The cell read as an amount: thousands separators ignored, an empty or
    // non-numeric cell counts as 0.
    double amount(int row, int column) const;

    // Empties every cell.
    void clear();
    // Empties rows first to last (inclusive) in every column.
    void clearRows(int first, int last);

    bool operator==(const GridSheet& other) const = default;

private:
    size_t index(int row, int column) const;

    int m_rows;
    int m_columns;
    std::vector<QString> m_cells;
};

// The value of an amount as the screens show it ("12,345.00"): separators
// ignored, blanks around it ignored, an empty or non-numeric text gives 0.
double parseAmount(const QString& text);
