#pragma once

#include "engine/CellFormat.h"

#include <QList>
#include <QMap>
#include <QRgb>
#include <QString>
#include <climits>
#include <utility>

// A cell of a grid, (row, column) from 1 as the grid numbers them; (0, 0) is
// no cell.
struct GridCell {
    int row = 0;
    int column = 0;

    bool isValid() const { return row > 0 && column > 0; }
    bool operator==(const GridCell&) const = default;
};

// A block of cells, inclusive; the open ends reach to the last row or column.
struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = INT_MAX;
    int lastColumn = INT_MAX;

    static CellRange cell(int row, int column) { return {row, column, row, column}; }
    static CellRange block(int firstRow, int firstColumn, int lastRow, int lastColumn)
    {
        return {firstRow, firstColumn, lastRow, lastColumn};
    }
    // Every row of the columns.
    static CellRange columns(int first, int last) { return {1, first, INT_MAX, last}; }
    static CellRange column(int column) { return columns(column, column); }
    // Every column of the rows.
    static CellRange rows(int first, int last) { return {first, 1, last, INT_MAX}; }
    static CellRange all() { return {}; }

    bool contains(int row, int column) const
    {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
};

// Where Enter takes the active cell. Enter always closes an open edit first.
struct EnterRule {
    enum class Move {
        Down,      // to the next cell below that is not locked; stays on the last
        Right,     // to the next column up to wrapAfterColumn, then column 1 of the next row; stays on the last row
        ToCell,    // to target
        LeaveGrid, // the focus moves on to the next control
    };
    Move move = Move::Down;
    // Down: from the last unlocked cell of a column to the first of the next.
    bool downWrapsToNextColumn = false;
    int wrapAfterColumn = 0; // Right: 0 means the grid's last column
    GridCell target;
    // Enter in this cell moves the focus on to the next control instead;
    // with lastCellTwice, only when the key pressed before it was also in
    // that cell.
    GridCell lastCell;
    bool lastCellTwice = false;
};

// How one grid looks and behaves: its size, fixed rows and columns with their
// texts, column widths, the kind of every cell, locks, colours and the keys.
// Settings given for ranges apply in order: a later range overrides an
// earlier one where they overlap.
class SheetLayout {
public:
    SheetLayout(int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    // The first rows and columns hold labels: locked, grey unless coloured
    // otherwise, their text from setLabel(), never from the record.
    void setFixedRows(int count) { m_fixedRows = count; }
    void setFixedColumns(int count) { m_fixedColumns = count; }
    // A fixed text for a cell; the cell is locked and shows no record text.
    void setLabel(int row, int column, const QString& text);

    // Width in characters of the grid font; 0 keeps the default width.
    void setColumnWidth(int column, double characters);
    // A heading above the column, lines separated by '\n'. The grid shows a
    // heading row only when some column has one.
    void setColumnHeading(int column, const QString& text);
    // Height of a row in text lines; a row holding labels is at least as
    // high as its longest label needs.
    void setRowLines(int row, int lines);
    void setRowNumbersShown(bool shown) { m_rowNumbers = shown; }
    // Each label reads on one line, in a smaller font where its column is
    // too narrow for it, instead of wrapping.
    void setLabelsOnOneLine(bool oneLine) { m_labelsOnOneLine = oneLine; }
    // A number column is at least as wide as its largest and smallest values
    // need, whatever width it was given.
    void setNumbersShownWhole(bool whole) { m_numbersShownWhole = whole; }
    // Record texts show as the cell's format writes them ("10" as "10.00",
    // "01/2012" as "01-2012"); the record keeps them as they are.
    void setTextsShownInFormat(bool inFormat) { m_textsShownInFormat = inFormat; }

    void setFormat(const CellRange& range, const CellFormat& format) { m_formats.append({range, format}); }
    void setLocked(const CellRange& range, bool locked) { m_locks.append({range, locked}); }
    void setBackground(const CellRange& range, QRgb colour) { m_backgrounds.append({range, colour}); }
    // The active cell is shown cyan in these cells while the grid has focus.
    void setHighlighted(const CellRange& range) { m_highlighted.append({range, true}); }
    // Space empties these cells (when not locked) instead of typing a blank.
    void setSpaceClears(const CellRange& range) { m_spaceClears.append({range, true}); }
    void setEnterRule(const EnterRule& rule) { m_enter = rule; }

    bool isFixed(int row, int column) const { return row <= m_fixedRows || column <= m_fixedColumns; }
    bool hasLabel(int row, int column) const;
    QString label(int row, int column) const;
    double columnWidth(int column) const;
    QString columnHeading(int column) const;
    bool hasColumnHeadings() const { return !m_headings.isEmpty(); }
    int rowLines(int row) const;
    bool rowNumbersShown() const { return m_rowNumbers; }
    bool labelsOnOneLine() const { return m_labelsOnOneLine; }
    bool numbersShownWhole() const { return m_numbersShownWhole; }
    bool textsShownInFormat() const { return m_textsShownInFormat; }
    CellFormat format(int row, int column) const;
    bool isLocked(int row, int column) const;
    QRgb background(int row, int column) const;
    bool isHighlighted(int row, int column) const;
    bool spaceClears(int row, int column) const;
    const EnterRule& enterRule() const { return m_enter; }

private:
    template <typename T> struct Rule {
        CellRange range;
        T value;
    };
    template <typename T> static const T* lastMatch(const QList<Rule<T>>& rules, int row, int column);

    int m_rows;
    int m_columns;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    bool m_rowNumbers = false;
    bool m_labelsOnOneLine = false;
    bool m_numbersShownWhole = false;
    bool m_textsShownInFormat = false;
    QMap<std::pair<int, int>, QString> m_labels;
    QMap<int, double> m_widths;
    QMap<int, QString> m_headings;
    QMap<int, int> m_rowLines;
    QList<Rule<CellFormat>> m_formats;
    QList<Rule<bool>> m_locks;
    QList<Rule<QRgb>> m_backgrounds;
    QList<Rule<bool>> m_highlighted;
    QList<Rule<bool>> m_spaceClears;
    EnterRule m_enter;
};
