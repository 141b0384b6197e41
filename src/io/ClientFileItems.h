/*
 * Declares the client file's item order as a constexpr table of 33 ItemRows. Each row is a run of
 * items of one encoding: the version tag, a list of fields, a list of stored values, or a range of
 * sheet cells. countItems sums the rows at compile time, and static_asserts pin the total and
 * check that every field row's encoding matches its fields' kind. forEachItem walks a table and
 * numbers each item from 1, filling an ItemPlace that itemSheet, valueText and valueNumber turn
 * into a place in ReturnFields. Item N therefore means the same cell or field to every walker of
 * the same table.
 */
#pragma once

// The item order of the client file, declared once: the writer, the reader of
// this year's files and the prior-year import all walk this table.

#include "model/ComputationGrid.h"
#include "model/FieldTable.h"
#include "model/ReturnFields.h"
#include "model/ScheduleTables.h"

#include <QString>
#include <array>
#include <span>
#include <utility>

class GridSheet;
class ReturnFields;

// How an item is written: a quoted text, a decimal integer (check values),
// #TRUE#/#FALSE# (option values) or a decimal number.
enum class ItemEncoding { Text, Integer, Boolean, Number };

// Stored values that are not fields of the field table.
enum class ItemValue {
    // The order of these members does not set the file order; the arrays in ClientFileRows do.
    ClockTime,
    Billings,
    ElapsedDays,
    PreparerLetter,
    PreparerLeftMargin,
    PreparerRightMargin,
    PreparerTopMargin,
    PreparerBottomMargin,
    BillingLetter,
    BillingLeftMargin,
    BillingRightMargin,
    BillingTopMargin,
    BillingBottomMargin,
};

// The sheets whose cells are items.
enum class ItemSheet {
    Computation,
    EstimatedCost,
    // ScheduleA to ScheduleD2 are mapped to Schedule values by switch in ClientFileItems.cpp, not
    // by their order here.
    ScheduleA,
    ScheduleB,
    ScheduleC,
    ScheduleD1,
    ScheduleD2,
    ScheduleATotals,
    ScheduleBTotals,
    LocationAddresses,
};

// Cells of a sheet written column by column, each column from the first row
// to the last in steps of rowStep.
struct SheetRange {
    // Bounds are inclusive. rowStep must be positive, since count() divides by it and forEachItem
    // adds it.
    ItemSheet sheet;
    int firstRow;
    int lastRow;
    int rowStep;
    int firstColumn;
    int lastColumn;

    // For rows 1 to 9 in steps of 4 over columns 1 to 2, this gives (8 / 4 + 1) * 2 = 6. When
    // lastRow is off the step, as in rows 1 to 10 in steps of 4, the division truncates to 3 rows
    // (1, 5 and 9), the same rows forEachItem visits.
    constexpr int count() const { return ((lastRow - firstRow) / rowStep + 1) * (lastColumn - firstColumn + 1); }
};

enum class ItemRowKind { VersionTag, Fields, Values, Sheet };

// One row of the item order: a run of items of one encoding.
struct ItemRow {
    // Selects which of the members below the row uses. The others are left empty by the builders
    // in ClientFileRows.
    ItemRowKind kind;
    ItemEncoding encoding;
    std::span<const Field> fields;
    std::span<const ItemValue> values;
    SheetRange range;

    // The number of items the row adds to the file, and the number of times forEachItem calls
    // visit for it.
    constexpr int count() const
    {
        switch (kind) {
        case ItemRowKind::VersionTag: return 1;
        case ItemRowKind::Fields: return static_cast<int>(fields.size());
        case ItemRowKind::Values: return static_cast<int>(values.size());
        case ItemRowKind::Sheet: return range.count();
        }
        return 0;
    }
};

namespace ClientFileRows {

// Each array is one run of one encoding, in file order. A single field gets its own array when its
// encoding differs from its neighbours' in the order.
inline constexpr Field Page1AddressChange[] = {Field::Page1_chkAddressChange};
inline constexpr Field Page1Texts[] = {Field::Page1_mskFedEmployerIDNo,
                                       Field::Page1_mskSSN,
                                       Field::Page1_txtName,
                                       Field::Page1_txtPrincipalDCBusinessAddress,
                                       Field::Page1_txtBusinessAddress2,
                                       Field::Page1_txtBusinessCity,
                                       Field::Page1_txtBusinessState,
                                       Field::Page1_txtZipCode2,
                                       Field::Page1_txtZipCode2plus4,
                                       Field::Page1_txtMailingAddress,
                                       Field::Page1_txtMailingAddress2,
                                       Field::Page1_txtCity,
                                       Field::Page1_txtState,
                                       Field::Page1_txtZipCode1,
                                       Field::Page1_txtZipCode1plus4,
                                       Field::Page1_txtKindofBusiness,
                                       Field::Page1_txtNoDCLocation,
                                       Field::Page1_txtNoOfRooms};
inline constexpr Field Page1Checks[] = {
    Field::Page1_chkQHTC,    Field::Page1_chkUnder50000, Field::Page1_chkBox1,          Field::Page1_chkBox2,
    Field::Page1_chkBox2Yes, Field::Page1_chkBox2No,     Field::Page1_chkAmendedReturn, Field::Page1_chkFinalReturn};
// A Text item set between the Integer checks and the Boolean id kinds, so it needs its own row.
inline constexpr Field Page1TaxpayerId[] = {Field::Page1_TaxpayerIDNo};
inline constexpr Field Page1IdKind[] = {Field::Page1_chkFEIN, Field::Page1_chkSSN};
inline constexpr Field Page2Name[] = {Field::Page2_txtTaxPayerName};
inline constexpr Field Page2Texts[] = {Field::Page2_txtTitle,        Field::Page2_mskOwnerDate,
                                       Field::Page2_mskDayTimePhone, Field::Page2_txtFirmName,
                                       Field::Page2_txtAddress,      Field::Page2_mskPreparerDate,
                                       Field::Page2_txtPreparerPTIN, Field::Page2_mskPreparerSSN,
                                       Field::Page2_mskPreparerFEIN, Field::Page2_mskDayTimePhonePreparer};
inline constexpr Field Page2OutsideUs[] = {Field::Page2_rdoOutSideUSYes, Field::Page2_rdoOutSideUSNo};
inline constexpr Field ExtensionTexts[] = {Field::Extension_mskFedEmployerIDNo,
                                           Field::Extension_mskSSN,
                                           Field::Extension_txtName,
                                           Field::Extension_txtPrincipalDCBusinessAddress,
                                           Field::Extension_txtBusinessAddress2,
                                           Field::Extension_txtBusinessCity,
                                           Field::Extension_txtBusinessState,
                                           Field::Extension_txtZipCode2,
                                           Field::Extension_txtZipCode2plus4};
inline constexpr Field ExtensionAddressChange[] = {Field::Extension_chkAddressChange};
inline constexpr Field ExtensionReturnChecks[] = {Field::Extension_chkFP31, Field::Extension_chkFP32,
                                                  Field::Extension_chkFP33, Field::Extension_chkFP34};
inline constexpr Field ExtensionSigner[] = {Field::Extension_txtPrintName, Field::Extension_mskOwnerDate,
                                            Field::Extension_mskDayTimePhone, Field::Extension_txtFirmName,
                                            Field::Extension_txtAddress};
inline constexpr Field ExtensionPowerOfAttorney[] = {Field::Extension_chkPowerOfAttorney};
inline constexpr Field ExtensionPreparer[] = {
    Field::Extension_mskPreparerDate, Field::Extension_mskPreparerFEIN,         Field::Extension_txtPreparerPTIN,
    Field::Extension_mskPreparerSSN,  Field::Extension_mskDayTimePhonePreparer, Field::Extension_TaxpayerIDNo};
inline constexpr Field ExtensionIdKind[] = {Field::Extension_chkFEIN, Field::Extension_chkSSN};
inline constexpr Field Notes[] = {Field::NoteGeneral_mskDateReturnCompleted, Field::NoteGeneral_mskDateReturnFiled,
                                  Field::NoteGeneral_mskDateOfExtensionRequest, Field::NoteGeneral_txtGeneralNotes};
inline constexpr ItemValue ClockTexts[] = {ItemValue::ClockTime, ItemValue::Billings};
inline constexpr ItemValue Elapsed[] = {ItemValue::ElapsedDays};
inline constexpr ItemValue PreparerLetter[] = {ItemValue::PreparerLetter};
inline constexpr ItemValue PreparerMargins[] = {ItemValue::PreparerLeftMargin, ItemValue::PreparerRightMargin,
                                                ItemValue::PreparerTopMargin, ItemValue::PreparerBottomMargin};
inline constexpr ItemValue BillingLetter[] = {ItemValue::BillingLetter};
inline constexpr ItemValue BillingMargins[] = {ItemValue::BillingLeftMargin, ItemValue::BillingRightMargin,
                                               ItemValue::BillingTopMargin, ItemValue::BillingBottomMargin};

// The version tag row holds one Text item.
constexpr ItemRow tag()
{
    return {ItemRowKind::VersionTag, ItemEncoding::Text, {}, {}, {}};
}

constexpr ItemRow fields(ItemEncoding encoding, std::span<const Field> list)
{
    return {ItemRowKind::Fields, encoding, list, {}, {}};
}

constexpr ItemRow values(ItemEncoding encoding, std::span<const ItemValue> list)
{
    return {ItemRowKind::Values, encoding, {}, list, {}};
}

// Sheet cells are always written as Text.
constexpr ItemRow cells(SheetRange range)
{
    return {ItemRowKind::Sheet, ItemEncoding::Text, {}, {}, range};
}

// Page 2's lines 1 to 17, columns A and B.
constexpr ItemRow computationCells()
{
    // Column A from Line1 to Line17, then column B over the same rows.
    return cells({ItemSheet::Computation, ComputationRow::Line1, ComputationRow::Line17, 1, ComputationColumn::A,
                  ComputationColumn::B});
}

// The extension worksheet's amounts of lines 1 and 3.
constexpr ItemRow estimatedCostCells()
{
    using namespace EstimatedCostCells;
    // The step equals the distance between the two lines, so with Line3Row below Line1Row the walk
    // visits exactly Line1Row and Line3Row and skips the lines between them.
    return cells({ItemSheet::EstimatedCost, Line1Row, Line3Row, Line3Row - Line1Row, AmountColumn, AmountColumn});
}

constexpr ItemRow schedule(ItemSheet sheet, Schedule s)
{
    // Rows run across all locations, rowsPerLocation times LocationCount, over every column of the
    // schedule.
    return cells({sheet, 1, shapeOf(s).rowsPerLocation * LocationCount, 1, 1, shapeOf(s).columns});
}

} // namespace ClientFileRows

// The 33 rows of the item order.
inline constexpr std::array<ItemRow, 33> ClientFileItems = {
    ClientFileRows::tag(),
    ClientFileRows::fields(ItemEncoding::Integer, ClientFileRows::Page1AddressChange),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::Page1Texts),
    ClientFileRows::fields(ItemEncoding::Integer, ClientFileRows::Page1Checks),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::Page1TaxpayerId),
    ClientFileRows::fields(ItemEncoding::Boolean, ClientFileRows::Page1IdKind),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::Page2Name),
    ClientFileRows::computationCells(),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::Page2Texts),
    ClientFileRows::fields(ItemEncoding::Boolean, ClientFileRows::Page2OutsideUs),
    ClientFileRows::schedule(ItemSheet::ScheduleA, Schedule::A),
    ClientFileRows::cells({ItemSheet::ScheduleATotals, 1, LocationCount, 1, 1, 2}),
    ClientFileRows::schedule(ItemSheet::ScheduleB, Schedule::B),
    ClientFileRows::cells({ItemSheet::ScheduleBTotals, 1, LocationCount, 1, 1, 1}),
    ClientFileRows::schedule(ItemSheet::ScheduleC, Schedule::C),
    ClientFileRows::schedule(ItemSheet::ScheduleD1, Schedule::D1),
    ClientFileRows::schedule(ItemSheet::ScheduleD2, Schedule::D2),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::ExtensionTexts),
    ClientFileRows::fields(ItemEncoding::Integer, ClientFileRows::ExtensionAddressChange),
    ClientFileRows::estimatedCostCells(),
    ClientFileRows::fields(ItemEncoding::Integer, ClientFileRows::ExtensionReturnChecks),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::ExtensionSigner),
    ClientFileRows::fields(ItemEncoding::Integer, ClientFileRows::ExtensionPowerOfAttorney),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::ExtensionPreparer),
    ClientFileRows::fields(ItemEncoding::Boolean, ClientFileRows::ExtensionIdKind),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::Notes),
    ClientFileRows::values(ItemEncoding::Text, ClientFileRows::ClockTexts),
    ClientFileRows::values(ItemEncoding::Number, ClientFileRows::Elapsed),
    ClientFileRows::values(ItemEncoding::Text, ClientFileRows::PreparerLetter),
    ClientFileRows::values(ItemEncoding::Number, ClientFileRows::PreparerMargins),
    ClientFileRows::values(ItemEncoding::Text, ClientFileRows::BillingLetter),
    ClientFileRows::values(ItemEncoding::Number, ClientFileRows::BillingMargins),
    ClientFileRows::cells({ItemSheet::LocationAddresses, 1, LocationCount, 1, 1, 2}),
};

// constexpr so that it can run inside the static_assert below. It can also count any other table
// of rows.
constexpr int countItems(std::span<const ItemRow> rows = ClientFileItems)
{
    int total = 0;
    for (const ItemRow& row : rows)
        total += row.count();
    return total;
}

inline constexpr int ClientFileItemCount = countItems();
// Adding, removing or resizing a row changes the total and stops the build until this number is
// updated. ItemIssue's default itemCount takes its value from this total.
static_assert(ClientFileItemCount == 20177);

// Check fields are written as integers, Option fields as #TRUE#/#FALSE#, and Text and Masked
// fields as quoted text.
constexpr ItemEncoding encodingOf(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Check: return ItemEncoding::Integer;
    case FieldKind::Option: return ItemEncoding::Boolean;
    case FieldKind::Text:
    case FieldKind::Masked: return ItemEncoding::Text;
    }
    return ItemEncoding::Text;
}

// Every field row is written in the encoding of its fields' kind.
constexpr bool fieldEncodingsAgree()
{
    for (const ItemRow& row : ClientFileItems) {
        // Rows that are not field rows have an empty fields span, so they pass unchecked.
        for (Field f : row.fields) {
            if (encodingOf(fieldDef(f).kind) != row.encoding)
                return false;
        }
    }
    return true;
}
static_assert(fieldEncodingsAgree());

// Where one item lives in the return.
struct ItemPlace {
    // Counts every item from the start of the walk, the version tag included.
    int item = 0;     // 1 to ClientFileItemCount
    int tableRow = 0; // 1 to 33
    ItemRowKind kind = ItemRowKind::VersionTag;
    ItemEncoding encoding = ItemEncoding::Text;
    // Only the members that match kind are current. The others keep what an earlier row left,
    // since forEachItem never clears them.
    Field field{};
    ItemValue value{};
    ItemSheet sheet{};
    // For sheet items, the row and column of the cell. Schedule rows count across all locations.
    int row = 0;
    int column = 0;
};

// Calls visit(const ItemPlace&) for every item of `rows` in file order; visit
// returns false to stop. Returns false when stopped.
template <typename Visit> bool forEachItem(std::span<const ItemRow> rows, Visit&& visit)
{
    // A single ItemPlace is reused and changed for every item. visit gets a const reference to it
    // and must copy it to keep it past the call.
    ItemPlace place;
    for (const ItemRow& row : rows) {
        ++place.tableRow;
        place.kind = row.kind;
        place.encoding = row.encoding;
        switch (row.kind) {
        case ItemRowKind::VersionTag:
            ++place.item;
            if (!visit(std::as_const(place)))
                return false;
            break;
        case ItemRowKind::Fields:
            for (Field f : row.fields) {
                ++place.item;
                place.field = f;
                if (!visit(std::as_const(place)))
                    return false;
            }
            break;
        case ItemRowKind::Values:
            for (ItemValue v : row.values) {
                ++place.item;
                place.value = v;
                if (!visit(std::as_const(place)))
                    return false;
            }
            break;
        case ItemRowKind::Sheet:
            place.sheet = row.range.sheet;
            // Columns are the outer loop and rows the inner one, so rows 1 to 2 over columns 1 to
            // 2 give (1,1), (2,1), (1,2), (2,2).
            for (int c = row.range.firstColumn; c <= row.range.lastColumn; ++c) {
                place.column = c;
                for (int r = row.range.firstRow; r <= row.range.lastRow; r += row.range.rowStep) {
                    ++place.item;
                    place.row = r;
                    if (!visit(std::as_const(place)))
                        return false;
                }
            }
            break;
        }
    }
    // The walk reached the end without visit stopping it.
    return true;
}

// forEachItem over the item order of this year's files.
template <typename Visit> bool forEachItem(Visit&& visit)
{
    return forEachItem(ClientFileItems, std::forward<Visit>(visit));
}

GridSheet& itemSheet(ReturnFields& fields, ItemSheet sheet);
const GridSheet& itemSheet(const ReturnFields& fields, ItemSheet sheet);

// Text values (clock texts and letters) and number values (elapsed days and
// margins) outside the field table.
const QString& valueText(const ReturnFields& fields, ItemValue value);
void setValueText(ReturnFields& fields, ItemValue value, const QString& text);
double valueNumber(const ReturnFields& fields, ItemValue value);
void setValueNumber(ReturnFields& fields, ItemValue value, double number);
// Margins are single precision; elapsed days double.
bool isSinglePrecision(ItemValue value);

// Names the item for a message: "frmPage1.chkBox1", "grdScheduleA of
// location 3, row 5, column 2".
QString describeItem(const ItemPlace& place);
// What the item must hold: "a check value (0, 1 or 2)".
QString expectedContent(const ItemPlace& place);

// Where a file is damaged, or which item could not be written.
struct ItemIssue {
    int item = 0;
    QString where;
    QString problem;
    // Defaults to this year's total. It can be set to another count when the file follows another
    // table of rows.
    int itemCount = ClientFileItemCount; // of the file's layout

    // "Item 35 of 20177 (frmPage1.chkBox1): expected ..., found "7"."
    QString text() const;
};
