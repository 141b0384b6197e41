/*
 * Turns each edit of page 2 or of a schedule grid into a stored cell and the chain of
 * recomputations it sets off. A Schedule A edit recomputes the row's depreciation cells, the
 * location totals and the carry into the computation. A Schedule B edit recomputes its total when
 * needed and the page-2 lines after it. Schedules C, D-1 and D-2 only check their dates. Messages
 * go through m_ui, which onScheduleCellsEntered points at a collecting list for the length of a
 * batch, so that each message comes back with its cell instead of being shown.
 */
#include "engine/TaxEngine.h"

#include "engine/DateChecks.h"
#include "engine/LocationSchedules.h"
#include "engine/ScheduleARow.h"
#include "engine/ScheduleLayout.h"
#include "model/Edition.h"
#include "model/Interaction.h"
#include "model/Money.h"
#include "model/ReturnFields.h"

using namespace ScheduleAColumn;

namespace {

// Schedule B's amount column; only an edit there makes the location total and its carry be
// recomputed.
constexpr int ScheduleBAmount = 3;

// True when location, row and column all lie in the 1-based ranges of the schedule's shape; every
// entry point checks this before it touches a cell.
bool isInside(Schedule s, int location, int row, int column)
{
    const ScheduleShape shape = shapeOf(s);
    return location >= 1 && location <= LocationCount && row >= 1 && row <= shape.rowsPerLocation && column >= 1 &&
           column <= shape.columns;
}

// Above 0, reading the cell's leading number.
bool isPositive(QStringView text)
{
    // Text with no leading number reads as 0 and so is not positive.
    return Money::leadingScaled(text, 4, Money::Rounding::TowardZero).value_or(0) > 0;
}

} // namespace

namespace {

// Takes the messages told while cells are entered at once, each with the cell
// being entered; anything else goes to the user.
class MessageList : public Interaction {
public:
    // Questions, file choices, busy state and event processing pass straight to the wrapped user;
    // only tell is kept back.
    explicit MessageList(Interaction& user) : m_user(user) {}

    // Called before each cell is processed, so that a message told during it is filed under that
    // cell; for a recomputed Schedule A row it is set to the row's date column.
    void setCell(int row, int column)
    {
        m_row = row;
        m_column = column;
    }
    std::vector<TaxEngine::CellMessage> messages;

    Answer ask(const Question& question) override { return m_user.ask(question); }
    // Title and icon are dropped; only the text is kept, with the cell given by the last setCell.
    void tell(const QString& text, const QString&, Icon) override { messages.push_back({m_row, m_column, text}); }
    std::optional<QString> chooseOpenFile(const FileRequest& r) override { return m_user.chooseOpenFile(r); }
    std::optional<QString> chooseSaveFile(const FileRequest& r) override { return m_user.chooseSaveFile(r); }
    std::optional<QString> chooseFolder(const QString& c, const QString& f) override
    {
        return m_user.chooseFolder(c, f);
    }
    void setBusy(bool busy) override { m_user.setBusy(busy); }
    void processEvents() override { m_user.processEvents(); }

private:
    Interaction& m_user;
    int m_row = 0;
    int m_column = 0;
};

} // namespace

// The computation is built over the same fields the engine writes, and m_ui starts at the real
// user.
TaxEngine::TaxEngine(ReturnFields& fields, Interaction& ui) : m_fields(fields), m_ui(&ui), m_computation(fields) {}

QString TaxEngine::scheduleADateText(int month, int year)
{
    return QStringLiteral("The date %1-%2 is invalid or the date is in the future. \r\n\r\n"
                          "Please enter a valid date.\n")
        .arg(month)
        .arg(year);
}

QString TaxEngine::negativeDepreciationText()
{
    return QStringLiteral("Warning, the accumulated depreciation is negative.\r\n\r\n"
                          "Check your date and cost.\r\n\r\n\n");
}

// A row that does not qualify gives 0 and no message; a negative accumulation is still returned,
// only with a warning about place.
qint64 TaxEngine::rolledForwardCents(const ScheduleARow& row, Interaction& ui, const QString& place)
{
    if (!row.qualifies())
        return 0;
    const qint64 accumulated = row.accumulatedCents();
    if (accumulated < 0)
        ui.tellAbout(place, negativeDepreciationText(), Edition::applicationTitle());
    return accumulated;
}

// Example: cost 100000 cents and accumulated 25000 store "250.00" and "750.00"; a blank key field
// empties both cells whatever accumulated is.
void TaxEngine::storeDepreciation(GridSheet& sheet, int storedRow, const ScheduleARow& row, qint64 accumulated)
{
    const bool blank = row.keyFieldBlank();
    sheet.setCell(storedRow, Accumulated, blank ? QString() : Money::formatCents(accumulated));
    sheet.setCell(storedRow, Remaining, blank ? QString() : Money::formatCents(row.costCents() - accumulated));
}

// Goes through m_ui, so during a batch the message lands in the message list and not on screen.
void TaxEngine::tell(const QString& text)
{
    m_ui->tell(text, Edition::applicationTitle());
}

bool TaxEngine::onComputationCellEdited(int row, int column, const QString& typed)
{
    return m_computation.onCellEdited(row, column, typed);
}

// Dispatches by schedule; a value outside the enum falls through to false with nothing stored.
bool TaxEngine::onScheduleCellEdited(Schedule s, int location, int row, int column, const QString& typed)
{
    switch (s) {
    case Schedule::A: return onScheduleACellEdited(location, row, column, typed);
    case Schedule::B: return onScheduleBCellEdited(location, row, column, typed);
    case Schedule::C:
    case Schedule::D1:
    case Schedule::D2: return onScheduleCDCellEdited(s, location, row, column, typed);
    }
    return false;
}

bool TaxEngine::onScheduleACellEdited(int location, int row, int column, const QString& typed)
{
    // The remaining-cost column is computed and never typed, so an edit of it is refused like an
    // out-of-range cell.
    if (!isInside(Schedule::A, location, row, column) || column == Remaining)
        return false;
    // The column's format gives the text to store or refuses it; on refusal nothing is stored or
    // recomputed.
    const std::optional<QString> text = ScheduleLayout::format(Schedule::A, column).accept(typed);
    if (!text)
        return false;
    LocationSchedules(m_fields.schedules, location).setCell(Schedule::A, row, column, *text);
    // The arguments go as location, column, row; the recomputation reads the sheet, so it follows
    // the store.
    RecomputeScheduleARow(location, column, row);
    return true;
}

bool TaxEngine::onScheduleBCellEdited(int location, int row, int column, const QString& typed)
{
    if (!isInside(Schedule::B, location, row, column))
        return false;
    const std::optional<QString> text = ScheduleLayout::format(Schedule::B, column).accept(typed);
    if (!text)
        return false;
    LocationSchedules(m_fields.schedules, location).setCell(Schedule::B, row, column, *text);
    // Only an amount edit changes the total; edits of other columns still run the page-2
    // recomputations.
    carryScheduleB(location, column == ScheduleBAmount);
    return true;
}

void TaxEngine::carryScheduleB(int location, bool amountChanged)
{
    if (amountChanged) {
        recomputeScheduleBTotal(location);
        m_computation.CarryScheduleBTotal();
    }
    // These page-2 recomputations run on every Schedule B edit, amount or not.
    m_computation.RecomputeLineFive();
    m_computation.RecomputeColumnB(false);
    m_computation.RecomputeBalance();
}

bool TaxEngine::onScheduleCDCellEdited(Schedule s, int location, int row, int column, const QString& typed)
{
    // Schedules A and B are refused here because their own entry points carry out their
    // recomputations.
    if (s == Schedule::A || s == Schedule::B || !isInside(s, location, row, column))
        return false;
    const std::optional<QString> text = ScheduleLayout::format(s, column).accept(typed);
    if (!text)
        return false;
    LocationSchedules(m_fields.schedules, location).setCell(s, row, column, *text);
    // Only a date column is checked, and what is checked is the stored form that accept returned,
    // not the raw typed text.
    if (ScheduleLayout::isDateColumn(s, column))
        checkScheduleDate(*text);
    return true;
}

void TaxEngine::checkScheduleDate(const QString& text)
{
    // An empty date is accepted without a message, but the two-digit-year warning runs on every
    // call.
    if (!text.isEmpty() && !DateChecks::isCalendarDate(text))
        tell(DateChecks::invalidScheduleDateText(text));
    FullYearWarning(*m_ui, QStringView(text).mid(8, 2));
}

QString TaxEngine::refusedText()
{
    return QStringLiteral("The cell cannot hold this text.");
}

std::vector<TaxEngine::CellMessage> TaxEngine::onScheduleCellsEntered(Schedule s, int location,
                                                                      const std::vector<EnteredCell>& cells)
{
    // m_ui points at this local list until it is restored just before the return, so every tell
    // made by the recomputations below is collected.
    MessageList list(*m_ui);
    Interaction* const user = m_ui;
    m_ui = &list;
    const LocationSchedules schedules(m_fields.schedules, location);
    const int rows = LocationSchedules::rows(s);
    // Per row of Schedule A: bit c set when column c was entered.
    std::vector<int> enteredColumns(static_cast<size_t>(rows + 1), 0);
    // Set once any stored cell of Schedule B is an amount, so the total is recomputed once at the
    // end and not per cell.
    bool scheduleBAmount = false;
    for (const EnteredCell& cell : cells) {
        list.setCell(cell.row, cell.column);
        // The same refusals as the single-cell entry points: out of range, or Schedule A's
        // remaining column.
        const bool typable =
            isInside(s, location, cell.row, cell.column) && !(s == Schedule::A && cell.column == Remaining);
        const std::optional<QString> text =
            typable ? ScheduleLayout::format(s, cell.column).accept(cell.text) : std::nullopt;
        if (!text) {
            // A refused cell is left unchanged and reported; it neither marks its row nor causes
            // any recomputation.
            list.messages.push_back({cell.row, cell.column, refusedText()});
            continue;
        }
        schedules.setCell(s, cell.row, cell.column, *text);
        if (s == Schedule::A)
            enteredColumns[static_cast<size_t>(cell.row)] |= 1 << cell.column;
        scheduleBAmount = scheduleBAmount || (s == Schedule::B && cell.column == ScheduleBAmount);
        // Dates of C, D-1 and D-2 are checked cell by cell, as in a single edit.
        if (s != Schedule::A && s != Schedule::B && ScheduleLayout::isDateColumn(s, cell.column))
            checkScheduleDate(*text);
    }
    if (s == Schedule::A) {
        bool anyRow = false;
        // Each marked row is recomputed once, however many of its cells came in; the date check
        // and the typed-accumulated rule follow that row's bits.
        for (int row = 1; row <= rows; ++row) {
            const int entered = enteredColumns[static_cast<size_t>(row)];
            if (entered == 0)
                continue;
            anyRow = true;
            list.setCell(row, DateAcquired);
            recomputeRowCells(location, row, (entered >> DateAcquired & 1) != 0, (entered >> Accumulated & 1) != 0);
        }
        // Totals and the carry run once for the whole batch, and only when some Schedule A cell
        // was stored.
        if (anyRow) {
            recomputeScheduleATotals(location);
            m_computation.CarryScheduleATotals();
        }
    } else if (s == Schedule::B && !cells.empty()) {
        carryScheduleB(location, scheduleBAmount);
    }
    m_ui = user;
    return std::move(list.messages);
}

void TaxEngine::onScheduleGridLeft(Schedule s, int location, int row, int column, const QString& cellText)
{
    if (!isInside(s, location, row, column))
        return;
    // An open edit counts only when its text differs from what is stored, so leaving an unchanged
    // cell recomputes nothing.
    if (LocationSchedules(m_fields.schedules, location).cell(s, row, column) != cellText)
        onScheduleCellEdited(s, location, row, column, cellText);
}

void TaxEngine::RecomputeScheduleARow(int location, int column, int row)
{
    // The date is checked only when the date column was the one edited, and a typed accumulated
    // value is kept only when that column was.
    const bool remainingChanged = recomputeRowCells(location, row, column == DateAcquired, column == Accumulated);
    // The remaining total is summed again only when the row's computed cells were written; the
    // original-cost total always is.
    storeScheduleATotals(m_fields.schedules, m_computation, location, remainingChanged);
    m_computation.CarryScheduleATotals();
}

bool TaxEngine::recomputeRowCells(int location, int row, bool dateChanged, bool accumulatedTyped)
{
    const LocationSchedules schedules(m_fields.schedules, location);
    GridSheet& sheet = m_fields.schedules.sheet(Schedule::A);
    // The location's row number maps to its row in the single Schedule A sheet that holds every
    // location.
    const int stored = schedules.storedRow(Schedule::A, row);
    const ScheduleARow values = ScheduleARow::read(sheet, stored);

    if (dateChanged) {
        if (values.dateInvalid())
            tell(scheduleADateText(values.month(), values.year()));
        FullYearWarning(*m_ui, sheet.cell(stored, DateAcquired).mid(5, 2));
    }

    // Read before anything is written, so it reflects what the row showed before this edit.
    const bool hadComputedValues =
        isPositive(sheet.cell(stored, Accumulated)) || isPositive(sheet.cell(stored, Remaining));
    if (values.qualifies()) {
        // This runs even when a typed value then replaces its result, so a negative computed
        // accumulation is still told.
        qint64 accumulated = rolledForwardCents(values, *m_ui);
        // A typed accumulated depreciation stands.
        if (accumulatedTyped)
            accumulated = Money::cents(sheet.cell(stored, Accumulated));
        storeDepreciation(sheet, stored, values, accumulated);
        return true;
    }
    if (hadComputedValues) {
        // A row that no longer has what the depreciation needs shows no
        // depreciation, whatever it showed before.
        sheet.setCell(stored, Accumulated, QString());
        sheet.setCell(stored, Remaining, QString());
        return true;
    }
    // A row that neither qualifies nor showed a positive value is left as it is, and false leaves
    // the remaining total alone.
    return false;
}

void TaxEngine::recomputeRowsWithRemainingCost(int location)
{
    const LocationSchedules schedules(m_fields.schedules, location);
    bool recomputed = false;
    // Only rows whose remaining cost reads above 0.01 are recomputed; the others keep their cells.
    for (int row = 1; row <= LocationSchedules::rows(Schedule::A); ++row) {
        if (showsRemainingCost(schedules.cell(Schedule::A, row, Remaining)))
            recomputed |= recomputeRowCells(location, row, false, false);
    }
    // Each row's recomputation ends with the same totals and the same carry;
    // once, after the last row, is enough.
    if (recomputed) {
        recomputeScheduleATotals(location);
        m_computation.CarryScheduleATotals();
    }
}

bool TaxEngine::showsRemainingCost(QStringView remaining)
{
    // Scaled to four decimals and truncated: "0.0101" reads 101 and is taken, while "0.01" reads
    // 100 and is not.
    return Money::leadingScaled(remaining, 4, Money::Rounding::TowardZero).value_or(0) > 100;
}

bool TaxEngine::KeyFieldBlank(int location, int column, int row) const
{
    // The column does not change the rule, which is the same for both computed columns.
    Q_UNUSED(column);
    const int stored = ScheduleTables::storedRow(Schedule::A, location, row);
    return ScheduleARow::read(m_fields.schedules.sheet(Schedule::A), stored).keyFieldBlank();
}

void TaxEngine::recomputeScheduleATotals(int location)
{
    // The remaining total is included, through storeScheduleATotals' default.
    storeScheduleATotals(m_fields.schedules, m_computation, location);
}

void TaxEngine::storeScheduleATotals(ScheduleTables& tables, TaxComputation& computation, int location,
                                     bool remainingToo)
{
    const LocationSchedules schedules(tables, location);
    // The sums come from the computation's parsed row values, not from the cell text, over every
    // row of the location.
    qint64 original = 0;
    qint64 remaining = 0;
    for (int row = 1; row <= LocationSchedules::rows(Schedule::A); ++row) {
        const int stored = schedules.storedRow(Schedule::A, row);
        const ScheduleAValues::Row& values = computation.scheduleARow(stored);
        original += values.originalCents;
        // Without remainingToo the stored remaining total is left as it was, not set to 0.
        if (remainingToo)
            remaining += values.remainingCents;
    }
    schedules.setTotalOriginalCost(Money::formatCents(original));
    if (remainingToo)
        schedules.setTotalRemainingCost(Money::formatCents(remaining));
}

void TaxEngine::recomputeScheduleBTotal(int location)
{
    const LocationSchedules schedules(m_fields.schedules, location);
    qint64 cents = 0;
    for (int row = 1; row <= LocationSchedules::rows(Schedule::B); ++row)
        cents += Money::cents(schedules.cell(Schedule::B, row, ScheduleBAmount));
    // Integer division drops the cents toward zero: 30150 cents gives 301, stored as 30100 cents,
    // that is "301.00"; -150 cents gives -1.
    const qint64 wholeDollars = cents / 100;
    schedules.setScheduleBTotal(Money::formatCents(wholeDollars * 100));
}
