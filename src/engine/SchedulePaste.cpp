/*
 * Turns tab-separated clipboard text into a block of optional cell texts, then enters that block
 * into one location's schedule. While reading, the code asks the preparer how to read any column
 * whose numbers read two ways. paste first checks the block's height with refusalForRows and reads
 * each cell with SpreadsheetCell::read. It then hands the accepted cells to the engine in a single
 * onScheduleCellsEntered call and merges the engine's messages into one problem list ordered by
 * row and column. An Undo is built before a paste to snapshot the location's schedule cells, its
 * three totals and page 2; pasted() records page 2 as the paste left it, and restore writes the
 * snapshot back.
 */
#include "engine/SchedulePaste.h"

#include "engine/LocationSchedules.h"
#include "engine/ScheduleLayout.h"
#include "engine/SpreadsheetCell.h"
#include "model/DelimitedText.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "model/ReturnFields.h"

#include <QHash>

#include <algorithm>

namespace SchedulePaste {

namespace {

// Only a count of exactly 1 is singular; 0 and every other count read as "%1 rows", so 3 gives "3
// rows".
QString rowsText(int n)
{
    return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n);
}

int cellKey(int row, int column)
{
    // Packs a cell into one hash key, e.g. row 2, column 5 gives 37; keys stay distinct only while
    // columns lie in 0 to 15.
    return row * 16 + column;
}

using DelimitedTextNumbers::Notation;

// The preparer's reading of the question's column; nothing on Cancel.
std::optional<Notation> ask(Interaction& ui, const DelimitedTextNumbers::Question& question)
{
    // question.column is zero-based, so 0 is shown as "Column 1"; the Yes reading is the thousands
    // notation and the No reading is the decimal one.
    const QString text = QStringLiteral("Column %1 of the pasted cells holds numbers that read two ways: %2.\r\n\r\n"
                                        "Yes: they are %3.\r\nNo: they are %4.\r\n\r\nCancel pastes nothing.")
                             .arg(question.column + 1)
                             .arg(question.values.join(QStringLiteral(" and ")),
                                  readingOf(question, question.thousands), readingOf(question, question.decimals()));
    // Cancel is passed as the default answer, and any answer other than Yes or No, Cancel
    // included, yields nothing.
    switch (ui.ask({text, Edition::applicationTitle(), Interaction::Buttons::YesNoCancel, Interaction::Icon::Question,
                    Interaction::Answer::Cancel})) {
    case Interaction::Answer::Yes: return question.thousands;
    case Interaction::Answer::No: return question.decimals();
    default: return std::nullopt;
    }
}

} // namespace

QString readingOf(const DelimitedTextNumbers::Question& question, DelimitedTextNumbers::Notation notation)
{
    // Each value is rendered in the given notation and the results are joined with " and "; an
    // empty value list gives an empty string.
    QStringList shown;
    for (const QString& value : question.values)
        shown << DelimitedTextNumbers::shownAs(value, notation);
    return shown.join(QStringLiteral(" and "));
}

std::optional<CellBlock> fromClipboard(const QString& text, Interaction& ui)
{
    constexpr QChar Tab = QLatin1Char('\t');
    QList<QStringList> rows = DelimitedText::parse(text, Tab);
    // Columns whose notation the reading settled are rewritten in place at once; index c of
    // reading.columns is the zero-based column.
    const DelimitedTextNumbers::Reading reading = DelimitedTextNumbers::read(rows, Tab);
    for (qsizetype c = 0; c < reading.columns.size(); ++c)
        DelimitedTextNumbers::readAs(rows, static_cast<int>(c), reading.columns[c]);
    // Questions are asked in turn; one Cancel abandons the whole paste even after earlier answers
    // were applied, which is harmless because rows is a local copy.
    for (const DelimitedTextNumbers::Question& question : reading.questions) {
        const std::optional<Notation> answer = ask(ui, question);
        if (!answer)
            return std::nullopt;
        DelimitedTextNumbers::readAs(rows, question.column, *answer);
    }
    CellBlock block;
    // Every parsed cell becomes a present cell, even an empty one, so a clipboard paste clears
    // grid cells under its empty cells instead of leaving them as they are.
    for (const QStringList& line : rows) {
        QList<std::optional<QString>> cells;
        cells.reserve(line.size());
        for (const QString& cell : line)
            cells << cell;
        block << cells;
    }
    return block;
}

QString refusalForRows(Schedule s, int location, int firstRow, int rowCount)
{
    const int rows = shapeOf(s).rowsPerLocation;
    // Rows available from firstRow through the last row inclusive: with 20 rows and firstRow 15,
    // fit is 6. A firstRow past the last row gives 0 rather than a negative count.
    const int fit = std::max(0, rows - firstRow + 1);
    if (rowCount <= fit)
        return {};
    QString text = QStringLiteral("The pasted block has %1, but Schedule %2 has room for %3 from row %4 (its last "
                                  "row is %5). Nothing was pasted.\r\n\r\n")
                       .arg(rowsText(rowCount), scheduleLetter(s), rowsText(fit))
                       .arg(firstRow)
                       .arg(rows);
    QStringList ways;
    // A higher start row is offered only when the block fits the schedule at all: with 20 rows and
    // an 8-row block, "row 13 or above".
    if (rowCount <= rows)
        ways << QStringLiteral("paste it at row %1 or above").arg(rows - rowCount + 1);
    // Splitting into the next location is offered only while location is below LocationCount; the
    // message names that location as location + 1.
    if (location < LocationCount)
        ways << QStringLiteral("paste the first %1 here and the other %2 at row 1 of location %3")
                    .arg(rowsText(fit))
                    .arg(rowCount - fit)
                    .arg(location + 1);
    // With neither suggestion (block taller than a whole schedule and no later location), the
    // message only states how many rows one location holds.
    if (ways.isEmpty())
        return text + QStringLiteral("Split the block: at most %1 fit in one location.").arg(rowsText(rows));
    // The first suggestion starts a sentence after the fixed text, so its first letter is
    // capitalised; any second one follows ", or ".
    ways.front()[0] = ways.front()[0].toUpper();
    return text + ways.join(QStringLiteral(", or ")) + QLatin1Char('.');
}

Outcome paste(TaxEngine& engine, Schedule s, int location, int firstRow, int firstColumn, const CellBlock& block,
              const std::function<bool(int column)>& acceptsTyping)
{
    Outcome outcome;
    // A block too tall is refused before any cell is read, so nothing is entered and rows stays 0.
    outcome.refusal = refusalForRows(s, location, firstRow, static_cast<int>(block.size()));
    if (!outcome.refusal.isEmpty())
        return outcome;
    const int columns = shapeOf(s).columns;
    std::vector<TaxEngine::EnteredCell> cells;
    QHash<int, QString> pastedTexts;
    for (qsizetype r = 0; r < block.size(); ++r) {
        const int row = firstRow + static_cast<int>(r);
        const QList<std::optional<QString>>& line = block[r];
        // Block column c lands in firstColumn + c; a missing cell (nothing) is skipped and the
        // grid's cell keeps its text.
        for (qsizetype c = 0; c < line.size(); ++c) {
            if (!line[c])
                continue;
            const int column = firstColumn + static_cast<int>(c);
            const QString& pasted = *line[c];
            // Cells past the last column are never entered, and only non-blank ones are reported,
            // so trailing empty spreadsheet cells raise no problem.
            if (column > columns) {
                if (!pasted.trimmed().isEmpty())
                    outcome.problems.push_back(
                        {row, column, pasted, QStringLiteral("past the schedule's last column")});
                continue;
            }
            // Columns that refuse typing are skipped; computed ones among them are recorded once
            // each, however many rows cover them.
            if (!acceptsTyping(column)) {
                if (ScheduleLayout::isComputed(s, column) && !outcome.computedColumnsSkipped.contains(column))
                    outcome.computedColumnsSkipped << column;
                continue;
            }
            // A cell the reader refuses is still sent to the engine as empty text, clearing its
            // grid cell, and is reported with kept left false. The original pasted text is stored
            // by key so that engine messages can quote it.
            const SpreadsheetCell read = SpreadsheetCell::read(s, column, pasted);
            if (!read.text)
                outcome.problems.push_back({row, column, pasted, read.problem});
            pastedTexts.insert(cellKey(row, column), pasted);
            cells.push_back({row, column, read.text.value_or(QString())});
        }
    }
    // All cells go to the engine in one call. Each returned message becomes a problem quoting the
    // pasted text, with an empty quote for a cell not pasted. kept is true unless the message is
    // the engine's refusal text.
    for (const TaxEngine::CellMessage& message : engine.onScheduleCellsEntered(s, location, cells)) {
        const bool refused = message.text == TaxEngine::refusedText();
        outcome.problems.push_back({message.row, message.column,
                                    pastedTexts.value(cellKey(message.row, message.column)), message.text.simplified(),
                                    !refused});
    }
    // Problems are ordered by row, then column; the sort is stable, so for one cell the reader's
    // problem stays ahead of the engine's message pushed later.
    std::stable_sort(outcome.problems.begin(), outcome.problems.end(), [](const Problem& a, const Problem& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::sort(outcome.computedColumnsSkipped.begin(), outcome.computedColumnsSkipped.end());
    // rows is the block's height, including rows whose cells were all skipped.
    outcome.rows = static_cast<int>(block.size());
    return outcome;
}

// Snapshots every cell of this schedule for the location in row-major order from (1, 1), plus its
// three totals and page 2. m_pageTwoAfter equals the saved page 2 until pasted() replaces it.
Undo::Undo(const ReturnFields& fields, Schedule s, int location)
    : m_schedule(s), m_location(location), m_pageTwo(fields.grdComputationOfPPT),
      m_pageTwoAfter(fields.grdComputationOfPPT)
{
    const ConstLocationSchedules schedules(fields.schedules, location);
    const ScheduleShape shape = shapeOf(s);
    m_cells.reserve(static_cast<size_t>(shape.rowsPerLocation * shape.columns));
    for (int row = 1; row <= shape.rowsPerLocation; ++row) {
        for (int column = 1; column <= shape.columns; ++column)
            m_cells.push_back(schedules.cell(s, row, column).toString());
    }
    m_totalOriginal = schedules.totalOriginalCost().toString();
    m_totalRemaining = schedules.totalRemainingCost().toString();
    m_totalB = schedules.scheduleBTotal().toString();
}

void Undo::pasted(const ReturnFields& fields)
{
    // Must run right after the paste and before any other edit; otherwise restore compares against
    // the wrong page 2 and may overwrite or recompute wrongly.
    m_pageTwoAfter = fields.grdComputationOfPPT;
}

void Undo::restore(ReturnFields& fields, TaxEngine& engine) const
{
    const LocationSchedules schedules(fields.schedules, m_location);
    const ScheduleShape shape = shapeOf(m_schedule);
    // i walks m_cells in the same row-major order the constructor filled it, so the schedule's
    // shape must match the snapshot's.
    size_t i = 0;
    for (int row = 1; row <= shape.rowsPerLocation; ++row) {
        for (int column = 1; column <= shape.columns; ++column)
            schedules.setCell(m_schedule, row, column, m_cells[i++]);
    }
    schedules.setTotalOriginalCost(m_totalOriginal);
    schedules.setTotalRemainingCost(m_totalRemaining);
    schedules.setScheduleBTotal(m_totalB);
    // If page 2 is unchanged since the paste, the saved page 2 is put back whole. Otherwise later
    // page 2 edits are kept and only the lines this schedule feeds are recomputed.
    if (fields.grdComputationOfPPT == m_pageTwoAfter) {
        fields.grdComputationOfPPT = m_pageTwo;
        return;
    }
    TaxComputation& computation = engine.computation();
    if (m_schedule == Schedule::A) {
        computation.CarryScheduleATotals();
    } else if (m_schedule == Schedule::B) {
        computation.CarryScheduleBTotal();
        computation.RecomputeLineFive();
        computation.RecomputeColumnB(false);
        computation.RecomputeBalance();
    }
}

} // namespace SchedulePaste
