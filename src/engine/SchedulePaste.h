#pragma once

#include "engine/TaxEngine.h"
#include "model/DelimitedTextNumbers.h"
#include "model/GridSheet.h"
#include "model/ScheduleTables.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Interaction;
class ReturnFields;

// A block of cells for a schedule grid, row by row from its first cell; a
// missing cell (nothing) leaves the grid's cell as it is.
using CellBlock = QList<QList<std::optional<QString>>>;

// A block copied from a spreadsheet or read from a file, entered into one
// location's schedule from a first cell: each cell read as the preparer means
// it and entered by the rules of a typed cell, the rows computed, the totals
// and page 2 carried once at the end.
namespace SchedulePaste {

// One cell that could not be entered as pasted (left empty), or that was
// entered with a message a typed entry would have shown (kept).
struct Problem {
    int row = 0;
    int column = 0;
    QString pasted;
    QString why;
    bool kept = false;
};

struct Outcome {
    // Not empty when nothing was entered: why, and where the block would fit.
    QString refusal;
    int rows = 0;
    std::vector<Problem> problems;
    // Columns the program computes that the block covered: their cells were
    // not used.
    QList<int> computedColumnsSkipped;
};

// The rows of tab-separated text as spreadsheets put them on the clipboard,
// their numbers read as a file's are: a column whose numbers read two ways
// ("1.500") with nothing in the block to settle which is asked about through
// `ui`. Nothing when the preparer cancels.
std::optional<CellBlock> fromClipboard(const QString& text, Interaction& ui);

// The question's numbers read in the notation: "1,500.00 and 12,000.00".
QString readingOf(const DelimitedTextNumbers::Question& question, DelimitedTextNumbers::Notation notation);

// Empty when rowCount rows fit from firstRow; otherwise the message that
// says how many fit and where the block would go.
QString refusalForRows(Schedule s, int location, int firstRow, int rowCount);

// Enters the block at (firstRow, firstColumn) of the location's schedule.
// `acceptsTyping` tells whether the preparer may type into a column now (a
// computed column's cells are skipped).
Outcome paste(TaxEngine& engine, Schedule s, int location, int firstRow, int firstColumn, const CellBlock& block,
              const std::function<bool(int column)>& acceptsTyping);

// What a paste changes, kept to put back as one step of Undo: the location's
// rows of the schedule, its totals and page 2.
class Undo {
public:
    Undo(const ReturnFields& fields, Schedule s, int location);
    // Called once the paste has run, so that Undo knows whether page 2 was
    // changed since.
    void pasted(const ReturnFields& fields);

    Schedule schedule() const { return m_schedule; }
    int location() const { return m_location; }

    // Puts the rows and totals back; page 2 as it was when nothing else has
    // changed it since the paste, else computed again from the schedules.
    void restore(ReturnFields& fields, TaxEngine& engine) const;

private:
    Schedule m_schedule;
    int m_location;
    std::vector<QString> m_cells;
    QString m_totalOriginal;
    QString m_totalRemaining;
    QString m_totalB;
    GridSheet m_pageTwo;
    GridSheet m_pageTwoAfter;
};

} // namespace SchedulePaste
