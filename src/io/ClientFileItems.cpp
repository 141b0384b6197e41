/*
 * Maps places in the client file's item order onto the ReturnFields they read and write, and names
 * items for messages. itemSheet, valueText and valueNumber have a const version that does the
 * lookup, and the setters and the non-const itemSheet reuse it through const_cast so that each
 * mapping is written once. describeItem and expectedContent supply the parts of an ItemIssue's
 * text.
 */
#include "io/ClientFileItems.h"

#include "model/ReturnFields.h"

#include <utility>

namespace {

// In this file it is reached only for the five schedule sheets, so the default stands for
// ScheduleA.
Schedule scheduleOf(ItemSheet sheet)
{
    switch (sheet) {
    case ItemSheet::ScheduleB: return Schedule::B;
    case ItemSheet::ScheduleC: return Schedule::C;
    case ItemSheet::ScheduleD1: return Schedule::D1;
    case ItemSheet::ScheduleD2: return Schedule::D2;
    default: return Schedule::A;
    }
}

QLatin1StringView scheduleGridName(ItemSheet sheet)
{
    switch (sheet) {
    case ItemSheet::ScheduleB: return QLatin1StringView("grdScheduleB");
    case ItemSheet::ScheduleC: return QLatin1StringView("grdScheduleC");
    case ItemSheet::ScheduleD1: return QLatin1StringView("grdScheduleD1");
    case ItemSheet::ScheduleD2: return QLatin1StringView("grdScheduleD2");
    default: return QLatin1StringView("grdScheduleA");
    }
}

// Returns the name the item is known by in messages. A value not handled by the switch gives an
// empty view.
QLatin1StringView valueName(ItemValue value)
{
    switch (value) {
    case ItemValue::ClockTime: return QLatin1StringView("lblClockTime");
    case ItemValue::Billings: return QLatin1StringView("lblBillings");
    case ItemValue::ElapsedDays: return QLatin1StringView("ElapsedDays");
    case ItemValue::PreparerLetter: return QLatin1StringView("PreparerLetter");
    case ItemValue::PreparerLeftMargin: return QLatin1StringView("PreparerLeftMargin");
    case ItemValue::PreparerRightMargin: return QLatin1StringView("PreparerRightMargin");
    case ItemValue::PreparerTopMargin: return QLatin1StringView("PreparerTopMargin");
    case ItemValue::PreparerBottomMargin: return QLatin1StringView("PreparerBottomMargin");
    case ItemValue::BillingLetter: return QLatin1StringView("BillingLetter");
    case ItemValue::BillingLeftMargin: return QLatin1StringView("BillingLeftMargin");
    case ItemValue::BillingRightMargin: return QLatin1StringView("BillingRightMargin");
    case ItemValue::BillingTopMargin: return QLatin1StringView("BillingTopMargin");
    case ItemValue::BillingBottomMargin: return QLatin1StringView("BillingBottomMargin");
    }
    return {};
}

// Returns a pointer into fields for the eight margin values, and nullptr for any other value.
float* margin(ReturnFields& fields, ItemValue value)
{
    switch (value) {
    case ItemValue::PreparerLeftMargin: return &fields.preparerLetter.leftMargin;
    case ItemValue::PreparerRightMargin: return &fields.preparerLetter.rightMargin;
    case ItemValue::PreparerTopMargin: return &fields.preparerLetter.topMargin;
    case ItemValue::PreparerBottomMargin: return &fields.preparerLetter.bottomMargin;
    case ItemValue::BillingLeftMargin: return &fields.billingLetter.leftMargin;
    case ItemValue::BillingRightMargin: return &fields.billingLetter.rightMargin;
    case ItemValue::BillingTopMargin: return &fields.billingLetter.topMargin;
    case ItemValue::BillingBottomMargin: return &fields.billingLetter.bottomMargin;
    default: return nullptr;
    }
}

QString cellName(const ItemPlace& place)
{
    return QStringLiteral("row %1, column %2").arg(place.row).arg(place.column);
}

// Schedule rows are numbered across all locations, so the row is split into a location and a row
// within it: with 10 rows per location, row 23 is location 3, row 3.
QString describeSheetItem(const ItemPlace& place)
{
    switch (place.sheet) {
    case ItemSheet::Computation: return QStringLiteral("frmPage2.grdComputationOfPPT ") + cellName(place);
    case ItemSheet::EstimatedCost: return QStringLiteral("frmExtension.grdEstimatedCost ") + cellName(place);
    case ItemSheet::ScheduleATotals:
        // Column TotalOriginalCost is the original cost; every other column is named as the
        // remaining cost.
        return (place.column == TotalOriginalCost ? QStringLiteral("Schedule A total original cost of location %1")
                                                  : QStringLiteral("Schedule A total remaining cost of location %1"))
            .arg(place.row);
    case ItemSheet::ScheduleBTotals: return QStringLiteral("Schedule B total of location %1").arg(place.row);
    case ItemSheet::LocationAddresses:
        return QStringLiteral("txtLocationAddress%1 of location %2").arg(place.column).arg(place.row);
    default: break;
    }
    const int rows = shapeOf(scheduleOf(place.sheet)).rowsPerLocation;
    return QStringLiteral("%1 of location %2, row %3, column %4")
        .arg(scheduleGridName(place.sheet))
        .arg((place.row - 1) / rows + 1)
        .arg((place.row - 1) % rows + 1)
        .arg(place.column);
}

} // namespace

GridSheet& itemSheet(ReturnFields& fields, ItemSheet sheet)
{
    // The const overload does the lookup. Casting its result back is allowed because fields itself
    // is not const here.
    return const_cast<GridSheet&>(itemSheet(std::as_const(fields), sheet));
}

const GridSheet& itemSheet(const ReturnFields& fields, ItemSheet sheet)
{
    switch (sheet) {
    case ItemSheet::Computation: return fields.grdComputationOfPPT;
    case ItemSheet::EstimatedCost: return fields.grdEstimatedCost;
    case ItemSheet::ScheduleATotals: return fields.schedules.scheduleATotals;
    case ItemSheet::ScheduleBTotals: return fields.schedules.scheduleBTotals;
    case ItemSheet::LocationAddresses: return fields.schedules.locationAddresses;
    default: return fields.schedules.sheet(scheduleOf(sheet));
    }
}

const QString& valueText(const ReturnFields& fields, ItemValue value)
{
    switch (value) {
    case ItemValue::ClockTime: return fields.clock.lblClockTime;
    case ItemValue::Billings: return fields.clock.lblBillings;
    case ItemValue::BillingLetter: return fields.billingLetter.text;
    // Any value not listed, number values included, lands on the preparer letter's text.
    default: return fields.preparerLetter.text;
    }
}

void setValueText(ReturnFields& fields, ItemValue value, const QString& text)
{
    const_cast<QString&>(valueText(std::as_const(fields), value)) = text;
}

double valueNumber(const ReturnFields& fields, ItemValue value)
{
    if (value == ItemValue::ElapsedDays)
        return fields.clock.elapsedDays();
    // Margins are stored as float and widened to double here.
    return *margin(const_cast<ReturnFields&>(fields), value);
}

void setValueNumber(ReturnFields& fields, ItemValue value, double number)
{
    if (value == ItemValue::ElapsedDays) {
        // The clock comes back stopped, holding the stored total.
        fields.clock.accumulatedDays = number;
        fields.clock.runningDays = 0.0;
        return;
    }
    *margin(fields, value) = static_cast<float>(number);
}

// True for every value except ElapsedDays, text values included.
bool isSinglePrecision(ItemValue value)
{
    return value != ItemValue::ElapsedDays;
}

QString describeItem(const ItemPlace& place)
{
    switch (place.kind) {
    case ItemRowKind::VersionTag:
        // Item 1 is the tag. Any other item number in a VersionTag row is named as unused.
        return place.item == 1 ? QStringLiteral("version tag") : QStringLiteral("unused item");
    case ItemRowKind::Fields: {
        QString name = groupName(fieldDef(place.field).group);
        name += QLatin1Char('.');
        name += fieldDef(place.field).name;
        return name;
    }
    case ItemRowKind::Values: return valueName(place.value);
    case ItemRowKind::Sheet: return describeSheetItem(place);
    }
    return {};
}

QString expectedContent(const ItemPlace& place)
{
    switch (place.encoding) {
    case ItemEncoding::Integer: return QStringLiteral("a check value (0, 1 or 2)");
    case ItemEncoding::Boolean: return QStringLiteral("#TRUE# or #FALSE#");
    case ItemEncoding::Number: return QStringLiteral("a number");
    case ItemEncoding::Text: break;
    }
    // A masked field's text also names its pattern from Masks::pattern, so the message shows the
    // form expected.
    if (place.kind == ItemRowKind::Fields && fieldDef(place.field).kind == FieldKind::Masked)
        return QStringLiteral("a text in the form ") + Masks::pattern(fieldDef(place.field).mask);
    return QStringLiteral("a text");
}

QString ItemIssue::text() const
{
    // Passing where and problem in one arg() call fills %3 and %4 in a single pass, so a % inside
    // where is not taken as a marker.
    return QStringLiteral("Item %1 of %2 (%3): %4.").arg(item).arg(itemCount).arg(where, problem);
}
