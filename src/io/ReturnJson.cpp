/*
 * Builds a JSON object of a return: each field group from FieldTable keyed by field name, page 2's
 * computation grid, the extension's two estimated-cost amounts, both letters with their margins,
 * the clock, and one object per location holding its address lines, schedule grids and totals.
 * Grid cells are written as strings. returnJsonText renders the whole object as indented JSON
 * text.
 */
#include "io/ReturnJson.h"

#include "io/ClientFileWriter.h"
#include "model/ReturnFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QJsonValue fieldValue(const ReturnFields& fields, const FieldDef& def)
{
    // Checks and options keep their own values; text and masked fields both come out as text.
    switch (def.kind) {
    case FieldKind::Check: return fields.check(def.id);
    case FieldKind::Option: return fields.option(def.id);
    case FieldKind::Text:
    case FieldKind::Masked: return fields.text(def.id);
    }
    // Reached only for a kind outside the enum, giving a null value.
    return {};
}

QJsonObject groupJson(const ReturnFields& fields, FieldGroup group)
{
    QJsonObject object;
    for (const FieldDef& def : FieldTable) {
        // A later entry with the same name would replace an earlier one in the object.
        if (def.group == group)
            object.insert(def.name, fieldValue(fields, def));
    }
    return object;
}

QJsonArray rowCells(const GridSheet& sheet, int row, int firstColumn, int lastColumn)
{
    QJsonArray cells;
    // Both column bounds are included.
    for (int column = firstColumn; column <= lastColumn; ++column)
        cells.append(sheet.cell(row, column).toString());
    return cells;
}

QJsonArray scheduleRows(const ScheduleTables& schedules, Schedule s, int location)
{
    const GridSheet& sheet = schedules.sheet(s);
    QJsonArray rows;
    // Each schedule row 1 to rowsPerLocation is mapped to its stored row for the location, with
    // every column from 1 to sheet.columns().
    for (int row = 1; row <= shapeOf(s).rowsPerLocation; ++row)
        rows.append(rowCells(sheet, ScheduleTables::storedRow(s, location, row), 1, sheet.columns()));
    return rows;
}

QJsonObject locationJson(const ScheduleTables& schedules, int location)
{
    return {
        {QStringLiteral("txtLocationAddress1"), schedules.locationAddresses.cell(location, 1).toString()},
        {QStringLiteral("txtLocationAddress2"), schedules.locationAddresses.cell(location, 2).toString()},
        {QStringLiteral("grdScheduleA"), scheduleRows(schedules, Schedule::A, location)},
        {QStringLiteral("scheduleATotalOriginalCost"),
         schedules.scheduleATotals.cell(location, TotalOriginalCost).toString()},
        {QStringLiteral("scheduleATotalRemainingCost"),
         schedules.scheduleATotals.cell(location, TotalRemainingCost).toString()},
        {QStringLiteral("grdScheduleB"), scheduleRows(schedules, Schedule::B, location)},
        {QStringLiteral("scheduleBTotal"), schedules.scheduleBTotals.cell(location, 1).toString()},
        {QStringLiteral("grdScheduleC"), scheduleRows(schedules, Schedule::C, location)},
        {QStringLiteral("grdScheduleD1"), scheduleRows(schedules, Schedule::D1, location)},
        {QStringLiteral("grdScheduleD2"), scheduleRows(schedules, Schedule::D2, location)},
    };
}

// A single-precision margin as the client file writes it (0.1, not
// 0.100000001490116).
double marginValue(float margin)
{
    return singleItem(margin).toDouble();
}

void insertLetter(QJsonObject& letters, const QString& prefix, const LetterValues& letter)
{
    letters.insert(prefix + QStringLiteral("Letter"), letter.text);
    letters.insert(prefix + QStringLiteral("LeftMargin"), marginValue(letter.leftMargin));
    letters.insert(prefix + QStringLiteral("RightMargin"), marginValue(letter.rightMargin));
    letters.insert(prefix + QStringLiteral("TopMargin"), marginValue(letter.topMargin));
    letters.insert(prefix + QStringLiteral("BottomMargin"), marginValue(letter.bottomMargin));
}

} // namespace

QJsonObject returnJson(const ReturnFields& fields)
{
    QJsonObject page2 = groupJson(fields, FieldGroup::Page2);
    QJsonArray computation;
    for (int row = ComputationRow::Line1; row <= ComputationRow::Line17; ++row)
        computation.append(rowCells(fields.grdComputationOfPPT, row, ComputationColumn::A, ComputationColumn::B));
    page2.insert(QStringLiteral("grdComputationOfPPT"), computation);

    QJsonObject extension = groupJson(fields, FieldGroup::Extension);
    extension.insert(
        QStringLiteral("grdEstimatedCost"),
        QJsonArray{
            fields.grdEstimatedCost.cell(EstimatedCostCells::Line1Row, EstimatedCostCells::AmountColumn).toString(),
            fields.grdEstimatedCost.cell(EstimatedCostCells::Line3Row, EstimatedCostCells::AmountColumn).toString()});

    QJsonObject letters;
    insertLetter(letters, QStringLiteral("Preparer"), fields.preparerLetter);
    insertLetter(letters, QStringLiteral("Billing"), fields.billingLetter);

    QJsonArray locations;
    // Locations run from 1, so element 0 of the array is location 1.
    for (int location = 1; location <= LocationCount; ++location)
        locations.append(locationJson(fields.schedules, location));

    return {
        {QStringLiteral("frmPage1"), groupJson(fields, FieldGroup::Page1)},
        {QStringLiteral("frmPage2"), page2},
        {QStringLiteral("frmExtension"), extension},
        {QStringLiteral("frmNoteGeneral"), groupJson(fields, FieldGroup::NoteGeneral)},
        {QStringLiteral("clock"), QJsonObject{{QStringLiteral("lblClockTime"), fields.clock.lblClockTime},
                                              {QStringLiteral("lblBillings"), fields.clock.lblBillings},
                                              {QStringLiteral("ElapsedDays"), fields.clock.elapsedDays()}}},
        {QStringLiteral("letters"), letters},
        {QStringLiteral("locations"), locations},
    };
}

QByteArray returnJsonText(const ReturnFields& fields)
{
    return QJsonDocument(returnJson(fields)).toJson(QJsonDocument::Indented);
}
