/*
 * Builds the schedules page: one grid per schedule, each a view of the whole schedule sheet of the
 * record, shifted by a row offset so that it shows only the current location's rows, with two
 * locked totals grids under Schedules A and B. Typed changes, pastes and leaving a grid all go to
 * the tax engine. After each, the grid row or grid is reloaded, and showTotals copies the
 * location's totals into the footer sheets. Pastes from the clipboard, from the import command and
 * from the problems window meet in pasteBlock, which keeps one undo step in m_undo. Changing
 * location, resetting the return and reading a file all reload the grids and drop the undo step
 * and the problems window.
 */
#include "gui/screens/SchedulesScreen.h"
#include "gui/widgets/ScreenParts.h"

#include "engine/LocationSchedules.h"
#include "engine/ScheduleLayout.h"
#include "engine/TaxEngine.h"
#include "gui/screens/LocationWindow.h"
#include "gui/screens/PasteProblemsWindow.h"
#include "gui/screens/SpecialInstructionsWindow.h"
#include "gui/widgets/ChangeWatch.h"
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/GridColours.h"
#include "gui/widgets/SheetModel.h"
#include "gui/widgets/SheetView.h"
#include "gui/widgets/WindowPlacement.h"
#include "io/ScheduleImport.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/Interaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The grids' font against the page's: at this size every schedule fits a
// 640-pixel window beside its row numbers and scroll bar.
constexpr double GridFontScale = 0.9;
// Rows each grid shows before its own scroll bar takes over.
constexpr int ScheduleAVisibleRows = 12;
// Visible rows for Schedules B, C, D-1 and D-2.
constexpr int OtherVisibleRows = 8;
// Room beside the row numbers, in pixels.
constexpr int RowNumberPadding = 10;
constexpr int SectionSpacing = 10;
constexpr int FormMargin = 4;
// The grid's own default column width, in characters.
constexpr double GridDefaultWidth = 9.0;

// The schedule's enum value is its index into m_grids, which holds five grids in AllSchedules
// order.
size_t indexOf(Schedule s)
{
    return static_cast<size_t>(s);
}

const char* gridName(Schedule s)
{
    switch (s) {
    case Schedule::A: return "grdScheduleA";
    case Schedule::B: return "grdScheduleB";
    case Schedule::C: return "grdScheduleC";
    case Schedule::D1: return "grdScheduleD1";
    case Schedule::D2: return "grdScheduleD2";
    }
    return "";
}

// A null description makes descriptionOf take the text from ScheduleLayout instead; only Schedule
// B's caption has one.
struct ScheduleCaption {
    const char* title;
    const char* description;
};

ScheduleCaption captionOf(Schedule s)
{
    switch (s) {
    case Schedule::A:
        return {"Schedule A",
                "Books, DVDs and other reference material, furniture, fixtures, machinery and equipment, "
                "unregistered motor vehicles, unregistered trailers and other tangible personal property.  (If the "
                "total cost is over $225,000, attach a copy of your latest balance sheet.)"};
    case Schedule::B: return {"Schedule B ", nullptr};
    case Schedule::C:
        return {"Schedule C ",
                "Tangible personal property reported on last year's return, and disposed of subsequently."};
    case Schedule::D1:
        return {"Schedule D-1", "Leased tangible personal property in your possession. To be completed by lessee "
                                "(other than a QHTC) only. (See the specific instructions for Schedule D-1.)"};
    case Schedule::D2:
        return {"Schedule D-2", "Leased tangible property in DC (other than leased to a QHTC)  To be completed by "
                                "lessor only (see specific instructions for Schedule D-2.)"};
    }
    return {"", nullptr};
}

QString descriptionOf(Schedule s)
{
    const char* description = captionOf(s).description;
    return description ? QString::fromLatin1(description) : ScheduleLayout::scheduleBDescription();
}

// The columns' widths in characters: a date column is at least as wide as
// its picture, so that a typed date reads whole, and the widest text column
// gives up the room it takes, so that the grid keeps its width.
std::vector<double> columnWidths(Schedule s)
{
    // Example: a picture column 8 wide whose picture has 10 characters grows to 10 and adds 2; if
    // the widest text column is 30, it ends at 28, so the grid's total width stays the same.
    std::vector<double> widths;
    double added = 0;
    size_t widestText = 0;
    double widestTextWidth = 0;
    for (int column = 1; column <= shapeOf(s).columns; ++column) {
        const CellFormat format = ScheduleLayout::format(s, column);
        double width = ScheduleLayout::columnWidth(s, column);
        // A width of zero or less means the layout gives none, and the column takes the grid's
        // default of 9 characters.
        if (width <= 0)
            width = GridDefaultWidth;
        const double pictureWidth = static_cast<double>(format.picture.size());
        if (format.kind == CellFormat::Kind::Picture && width < pictureWidth) {
            added += pictureWidth - width;
            width = pictureWidth;
        }
        // A strict comparison, so among text columns of equal width the first keeps the extra
        // room.
        if (format.kind == CellFormat::Kind::Text && width > widestTextWidth) {
            widestText = widths.size();
            widestTextWidth = width;
        }
        widths.push_back(width);
    }
    // When no column is text, widestText stays 0 and the first column gives up the room.
    widths[widestText] -= added;
    return widths;
}

// A schedule grid: its headings over the columns, widths, cell kinds, the
// locked grey computed columns, the highlighted columns and its keys.
SheetLayout scheduleSheetLayout(Schedule s)
{
    const ScheduleShape shape = shapeOf(s);
    // The layout is built row by row from ScheduleLayout: the heading lines of each column are
    // joined with line breaks, and a computed column is both locked and grey, so it can't be typed
    // into.
    const ScheduleLayout::Keys keys = ScheduleLayout::keys(s);
    SheetLayout layout(shape.rowsPerLocation, shape.columns);
    layout.setRowNumbersShown(true);
    layout.setNumbersShownWhole(true);
    layout.setTextsShownInFormat(true);
    const std::vector<double> widths = columnWidths(s);
    for (int column = 1; column <= shape.columns; ++column) {
        QStringList heading;
        for (int row = 1; row <= ScheduleLayout::headingRows(s); ++row)
            heading << ScheduleLayout::heading(s, row, column);
        layout.setColumnHeading(column, heading.join(QLatin1Char('\n')));
        layout.setColumnWidth(column, widths[static_cast<size_t>(column - 1)]);
        const CellRange cells = CellRange::column(column);
        layout.setFormat(cells, ScheduleLayout::format(s, column));
        if (ScheduleLayout::isComputed(s, column)) {
            layout.setLocked(cells, true);
            layout.setBackground(cells, GridColours::Grey);
        }
        if (keys.spaceClears(column))
            layout.setSpaceClears(cells);
    }
    // Columns 1 up to keys.highlightedColumns are highlighted; the rest are not.
    layout.setHighlighted(CellRange::columns(1, keys.highlightedColumns));
    EnterRule enter;
    enter.move = EnterRule::Move::Right;
    // Enter moves right and wraps after one column past enterMovesRightUpTo: a value of 7 wraps
    // after column 8.
    enter.wrapAfterColumn = keys.enterMovesRightUpTo + 1;
    enter.lastCell = {keys.lastRow, keys.lastColumn};
    enter.lastCellTwice = true;
    layout.setEnterRule(enter);
    return layout;
}

// A totals grid: its texts, widths and the amounts it shows, all grey and
// locked.
SheetLayout footerSheetLayout(int rows, int columns, QString (*text)(int, int), double (*width)(int))
{
    // Every cell is locked and grey first; labels are set only where the text function gives a
    // non-empty string, so amount cells stay free for showTotals.
    SheetLayout layout(rows, columns);
    layout.setLocked(CellRange::all(), true);
    layout.setBackground(CellRange::all(), GridColours::Grey);
    for (int column = 1; column <= columns; ++column) {
        layout.setColumnWidth(column, width(column));
        for (int row = 1; row <= rows; ++row) {
            if (!text(row, column).isEmpty())
                layout.setLabel(row, column, text(row, column));
        }
    }
    return layout;
}

void scaleFont(QWidget* widget)
{
    QFont font = widget->font();
    // Every grid and footer gets the same 0.9 scale, so their row heights and column widths agree
    // with one another.
    font.setPointSizeF(font.pointSizeF() * GridFontScale);
    widget->setFont(font);
}

// A block copied with the spreadsheet's header row, told by the import's
// rule: the header is not data.
bool startsWithHeader(Schedule s, const CellBlock& block)
{
    if (block.isEmpty())
        return false;
    QStringList first;
    // A missing cell counts as an empty string, so a short first row is judged by the same rule
    // ScheduleImport uses on files.
    for (const std::optional<QString>& cell : block.front())
        first << cell.value_or(QString());
    return ScheduleImport::isHeaderRow(s, first);
}

int rowNumberWidth(const QWidget* grid)
{
    // The width of a three-digit number in the grid's own font, plus padding; footers use the same
    // value to line up past the row numbers.
    return grid->fontMetrics().horizontalAdvance(QStringLiteral("200")) + RowNumberPadding;
}

} // namespace

// The footer sheets are sized from the footer constants before buildPanel runs, because
// buildScheduleAFooter and buildScheduleBFooter point their views at them.
SchedulesScreen::SchedulesScreen(ClientReturn& clientReturn, TaxEngine& engine, Interaction& ui, QWidget* parent)
    : QWidget(parent), m_return(clientReturn), m_engine(engine), m_ui(ui),
      m_footerACells(ScheduleLayout::ScheduleAFooterRows, ScheduleLayout::ScheduleAFooterColumns),
      m_footerBCells(ScheduleLayout::ScheduleBFooterRows, ScheduleLayout::ScheduleBFooterColumns)
{
    setObjectName(QStringLiteral("frmSchedules"));
    m_area = new QScrollArea;
    m_area->setObjectName(QStringLiteral("scrollSchedules"));
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    // buildPanel fills m_grids and the footers, and the tab order, reload and other code below all
    // read them.
    m_area->setWidget(buildPanel());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area);

    m_location = new LocationWindow(m_return, this);
    m_instructions = new SpecialInstructionsWindow(this);
    connect(m_location, &LocationWindow::okPressed, this, &SchedulesScreen::onLocationOk);
    connect(m_instructions, &SpecialInstructionsWindow::okPressed, this, &SchedulesScreen::focusScheduleA);
    m_problems = new PasteProblemsWindow(this);
    connect(m_problems, &PasteProblemsWindow::goTo, this, &SchedulesScreen::goToCell);

    // Tab goes from grid to grid in schedule order, A to D-2.
    for (size_t i = 1; i < m_grids.size(); ++i)
        QWidget::setTabOrder(m_grids[i - 1], m_grids[i]);
    ChangeWatch::of(m_return).watchScreen(this);
    connect(&m_return, &ClientReturn::resetDone, this, &SchedulesScreen::onResetDone);
    // Both signals mean the record under the grids changed as a whole; see onResetDone and
    // onFieldsReplaced.
    connect(&m_return, &ClientReturn::fieldsReplaced, this, &SchedulesScreen::onFieldsReplaced);
    reload();
}

SchedulesScreen::~SchedulesScreen()
{
    // The grids outlive this part of the screen and report the focus they
    // lose while the base destructor deletes them.
    for (SheetView* g : m_grids)
        g->disconnect(this);
}

QWidget* SchedulesScreen::buildPanel()
{
    auto* form = new QWidget;
    auto* page = new QVBoxLayout(form);
    page->setContentsMargins(FormMargin, FormMargin, FormMargin, FormMargin);
    page->setSpacing(4);

    auto* top = new QHBoxLayout;
    top->addWidget(boldLabel(QStringLiteral("Use only the straight-line depreciation method")));
    top->addStretch(1);
    QLabel* pageCaption = boldLabel(ScheduleLayout::pageCaption());
    pageCaption->setObjectName(QStringLiteral("lblPageCaption"));
    top->addWidget(pageCaption);
    page->addLayout(top);

    auto* buttons = new QHBoxLayout;
    auto* instructions = new QPushButton(QStringLiteral("Click Here for Special Instructions"));
    instructions->setObjectName(QStringLiteral("cmdSpecialInstructions"));
    auto* locations = new QPushButton(QStringLiteral("Click Here for Multiple Location Return."));
    locations->setObjectName(QStringLiteral("cmdLocation"));
    for (QPushButton* button : {instructions, locations}) {
        // Reached with the mouse; Tab goes from schedule to schedule.
        button->setFocusPolicy(Qt::ClickFocus);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(instructions, &QPushButton::clicked, this, &SchedulesScreen::showSpecialInstructions);
    connect(locations, &QPushButton::clicked, this, &SchedulesScreen::showLocationWindow);

    // Sections follow AllSchedules order: spacing before every section but A, the buttons only
    // under A's heading, and totals grids only after A and B.
    for (const Schedule s : AllSchedules) {
        if (s != Schedule::A)
            page->addSpacing(SectionSpacing);
        const ScheduleCaption caption = captionOf(s);
        auto* heading = new QHBoxLayout;
        heading->addWidget(boldLabel(QString::fromLatin1(caption.title)), 0, Qt::AlignTop);
        QLabel* description = wrappedLabel(descriptionOf(s));
        heading->addWidget(description, 1);
        page->addLayout(heading);
        if (s == Schedule::A)
            page->addLayout(buttons);
        page->addWidget(buildScheduleGrid(s, s == Schedule::A ? ScheduleAVisibleRows : OtherVisibleRows), 0,
                        Qt::AlignLeft);
        if (s == Schedule::A)
            page->addWidget(buildScheduleAFooter(), 0, Qt::AlignLeft);
        else if (s == Schedule::B)
            page->addWidget(buildScheduleBFooter(), 0, Qt::AlignLeft);
    }
    page->addStretch(1);
    // Called after the loop, since it reads the widths of grids A and B and sizes both footers.
    fitFooterColumns();

    int widest = 0;
    for (const SheetView* g : m_grids)
        widest = std::max(widest, g->width());
    // The form is held to the widest grid plus its margins; each grid has a fixed size, so this is
    // the page's natural width.
    form->setMaximumWidth(widest + 2 * FormMargin);

    // The form stands in the middle of a wider window.
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("panelSchedules"));
    auto* centred = new QHBoxLayout(panel);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch(1);
    // Stretch 100 against 1 on each side gives the form nearly all spare width until its maximum,
    // and the two side stretches then split what is left.
    centred->addWidget(form, 100);
    centred->addStretch(1);
    return panel;
}

QWidget* SchedulesScreen::buildScheduleGrid(Schedule s, int visibleRows)
{
    auto* g = new SheetView;
    g->setObjectName(QString::fromLatin1(gridName(s)));
    scaleFont(g);
    g->setSheetLayout(scheduleSheetLayout(s));
    // The grid is given the whole schedule sheet of every location; reload sets the row offset
    // that picks the current location's rows.
    g->setSheet(&m_return.fields().schedules.sheet(s));
    g->verticalHeader()->setFixedWidth(rowNumberWidth(g));
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int frame = 2 * g->frameWidth();
    // Fixed size: width is row numbers plus all columns plus the scroll bar and frame; height is
    // the header plus visibleRows default rows and frame, so Schedule A shows 12 rows and the
    // others 8.
    g->setFixedSize(
        rowNumberWidth(g) + g->horizontalHeader()->length() + g->verticalScrollBar()->sizeHint().width() + frame,
        g->horizontalHeader()->sizeHint().height() + visibleRows * g->verticalHeader()->defaultSectionSize() + frame);
    // A cell change computes nothing outside its own row.
    g->setReloadAfterEdit(SheetView::ReloadAfterEdit::Row);
    // Stored before the signals are connected, because the handlers look the grid up with grid(s).
    m_grids[indexOf(s)] = g;

    connect(g, &SheetView::cellChanged, this, [this, s](int row, int column, const QString&, const QString& text) {
        onCellChanged(s, row, column, text);
    });
    connect(g, &SheetView::entryRefused, this, [this](int, int, const QString& why) {
        m_ui.tell(why, Edition::applicationTitle(), Interaction::Icon::Exclamation);
    });
    connect(g, &SheetView::focusEntered, this, [this, s] { onGridFocusEntered(s); });
    connect(g, &SheetView::focusLeft, this, [this, s] { onGridFocusLeft(s); });
    connect(g, &SheetView::keyPressed, this, [this, s](int key, Qt::KeyboardModifiers) { onGridKey(s, key); });
    // The clipboard text becomes a block, a leading header row of the schedule is dropped, and the
    // rest goes through pasteBlock into the shown location from the clicked cell.
    connect(g, &SheetView::pasteRequested, this, [this, s](int row, int column, const QString& text) {
        std::optional<CellBlock> block = SchedulePaste::fromClipboard(text, m_ui);
        if (!block)
            return;
        if (startsWithHeader(s, *block))
            block->removeFirst();
        pasteBlock(s, m_return.currentLocation(), row, column, *block);
    });
    connect(g, &SheetView::undoRequested, this, &SchedulesScreen::undoPaste);
    return g;
}

QWidget* SchedulesScreen::buildScheduleAFooter()
{
    m_footerA = new SheetView;
    m_footerA->setObjectName(QStringLiteral("grdScheduleAFooter"));
    scaleFont(m_footerA);
    SheetLayout layout = footerSheetLayout(ScheduleLayout::ScheduleAFooterRows, ScheduleLayout::ScheduleAFooterColumns,
                                           &ScheduleLayout::scheduleAFooterText, &ScheduleLayout::scheduleAFooterWidth);
    // Footer cell (4,2) sits under Schedule A's column 5 and cell (4,4) under column 7 (see
    // fitFooterColumns), so each total takes that column's format.
    layout.setFormat(CellRange::cell(4, 2), ScheduleLayout::format(Schedule::A, 5));
    layout.setFormat(CellRange::cell(4, 4), ScheduleLayout::format(Schedule::A, 7));
    // Its texts are lines of one note, read line by line.
    layout.setLabelsOnOneLine(true);
    m_footerA->setSheetLayout(layout);
    m_footerA->setSheet(&m_footerACells);
    return besideRowNumbers(m_footerA);
}

QWidget* SchedulesScreen::buildScheduleBFooter()
{
    m_footerB = new SheetView;
    m_footerB->setObjectName(QStringLiteral("grdScheduleBFooter"));
    scaleFont(m_footerB);
    SheetLayout layout = footerSheetLayout(ScheduleLayout::ScheduleBFooterRows, ScheduleLayout::ScheduleBFooterColumns,
                                           &ScheduleLayout::scheduleBFooterText, &ScheduleLayout::scheduleBFooterWidth);
    // Footer cell (1,2) sits under Schedule B's column 3, its remaining cost, and takes that
    // column's format.
    layout.setFormat(CellRange::cell(1, 2), ScheduleLayout::format(Schedule::B, 3));
    // The note under the total runs across the whole grid.
    layout.setRowLines(2, 2);
    m_footerB->setSheetLayout(layout);
    m_footerB->setSheet(&m_footerBCells);
    // QTableView spans count from zero: this joins the second row across every footer column.
    m_footerB->setSpan(1, 0, 1, ScheduleLayout::ScheduleBFooterColumns);
    return besideRowNumbers(m_footerB);
}

// A totals grid stands under its schedule's columns, past the row numbers.
QWidget* SchedulesScreen::besideRowNumbers(SheetView* footer)
{
    // The footer is never focused, so Tab passes it and goes on to the next schedule grid.
    footer->setFocusPolicy(Qt::NoFocus);
    footer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    footer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    // The left margin equals the row-number width of the same scaled font, so the footer's first
    // column starts where the grid's first column does.
    row->setContentsMargins(rowNumberWidth(footer), 0, 0, 0);
    row->addWidget(footer);
    return holder;
}

// The totals line up with the columns they total: Schedule A's original cost,
// accumulated depreciation and remaining cost; Schedule B's remaining cost.
void SchedulesScreen::fitFooterColumns()
{
    const SheetView* a = grid(Schedule::A);
    // Widths here are QTableView's, counted from zero: footer column 0 spans A's columns 0 to 3,
    // and footer columns 1 to 3 take A's columns 4 to 6, which are A's columns 5 to 7 in the
    // layout's own numbering.
    int firstFour = 0;
    for (int column = 0; column < 4; ++column)
        firstFour += a->columnWidth(column);
    m_footerA->setColumnWidth(0, firstFour);
    for (int column = 1; column < 4; ++column)
        m_footerA->setColumnWidth(column, a->columnWidth(column + 3));
    const SheetView* b = grid(Schedule::B);
    m_footerB->setColumnWidth(0, b->columnWidth(0) + b->columnWidth(1));
    m_footerB->setColumnWidth(1, b->columnWidth(2));
    // The last footer column is as wide as B's scroll bar, so the footer ends where the grid does.
    m_footerB->setColumnWidth(2, b->verticalScrollBar()->sizeHint().width());
    for (SheetView* footer : {m_footerA, m_footerB}) {
        const int frame = 2 * footer->frameWidth();
        footer->setFixedSize(footer->horizontalHeader()->length() + frame, footer->verticalHeader()->length() + frame);
    }
}

void SchedulesScreen::reload()
{
    const int location = m_return.currentLocation();
    for (const Schedule s : AllSchedules)
        grid(s)->setRowOffset(ScheduleTables::storedRow(s, location, 1) - 1);
    showTotals();
}

void SchedulesScreen::showTotals()
{
    // Totals are read from the record for the shown location and copied into the footer sheets;
    // only the three amount cells are then reloaded.
    const ConstLocationSchedules shown(m_return.fields().schedules, m_return.currentLocation());
    m_footerACells.setCell(4, 2, shown.totalOriginalCost());
    m_footerACells.setCell(4, 4, shown.totalRemainingCost());
    m_footerBCells.setCell(1, 2, shown.scheduleBTotal());
    m_footerA->reloadCell(4, 2);
    m_footerA->reloadCell(4, 4);
    m_footerB->reloadCell(1, 2);
}

void SchedulesScreen::pasteBlock(Schedule s, int location, int row, int column, const CellBlock& block)
{
    // An empty block does nothing at all: the earlier undo step and problems window stay.
    if (block.isEmpty())
        return;
    // The refusal is checked before any location change, so a refused paste leaves the shown
    // location as it was.
    const QString refusal = SchedulePaste::refusalForRows(s, location, row, static_cast<int>(block.size()));
    if (!refusal.isEmpty()) {
        m_ui.tell(refusal, Edition::applicationTitle(), Interaction::Icon::Exclamation);
        return;
    }
    if (location != m_return.currentLocation())
        m_location->chooseLocation(location);
    // The undo step records the schedule before the paste and is completed after it; it replaces
    // any earlier step, so only the last paste can be undone.
    SchedulePaste::Undo undo(m_return.fields(), s, location);
    const SchedulePaste::Outcome outcome = SchedulePaste::paste(
        m_engine, s, location, row, column, block, [this, s](int c) { return m_state.acceptsTyping(s, c); });
    undo.pasted(m_return.fields());
    m_undo = std::move(undo);
    m_return.MarkChanged();
    // Grid and totals are reloaded only when the pasted location is the one shown.
    if (location == m_return.currentLocation()) {
        grid(s)->reload();
        showTotals();
    }
    // The problems window stays up when cells could not be read or computed columns were skipped;
    // otherwise it closes, clearing what an earlier paste left.
    if (outcome.problems.empty() && outcome.computedColumnsSkipped.isEmpty())
        m_problems->hide();
    else
        m_problems->showOutcome(s, location, outcome);
}

void SchedulesScreen::undoPaste()
{
    // Undo takes back what the preparer sees: the paste into the shown
    // location.
    if (!m_undo || m_undo->location() != m_return.currentLocation())
        return;
    // After restoring, the undo step is dropped, so a second Undo does nothing until the next
    // paste.
    m_undo->restore(m_return.fields(), m_engine);
    grid(m_undo->schedule())->reload();
    showTotals();
    m_undo.reset();
    m_problems->hide();
    m_return.MarkChanged();
}

void SchedulesScreen::goToCell(Schedule s, int location, int row, int column)
{
    // Cells of other locations are ignored: the grid shows only the current location's rows.
    if (location != m_return.currentLocation())
        return;
    window()->activateWindow();
    SheetView* g = grid(s);
    g->setFocus(Qt::OtherFocusReason);
    g->setActiveCell(row, column);
    g->scrollTo(g->currentIndex());
    // The cell is scrolled into the grid first and the grid into the page second; the rectangle
    // below is read only after both.
    scrollIntoView(m_area, g);
    if (m_problems->isVisible()) {
        const QRect cell = g->visualRect(g->currentIndex());
        // The cell's rectangle is mapped to screen coordinates so the problems window can be moved
        // away from it.
        moveClearOf(m_problems, QRect(g->viewport()->mapToGlobal(cell.topLeft()), cell.size()));
    }
}

void SchedulesScreen::onCellChanged(Schedule s, int row, int column, const QString& text)
{
    // A typed change after a paste: Undo no longer puts the paste back.
    m_undo.reset();
    m_engine.onScheduleCellEdited(s, m_return.currentLocation(), row, column, text);
    // Only Schedules A and B have totals on this page.
    if (s == Schedule::A || s == Schedule::B)
        showTotals();
}

void SchedulesScreen::onGridFocusEntered(Schedule s)
{
    SheetView* g = grid(s);
    ScheduleGridCursor& cursor = m_state.cursor(s);
    // A cell shown by showCell() keeps the focus where it was sent.
    const bool sent = m_pendingCell && m_pendingCell->schedule == s;
    if (sent) {
        g->setActiveCell(m_pendingCell->row, m_pendingCell->column);
        m_pendingCell.reset();
    }
    const GridCell active = g->activeCell();
    // The cursor state takes the grid's active cell, then focusIn may move it; the grid follows
    // only if it moved.
    cursor.moveTo(active.row, active.column);
    if (!sent)
        cursor.focusIn();
    if (cursor.row() != active.row || cursor.column() != active.column)
        g->setActiveCell(cursor.row(), cursor.column());
    // Ordinary entry into Schedule A shows the top of the page; any other entry scrolls just
    // enough to show the grid.
    if (s == Schedule::A && !sent)
        scrollToTop();
    else
        scrollIntoView(m_area, g);
}

void SchedulesScreen::showCell(Schedule s, int location, int row, int column)
{
    // Another location is chosen by selecting it and pressing OK in the location window, as the
    // preparer would.
    if (location != m_return.currentLocation()) {
        m_location->select(location);
        m_location->pressOk();
    }
    SheetView* g = grid(s);
    g->setActiveCell(row, column);
    // The cell is recorded before the focus moves, so onGridFocusEntered keeps it.
    m_pendingCell = PendingCell{s, row, column};
    // A grid that already has focus gets no focus-in signal, so the handler is called directly.
    if (g->hasFocus())
        onGridFocusEntered(s);
    else
        g->setFocus(Qt::OtherFocusReason);
    scrollIntoView(m_area, g);
    // The model counts from zero, so cell (row, column) is index (row - 1, column - 1).
    g->scrollTo(g->model()->index(row - 1, column - 1));
}

void SchedulesScreen::onGridFocusLeft(Schedule s)
{
    SheetView* g = grid(s);
    const GridCell active = g->activeCell();
    // With no active cell there is nothing to hand the engine.
    if (!active.isValid())
        return;
    // Leaving a grid gives the engine the active cell's text, then only that row is refreshed,
    // along with the totals.
    m_engine.onScheduleGridLeft(s, m_return.currentLocation(), active.row, active.column,
                                g->cellText(active.row, active.column));
    g->sheetModel().refreshRow(active.row);
    showTotals();
}

void SchedulesScreen::onGridKey(Schedule s, int key)
{
    // F5 matters only in Schedule A.
    if (s == Schedule::A && key == Qt::Key_F5)
        toggleColumn6();
}

void SchedulesScreen::toggleColumn6()
{
    constexpr int Accumulated = 6;
    // The state flips first; the lock and background then follow it, so the grid and the state
    // always agree on column 6.
    m_state.pressF5();
    SheetView* a = grid(Schedule::A);
    a->setLocked(CellRange::column(Accumulated), !m_state.column6Unlocked());
    a->setBackground(CellRange::column(Accumulated), m_state.column6Background());
}

void SchedulesScreen::focusScheduleA()
{
    window()->raise();
    grid(Schedule::A)->setFocus(Qt::OtherFocusReason);
    scrollToTop();
}

void SchedulesScreen::scrollToTop()
{
    m_area->verticalScrollBar()->setValue(0);
    m_area->horizontalScrollBar()->setValue(0);
}

void SchedulesScreen::showSpecialInstructions()
{
    m_instructions->showInside(window());
}

void SchedulesScreen::showLocationWindow()
{
    m_location->showInFront();
}

void SchedulesScreen::onLocationOk(bool reloadGrids, const QString& caption)
{
    // When the location did not change, the grids keep their rows and cells, but the caption is
    // still sent and Schedule A still takes the focus.
    if (reloadGrids) {
        m_problems->hide();
        reload();
        for (SheetView* g : m_grids)
            g->setActiveCell(1, 1);
    }
    Q_EMIT locationChosen(caption);
    focusScheduleA();
}

void SchedulesScreen::onResetDone()
{
    // Undo and the problems window are dropped because both refer to a record that is gone.
    m_undo.reset();
    m_problems->hide();
    reload();
    for (SheetView* g : m_grids)
        g->setActiveCell(1, 1);
    // The location window is told of a new return here and of a read file in onFieldsReplaced;
    // only the reset also scrolls to the top.
    m_location->afterNewReturn();
    scrollToTop();
}

void SchedulesScreen::onFieldsReplaced()
{
    m_undo.reset();
    m_problems->hide();
    reload();
    for (SheetView* g : m_grids)
        g->setActiveCell(1, 1);
    m_location->afterFileRead();
}
