#pragma once

#include "gui/widgets/SheetLayout.h"

#include <QTableView>

class GridSheet;
class SheetDelegate;
class SheetModel;

// The spreadsheet grid of the entry screens: a view over a slice of a
// GridSheet of the record (a schedule grid shows one location's rows of the
// tall all-location table). The layout says what each cell is; the view
// edits the record directly and reports every accepted change.
//
// Keys: typing starts an edit that replaces the cell; Enter closes the edit
// and moves as the layout's EnterRule says; Space empties the cells the
// layout names; Up and Down close the edit and move; Tab and Shift-Tab leave
// the grid. An edit still open when the focus leaves the grid is kept.
class SheetView : public QTableView {
    Q_OBJECT

public:
    explicit SheetView(QWidget* parent = nullptr);
    ~SheetView() override;

    void setSheetLayout(const SheetLayout& layout);
    const SheetLayout& sheetLayout() const;

    // Shows rows rowOffset + 1 to rowOffset + layout rows of the sheet.
    void setSheet(GridSheet* sheet, int rowOffset = 0);
    // Shows another slice of the same sheet (another location); an edit
    // still open is kept in the slice it belongs to.
    void setRowOffset(int rowOffset);
    int rowOffset() const;
    // Shows the record's texts again after the program wrote the sheet.
    void reload();
    // The same for one cell.
    void reloadCell(int row, int column);
    // What the grid shows again once the receivers of a change have run:
    // the whole grid (they may compute any cell) or only the changed row.
    enum class ReloadAfterEdit { Grid, Row };
    void setReloadAfterEdit(ReloadAfterEdit scope) { m_reloadAfterEdit = scope; }

    QString cellText(int row, int column) const;
    GridCell activeCell() const;
    void setActiveCell(int row, int column);

    // Locks and colours changed while the grid is shown.
    bool isLocked(int row, int column) const;
    void setLocked(const CellRange& range, bool locked);
    void setBackground(const CellRange& range, QRgb colour);

    // Closes an edit still open, keeping what was typed.
    void commitOpenEdit();
    // The same for the grid that holds the focus, if any (before a save).
    static void commitEditInFocus();

    SheetModel& sheetModel() { return *m_model; }

public Q_SLOTS:
    // Edit > Paste and Ctrl+V: the clipboard's text for the active cell. A
    // single text goes into the cell's editor when one is open; a block of
    // rows and columns goes to the receivers of pasteRequested.
    void paste();
    // Edit > Undo and Ctrl+Z outside an open edit.
    void undo();

Q_SIGNALS:
    // The clipboard's text was pasted at the active cell (grid numbering).
    void pasteRequested(int row, int column, const QString& text);
    void undoRequested();
    // The preparer changed a cell (grid numbering from 1). The grid shows the
    // record again once every receiver has run, so cells the receivers
    // computed appear at once.
    void cellChanged(int row, int column, const QString& oldText, const QString& newText);
    // A number cell refused what was typed; `why` says the column's range.
    void entryRefused(int row, int column, const QString& why);
    void activeCellMoved(int oldRow, int oldColumn, int newRow, int newColumn);
    // Every key pressed in the grid or its editor, before the grid acts on it.
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void cellClicked(int row, int column);
    void focusEntered();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void changeEvent(QEvent* event) override;

private:
    // The application's focus changes, watched while the view lives: the
    // base destructors clear the focus after this part of the view is gone.
    QMetaObject::Connection m_focusWatch;
    friend class SheetDelegate;
    bool editorKeyPress(QWidget* editor, QKeyEvent* event);

    bool handleKey(QKeyEvent* event);
    void pressEnter();
    void clearBySpace();
    void leaveGrid(bool forward);
    void finishEdit(const QModelIndex& index);
    GridCell nextUnlockedBelow(GridCell cell) const;
    void onFocusChanged(QWidget* old, QWidget* now);
    void onCellEdited(int row, int column, const QString& oldText, const QString& newText);
    void updateHighlight();
    void applySizes();
    // Pixels a number's column needs beside the number's own width.
    int numberPadding() const;
    void fitLabelsOnOneLine();

    SheetModel* m_model;
    SheetDelegate* m_delegate;
    bool m_hasFocus = false;
    bool m_viewKey = false;
    ReloadAfterEdit m_reloadAfterEdit = ReloadAfterEdit::Grid;
    GridCell m_previousKeyCell;
};
