/*
 * Serves a grid's cells to Qt's view by turning Qt's indexes from 0 into the layout's rows and
 * columns from 1, and grid row r into sheet row rowOffset + r. Labels come from the layout, and
 * every other text is read from the GridSheet at each call, so the refresh methods only emit
 * dataChanged to make the view ask again. Entries come in through storeEntry, which writes the
 * sheet and emits cellEdited. The highlight and the label fonts are display-only state kept here.
 */
#include "gui/widgets/SheetModel.h"

#include "gui/widgets/GridColours.h"
#include "model/GridSheet.h"

#include <QBrush>
#include <QColor>

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

void SheetModel::setLayout(const SheetLayout& layout)
{
    // A reset, because the row and column counts may change; the highlight and the label fonts
    // belong to the old positions and are dropped.
    beginResetModel();
    m_layout = layout;
    m_highlight = {};
    m_labelFonts.clear();
    endResetModel();
}

void SheetModel::setSheet(GridSheet* sheet, int rowOffset)
{
    // The slice must lie inside the sheet: a layout of 10 rows at offset 20 needs a sheet of at
    // least 30 rows. A null sheet is allowed and leaves record cells empty.
    Q_ASSERT(!sheet || (rowOffset >= 0 && rowOffset + m_layout.rows() <= sheet->rows() &&
                        m_layout.columns() <= sheet->columns()));
    m_sheet = sheet;
    m_rowOffset = rowOffset;
    // No reset is needed: the counts depend only on the layout, so repainting every cell is
    // enough.
    refresh();
}

void SheetModel::setRowOffset(int rowOffset)
{
    setSheet(m_sheet, rowOffset);
}

QString SheetModel::text(int row, int column) const
{
    if (m_layout.hasLabel(row, column))
        return m_layout.label(row, column);
    // Labels take precedence over the record; with no sheet, record cells read as empty.
    return m_sheet ? m_sheet->cell(m_rowOffset + row, column).toString() : QString();
}

QString SheetModel::shownText(int row, int column) const
{
    const QString stored = text(row, column);
    // Labels are never rewritten by a format.
    if (!m_layout.textsShownInFormat() || m_layout.hasLabel(row, column))
        return stored;
    return m_layout.format(row, column).shown(stored);
}

void SheetModel::storeEntry(int row, int column, const QString& text)
{
    // Entries for locked cells, or with no sheet, are dropped with no signal.
    if (!m_sheet || m_layout.isLocked(row, column))
        return;
    const QString old = m_sheet->cell(m_rowOffset + row, column).toString();
    // Typing the same text again writes nothing and emits no cellEdited.
    if (old == text)
        return;
    m_sheet->setCell(m_rowOffset + row, column, text);
    // The cell is repainted before the signal, so receivers find the model already showing the new
    // text.
    refreshCell({row, column});
    Q_EMIT cellEdited(row, column, old, text);
}

void SheetModel::setHighlight(GridCell cell)
{
    if (cell == m_highlight)
        return;
    const GridCell old = m_highlight;
    m_highlight = cell;
    // The old highlight may be (0, 0); refreshCell ignores it.
    refreshCell(old);
    refreshCell(cell);
}

void SheetModel::setLabelFont(GridCell cell, const QFont& font)
{
    m_labelFonts.insert({cell.row, cell.column}, font);
    refreshCell(cell);
}

void SheetModel::refresh()
{
    // With an empty layout, index(-1, -1) would be invalid, so nothing is emitted.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SheetModel::refreshCell(GridCell cell)
{
    if (!cell.isValid())
        return;
    const QModelIndex i = index(cell.row - 1, cell.column - 1);
    Q_EMIT dataChanged(i, i);
}

void SheetModel::refreshRow(int row)
{
    // One cell at a time: the view repaints only what changed.
    for (int column = 1; column <= m_layout.columns(); ++column)
        refreshCell({row, column});
}

int SheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_layout.rows();
}

int SheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_layout.columns();
}

QVariant SheetModel::data(const QModelIndex& index, int role) const
{
    // Qt counts from 0, the layout from 1.
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    // Editing is given the shown text as well, not the stored one.
    case Qt::EditRole: return shownText(row, column);
    case Qt::BackgroundRole: {
        // The active cell's cyan overrides any layout colour.
        const bool active = m_highlight == GridCell{row, column};
        return QBrush(QColor(active ? GridColours::Cyan : m_layout.background(row, column)));
    }
    case Qt::TextAlignmentRole: {
        const bool number = m_layout.format(row, column).kind == CellFormat::Kind::Number;
        // Numbers align right, except in fixed rows and columns, which align left like labels.
        return QVariant::fromValue((number && !m_layout.isFixed(row, column) ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
    }
    case Qt::FontRole: {
        const auto font = m_labelFonts.constFind({row, column});
        // An empty value leaves the grid's own font.
        return font == m_labelFonts.cend() ? QVariant() : QVariant(*font);
    }
    default: return {};
    }
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Locked cells stay enabled and selectable but cannot be edited; since labels lock, no label
    // is ever editable.
    return m_layout.isLocked(index.row() + 1, index.column() + 1) ? base : base | Qt::ItemIsEditable;
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return m_layout.columnHeading(section + 1);
}
