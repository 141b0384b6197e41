/*
 * Answers a grid's questions about each cell from the settings the setters stored. Single cells,
 * columns and rows are kept in maps keyed by position. Range settings are appended to lists and
 * resolved by lastMatch, so a later range wins where ranges overlap. Fixed rows and columns feed
 * labels, locks and the grey background, and cells with no setting fall back to defaults: one
 * line, width 0, CellFormat::text(0), unlocked and white.
 */
#include "gui/widgets/SheetLayout.h"

#include "gui/widgets/GridColours.h"

SheetLayout::SheetLayout(int rows, int columns) : m_rows(rows), m_columns(columns) {}

// Walks the rules from the newest back, so the first hit is the one that wins. Example:
// setLocked(all(), true) then setLocked(cell(3, 2), false) gives false at (3, 2) from the second
// rule and true at (3, 3) from the first. Returns null when no rule covers the cell.
template <typename T> const T* SheetLayout::lastMatch(const QList<Rule<T>>& rules, int row, int column)
{
    for (auto it = rules.crbegin(); it != rules.crend(); ++it) {
        if (it->range.contains(row, column))
            return &it->value;
    }
    return nullptr;
}

void SheetLayout::setLabel(int row, int column, const QString& text)
{
    m_labels.insert({row, column}, text);
}

void SheetLayout::setColumnWidth(int column, double characters)
{
    m_widths.insert(column, characters);
}

void SheetLayout::setColumnHeading(int column, const QString& text)
{
    m_headings.insert(column, text);
}

void SheetLayout::setRowLines(int row, int lines)
{
    m_rowLines.insert(row, lines);
}

int SheetLayout::rowLines(int row) const
{
    // A row never set is one line high.
    return m_rowLines.value(row, 1);
}

bool SheetLayout::hasLabel(int row, int column) const
{
    // A fixed cell counts as labelled even with no text, so it is locked and never shows record
    // text.
    return isFixed(row, column) || m_labels.contains({row, column});
}

QString SheetLayout::label(int row, int column) const
{
    return m_labels.value({row, column});
}

double SheetLayout::columnWidth(int column) const
{
    // 0.0 means no width was set; the view then uses its default.
    return m_widths.value(column, 0.0);
}

QString SheetLayout::columnHeading(int column) const
{
    return m_headings.value(column);
}

CellFormat SheetLayout::format(int row, int column) const
{
    const CellFormat* f = lastMatch(m_formats, row, column);
    return f ? *f : CellFormat::text(0);
}

bool SheetLayout::isLocked(int row, int column) const
{
    // Labels lock the cell whatever a later setLocked(..., false) says.
    if (hasLabel(row, column))
        return true;
    const bool* locked = lastMatch(m_locks, row, column);
    // A matching rule with false unlocks the cell; no matching rule also leaves it unlocked.
    return locked && *locked;
}

QRgb SheetLayout::background(int row, int column) const
{
    if (const QRgb* colour = lastMatch(m_backgrounds, row, column))
        return *colour;
    // A colour rule beats the grey of fixed cells.
    return isFixed(row, column) ? GridColours::Grey : GridColours::White;
}

bool SheetLayout::isHighlighted(int row, int column) const
{
    // The stored value is always true; only whether some range covers the cell matters.
    return lastMatch(m_highlighted, row, column) != nullptr;
}

bool SheetLayout::spaceClears(int row, int column) const
{
    return lastMatch(m_spaceClears, row, column) != nullptr;
}
