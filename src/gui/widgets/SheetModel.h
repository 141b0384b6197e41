#pragma once

#include "gui/widgets/SheetLayout.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QMap>

class GridSheet;

// A grid's cells as a table model over a slice of a GridSheet: the rows
// rowOffset + 1 to rowOffset + layout rows. The sheet is the truth: the model
// reads and writes its cells directly and keeps no copy.
class SheetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit SheetModel(QObject* parent = nullptr);

    const SheetLayout& layout() const { return m_layout; }
    SheetLayout& layout() { return m_layout; }
    void setLayout(const SheetLayout& layout);

    void setSheet(GridSheet* sheet, int rowOffset);
    void setRowOffset(int rowOffset);
    int rowOffset() const { return m_rowOffset; }

    // The text a cell shows: its label, or the record's text.
    QString text(int row, int column) const;
    // The same, written as the cell's format writes it where the layout asks.
    QString shownText(int row, int column) const;
    // Stores a text the preparer entered; reports it when it changes the cell.
    void storeEntry(int row, int column, const QString& text);
    // The cell shown cyan; (0, 0) for none.
    void setHighlight(GridCell cell);
    // The font a label is drawn in, when not the grid's.
    void setLabelFont(GridCell cell, const QFont& font);
    // Shows the record's current texts again.
    void refresh();
    // The same for one cell, or for every cell of a row.
    void refreshCell(GridCell cell);
    void refreshRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // The preparer changed a cell's text (grid row and column from 1).
    void cellEdited(int row, int column, const QString& oldText, const QString& newText);

private:
    SheetLayout m_layout{0, 0};
    GridSheet* m_sheet = nullptr;
    int m_rowOffset = 0;
    GridCell m_highlight;
    QMap<std::pair<int, int>, QFont> m_labelFonts;
};
