/*
 * Runs the grid widget: it owns a SheetModel and a SheetDelegate, sizes columns and rows from the
 * layout and the font, and routes keys. keyPressEvent handles keys when no editor is open and
 * editorKeyPress handles them while one is; both emit keyPressed first and record
 * m_previousKeyCell last, which pressEnter reads for the lastCellTwice rule. Every way of leaving
 * a cell goes through finishEdit, which reads the editor, closes it and then stores through the
 * delegate. The model's cellEdited returns through onCellEdited, which emits cellChanged and
 * refreshes. Focus is watched application-wide, so the cyan highlight shows only while the grid or
 * its editor has focus.
 */
#include "gui/widgets/SheetView.h"

#include "gui/widgets/SheetDelegate.h"
#include "gui/widgets/SheetModel.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>

namespace {

// The grid's default column width in characters.
constexpr double DefaultWidth = 9.0;
// Room for the cell's margins and grid line, in pixels.
constexpr int CellPadding = 6;

// Both the main Return key and the keypad Enter.
bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The height a label needs wrapped into its column.
int labelHeight(const QFontMetrics& metrics, int columnWidth, const QString& text)
{
    // The room is the column less its padding, at least 1 pixel so that a very narrow column still
    // wraps; the tall bound keeps the measured height from being clipped.
    const QRect bounds(0, 0, std::max(1, columnWidth - CellPadding), 10000);
    return metrics.boundingRect(bounds, Qt::TextWordWrap, text).height() + CellPadding;
}

// The grid's font, made smaller until the text fits the room on one line.
QFont fontFitting(QFont font, int room, const QString& text)
{
    constexpr double SmallestPoints = 5;
    // Shrinks in half-point steps and stops at 5 points even if the text still does not fit; 9
    // points tries 8.5, then 8.0, and so on.
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() - 0.5 >= SmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    return font;
}

// The width the widest value of a number cell takes.
int widestNumber(const QFontMetrics& metrics, const CellFormat& format)
{
    // Cells that are not numbers need no extra width.
    if (format.kind != CellFormat::Kind::Number)
        return 0;
    // Both bounds are measured because the minimum may be the wider text when it carries a sign.
    return std::max(metrics.horizontalAdvance(format.format(format.maximum)),
                    metrics.horizontalAdvance(format.format(format.minimum)));
}

// A block of cells rather than one text: spreadsheets separate cells with
// tabs and rows with line breaks.
bool isBlock(const QString& text)
{
    QStringView t(text);
    // Trailing line breaks are dropped first, so "12\n", copied from one spreadsheet cell, counts
    // as a single text, while "1\t2" or "1\n2" is a block.
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t.contains(QLatin1Char('\t')) || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
}

bool isSpace(const QKeyEvent* event)
{
    // Ctrl+Space and Alt+Space do not count; Shift+Space does.
    return event->key() == Qt::Key_Space && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

SheetView::SheetView(QWidget* parent)
    : QTableView(parent), m_model(new SheetModel(this)), m_delegate(new SheetDelegate(this))
{
    setModel(m_model);
    setItemDelegate(m_delegate);
    // No selection: the current index alone marks the active cell.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    // Off, so Tab moves the focus out of the grid instead of moving between cells.
    setTabKeyNavigation(false);
    setWordWrap(true);
    // Fixed sizes: only applySizes sets them.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(m_model, &SheetModel::cellEdited, this, &SheetView::onCellEdited);
    // A column whose width changes gets its one-line label fonts fitted again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &SheetView::fitLabelsOnOneLine);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { Q_EMIT cellClicked(index.row() + 1, index.column() + 1); });
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, &SheetView::onFocusChanged);
}

SheetView::~SheetView()
{
    disconnect(m_focusWatch);
}

void SheetView::setSheetLayout(const SheetLayout& layout)
{
    // The model takes the layout first, because header visibility, sizes and the active cell all
    // read the new layout.
    m_model->setLayout(layout);
    horizontalHeader()->setVisible(layout.hasColumnHeadings());
    verticalHeader()->setVisible(layout.rowNumbersShown());
    applySizes();
    setActiveCell(1, 1);
}

const SheetLayout& SheetView::sheetLayout() const
{
    return m_model->layout();
}

void SheetView::setSheet(GridSheet* sheet, int rowOffset)
{
    // An open edit is stored into the current sheet and slice before they change.
    commitOpenEdit();
    m_model->setSheet(sheet, rowOffset);
}

void SheetView::setRowOffset(int rowOffset)
{
    commitOpenEdit();
    m_model->setRowOffset(rowOffset);
}

int SheetView::rowOffset() const
{
    return m_model->rowOffset();
}

void SheetView::reload()
{
    m_model->refresh();
}

void SheetView::reloadCell(int row, int column)
{
    m_model->refreshCell({row, column});
}

QString SheetView::cellText(int row, int column) const
{
    return m_model->text(row, column);
}

GridCell SheetView::activeCell() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? GridCell{current.row() + 1, current.column() + 1} : GridCell{};
}

void SheetView::setActiveCell(int row, int column)
{
    setCurrentIndex(m_model->index(row - 1, column - 1));
}

bool SheetView::isLocked(int row, int column) const
{
    return m_model->layout().isLocked(row, column);
}

void SheetView::setLocked(const CellRange& range, bool locked)
{
    commitOpenEdit();
    // Committed before the lock changes, so the typed text is judged against the locks it was
    // typed under.
    m_model->layout().setLocked(range, locked);
    m_model->refresh();
}

void SheetView::setBackground(const CellRange& range, QRgb colour)
{
    // Colours do not affect storing, so an open edit is left alone.
    m_model->layout().setBackground(range, colour);
    m_model->refresh();
}

void SheetView::commitOpenEdit()
{
    finishEdit(currentIndex());
}

void SheetView::commitEditInFocus()
{
    // Walks up from the focus widget, which is usually the editor inside the view, and commits
    // only the nearest grid.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<SheetView*>(w)) {
            view->commitOpenEdit();
            return;
        }
    }
}

void SheetView::finishEdit(const QModelIndex& index)
{
    // Null when no edit is open at this index.
    QWidget* editor = index.isValid() ? indexWidget(index) : nullptr;
    if (!editor)
        return;
    // The editor closes before the text is stored, so that whatever the
    // receivers of the change do (messages included) finds no edit open.
    const QString typed = SheetDelegate::typedText(editor);
    // NoHint: the active cell stays where it is.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_delegate->storeTyped(typed, index);
}

void SheetView::keyPressEvent(QKeyEvent* event)
{
    // Taken before handling, so m_previousKeyCell records where the key was pressed, not where it
    // moved to.
    const GridCell cell = activeCell();
    Q_EMIT keyPressed(event->key(), event->modifiers());
    if (!handleKey(event)) {
        // Set while the base class handles the key: it may open an editor and pass the key on, and
        // editorKeyPress then leaves that key alone instead of emitting keyPressed twice.
        m_viewKey = true;
        QTableView::keyPressEvent(event);
        m_viewKey = false;
    }
    m_previousKeyCell = cell;
}

void SheetView::paste()
{
    const GridCell cell = activeCell();
    if (!cell.isValid())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
    // A single text goes into the open editor at its cursor.
    if (editor && !isBlock(text)) {
        editor->paste();
        return;
    }
    // For a block, the open edit is dropped without storing; an empty clipboard only closes the
    // editor.
    if (editor)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    if (!text.isEmpty())
        Q_EMIT pasteRequested(cell.row, cell.column, text);
}

void SheetView::undo()
{
    // The editor's own undo takes precedence over the record's.
    if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) {
        editor->undo();
        return;
    }
    Q_EMIT undoRequested();
}

bool SheetView::handleKey(QKeyEvent* event)
{
    const GridCell cell = activeCell();
    // Paste and undo are matched before Enter and Space.
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return true;
    }
    if (event->matches(QKeySequence::Undo)) {
        undo();
        return true;
    }
    if (isEnter(event->key())) {
        pressEnter();
        return true;
    }
    if (isSpace(event) && cell.isValid()) {
        // Space on a locked cell is swallowed, so the base class does nothing with it.
        if (isLocked(cell.row, cell.column))
            return true;
        // Other unlocked cells fall through, so Space starts an edit with a blank.
        if (sheetLayout().spaceClears(cell.row, cell.column)) {
            clearBySpace();
            return true;
        }
    }
    return false;
}

bool SheetView::editorKeyPress(QWidget* editor, QKeyEvent* event)
{
    if (m_viewKey)
        return false;
    const GridCell cell = activeCell();
    Q_EMIT keyPressed(event->key(), event->modifiers());
    // Only a block paste is taken here; a single text falls through as unhandled, so the line edit
    // pastes it itself.
    if (event->matches(QKeySequence::Paste) && isBlock(QGuiApplication::clipboard()->text())) {
        paste();
        m_previousKeyCell = cell;
        return true;
    }
    bool handled = true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The edit is stored first, so pressEnter finds no edit open.
        finishEdit(currentIndex());
        pressEnter();
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        finishEdit(currentIndex());
        // Tab goes forward; Shift+Tab and Backtab go backward.
        leaveGrid(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        finishEdit(currentIndex());
        // The base class moves the current cell; its currentChanged then finds no edit left to
        // finish.
        QTableView::keyPressEvent(event);
        break;
    default:
        // Other keys go to the editor, except Space in a cell that Space empties: the typing is
        // dropped and the cell emptied.
        handled = isSpace(event) && sheetLayout().spaceClears(cell.row, cell.column);
        if (handled) {
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            clearBySpace();
        }
    }
    m_previousKeyCell = cell;
    return handled;
}

void SheetView::pressEnter()
{
    const GridCell cell = activeCell();
    if (!cell.isValid())
        return;
    const EnterRule& rule = sheetLayout().enterRule();
    // The lastCell rule comes before the move. With lastCellTwice, arriving at lastCell by Enter
    // from the cell above records that cell, so this Enter moves as the rule says; a second Enter
    // there leaves the grid. If something was typed in lastCell first, the next Enter leaves at
    // once.
    if (cell == rule.lastCell && (!rule.lastCellTwice || m_previousKeyCell == cell)) {
        leaveGrid(true);
        return;
    }
    switch (rule.move) {
    case EnterRule::Move::LeaveGrid: leaveGrid(true); return;
    case EnterRule::Move::ToCell: setActiveCell(rule.target.row, rule.target.column); return;
    case EnterRule::Move::Down: {
        // With wrapping, each column to the right is searched from row 1, because the search
        // starts below row 0. With nothing found, the cell stays.
        GridCell next = nextUnlockedBelow(cell);
        for (int column = cell.column + 1;
             !next.isValid() && rule.downWrapsToNextColumn && column <= sheetLayout().columns(); ++column)
            next = nextUnlockedBelow({0, column});
        if (next.isValid())
            setActiveCell(next.row, next.column);
        return;
    }
    case EnterRule::Move::Right: {
        // Example: with wrapAfterColumn 3, Enter at (2, 3) goes to (3, 1). On the last row the
        // cell stays. Locked cells are not skipped.
        const int wrap = rule.wrapAfterColumn > 0 ? rule.wrapAfterColumn : sheetLayout().columns();
        if (cell.column < wrap)
            setActiveCell(cell.row, cell.column + 1);
        else if (cell.row < sheetLayout().rows())
            setActiveCell(cell.row + 1, 1);
        return;
    }
    }
}

GridCell SheetView::nextUnlockedBelow(GridCell cell) const
{
    // Returns (0, 0) when no cell below is unlocked.
    for (int row = cell.row + 1; row <= sheetLayout().rows(); ++row) {
        if (!isLocked(row, cell.column))
            return {row, cell.column};
    }
    return {};
}

void SheetView::clearBySpace()
{
    const GridCell cell = activeCell();
    // Goes through the model, which skips locked cells and emits cellEdited only when the cell
    // held text.
    m_model->storeEntry(cell.row, cell.column, QString());
}

void SheetView::leaveGrid(bool forward)
{
    // The view takes the focus first, so the focus chain moves on from the grid even when it was
    // in the closed editor.
    setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(forward);
}

void SheetView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The previous cell's edit is stored before the base class moves on, so the text lands in the
    // cell it was typed in.
    finishEdit(previous);
    QTableView::currentChanged(current, previous);
    updateHighlight();
    const int oldRow = previous.isValid() ? previous.row() + 1 : 0;
    const int oldColumn = previous.isValid() ? previous.column() + 1 : 0;
    // An invalid index reports (0, 0).
    Q_EMIT activeCellMoved(oldRow, oldColumn, current.row() + 1, current.column() + 1);
}

void SheetView::onCellEdited(int row, int column, const QString& oldText, const QString& newText)
{
    Q_EMIT cellChanged(row, column, oldText, newText);
    if (m_reloadAfterEdit == ReloadAfterEdit::Row)
        m_model->refreshRow(row);
    else
        m_model->refresh();
}

void SheetView::onFocusChanged(QWidget* old, QWidget* now)
{
    // The editor is a descendant, so moving between it and the view changes neither flag and emits
    // nothing.
    const bool wasIn = old && (old == this || isAncestorOf(old));
    const bool isIn = now && (now == this || isAncestorOf(now));
    if (wasIn == isIn)
        return;
    m_hasFocus = isIn;
    updateHighlight();
    if (isIn)
        Q_EMIT focusEntered();
    else
        Q_EMIT focusLeft();
}

void SheetView::updateHighlight()
{
    const GridCell cell = activeCell();
    // Only while the grid has focus, and only in ranges the layout highlights.
    const bool shown = m_hasFocus && cell.isValid() && sheetLayout().isHighlighted(cell.row, cell.column);
    m_model->setHighlight(shown ? cell : GridCell{});
}

void SheetView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // A new font means new widths, heights and label fonts.
    if (event->type() == QEvent::FontChange)
        applySizes();
}

int SheetView::numberPadding() const
{
    // The style keeps a margin on each side of a cell's text, and the grid
    // line takes a pixel of the column.
    const int textMargin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // For example, a focus-frame margin of 1 gives 2 * 2 + 1 = 5 pixels with the grid lines shown.
    return 2 * textMargin + (showGrid() ? 1 : 0);
}

void SheetView::applySizes()
{
    const QFontMetrics metrics = fontMetrics();
    const SheetLayout& layout = sheetLayout();
    for (int column = 1; column <= layout.columns(); ++column) {
        const double characters = layout.columnWidth(column) > 0 ? layout.columnWidth(column) : DefaultWidth;
        // For example, 9 characters with a '0' 7 pixels wide gives 63 + 6 = 69 pixels.
        int width = qRound(characters * metrics.horizontalAdvance(QLatin1Char('0'))) + CellPadding;
        if (layout.numbersShownWhole()) {
            // Each row is checked, because a number column's format can differ from row to row.
            for (int row = 1; row <= layout.rows(); ++row)
                width = std::max(width, widestNumber(metrics, layout.format(row, column)) + numberPadding());
        }
        setColumnWidth(column - 1, width);
    }
    const int rowHeight = metrics.height() + CellPadding;
    verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int row = 1; row <= layout.rows(); ++row) {
        // For example, 3 lines at a line spacing of 16 with a default row of 22 gives 2 * 16 + 22
        // = 54 pixels.
        int height = (layout.rowLines(row) - 1) * metrics.lineSpacing() + rowHeight;
        for (int column = 1; column <= layout.columns(); ++column) {
            // Wrapped labels are measured against the widths set above, so the columns must be
            // sized before the rows.
            if (!layout.label(row, column).isEmpty() && !layout.labelsOnOneLine())
                height = std::max(height, labelHeight(metrics, columnWidth(column - 1), layout.label(row, column)));
        }
        // Only rows taller than the default are set one by one.
        if (height > rowHeight)
            setRowHeight(row - 1, height);
    }
    QFont headingFont = font();
    // Headings are drawn one point smaller than the grid.
    headingFont.setPointSizeF(headingFont.pointSizeF() - 1);
    horizontalHeader()->setFont(headingFont);
    // Runs after the widths are set, since the room comes from them.
    fitLabelsOnOneLine();
}

void SheetView::fitLabelsOnOneLine()
{
    const SheetLayout& layout = sheetLayout();
    if (!layout.labelsOnOneLine())
        return;
    // The item's own margins come off the cell's padding.
    constexpr int ItemMargins = 2;
    for (int row = 1; row <= layout.rows(); ++row) {
        for (int column = 1; column <= layout.columns(); ++column) {
            const QString label = layout.label(row, column);
            if (!label.isEmpty())
                m_model->setLabelFont({row, column},
                                      fontFitting(font(), columnWidth(column - 1) - CellPadding - ItemMargins, label));
        }
    }
}
