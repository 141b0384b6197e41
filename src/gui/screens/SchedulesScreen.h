#pragma once

#include "engine/SchedulePaste.h"
#include "gui/screens/SchedulesScreenState.h"
#include "model/GridSheet.h"
#include "model/ScheduleTables.h"

#include <QWidget>

#include <array>
#include <optional>

class ClientReturn;
class Interaction;
class PasteProblemsWindow;
class LocationWindow;
class QLabel;
class QPushButton;
class QScrollArea;
class SheetView;
class SpecialInstructionsWindow;
class TaxEngine;

// The schedules screen (frmSchedules): Schedules A, B, C, D-1 and D-2 of the
// shown location on one scrolling page, each grid a view of that location's
// rows of the record. Every accepted cell change goes to the tax engine, which
// stores it and recomputes; the grid and the footers then show the record
// again. The location window and the special instructions open from here.
class SchedulesScreen : public QWidget {
    Q_OBJECT

public:
    SchedulesScreen(ClientReturn& clientReturn, TaxEngine& engine, Interaction& ui, QWidget* parent = nullptr);
    ~SchedulesScreen() override;

    // Shows the shown location's tables and totals again.
    void reload();
    // Scrolls to the top with the focus in Schedule A.
    void focusScheduleA();
    void scrollToTop();

    SheetView* grid(Schedule s) const { return m_grids[static_cast<size_t>(s)]; }
    LocationWindow* locationWindow() const { return m_location; }

    // Enters a block of cells into the location's schedule from (row,
    // column) as the preparer's paste does: a block longer than the rows
    // left is refused with a message; cells that could not be read are
    // listed in the problems window. Another location than the shown one is
    // shown first. The paste is one step of undoPaste().
    void pasteBlock(Schedule s, int location, int row, int column, const CellBlock& block);
    // Edit > Undo after a paste: the schedule, its totals and page 2 as they
    // were before it. Nothing when the last change was not a paste or the
    // paste went into another location than the one shown.
    void undoPaste();
    PasteProblemsWindow* pasteProblems() const { return m_problems; }
    // Makes the cell of the shown location's schedule the active one.
    void goToCell(Schedule s, int location, int row, int column);

    // "Click Here for Special Instructions".
    void showSpecialInstructions();
    // "Click Here for Multiple Location Return.".
    void showLocationWindow();
    // Shows location `location` and puts the focus on the cell (row,
    // column) of schedule `s`, whatever cell the grid would take on focus.
    void showCell(Schedule s, int location, int row, int column);

Q_SIGNALS:
    // "OK" in the location window: the Schedules tab comes to the front with
    // this caption.
    void locationChosen(const QString& tabCaption);

private:
    QWidget* buildPanel();
    QWidget* buildScheduleGrid(Schedule s, int visibleRows);
    QWidget* buildScheduleAFooter();
    QWidget* buildScheduleBFooter();
    QWidget* besideRowNumbers(SheetView* footer);
    void fitFooterColumns();

    void onCellChanged(Schedule s, int row, int column, const QString& text);
    void onGridFocusEntered(Schedule s);
    void onGridFocusLeft(Schedule s);
    void onGridKey(Schedule s, int key);
    void toggleColumn6();
    void showTotals();
    void onLocationOk(bool reloadGrids, const QString& caption);
    void onResetDone();
    void onFieldsReplaced();

    ClientReturn& m_return;
    TaxEngine& m_engine;
    Interaction& m_ui;
    SchedulesScreenState m_state;
    std::optional<SchedulePaste::Undo> m_undo;
    PasteProblemsWindow* m_problems = nullptr;

    QScrollArea* m_area = nullptr;
    std::array<SheetView*, 5> m_grids{};
    SheetView* m_footerA = nullptr;
    SheetView* m_footerB = nullptr;
    // What the footers show of the record's totals: copies refreshed from the
    // shown location whenever it changes, never read back.
    GridSheet m_footerACells;
    GridSheet m_footerBCells;
    // The cell showCell() gives the grid when the focus arrives.
    struct PendingCell {
        Schedule schedule;
        int row;
        int column;
    };
    std::optional<PendingCell> m_pendingCell;
    LocationWindow* m_location = nullptr;
    SpecialInstructionsWindow* m_instructions = nullptr;
};
