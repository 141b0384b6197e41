/*
 * Caches each Schedule A row's page 2 line, original cost and remaining cost, rereading the
 * sheet's texts only when the row stamp changed.
 */
#include "engine/ScheduleAValues.h"

#include "engine/ScheduleARow.h"
#include "model/Money.h"

void ScheduleAValues::refresh(Entry& entry, const GridSheet& sheet, int storedRow)
{
    const GridSheet::RowStamp stamp = sheet.rowStamp(storedRow);
    // A fresh entry is never reused, even if its stamp happens to match.
    if (entry.read && entry.stamp == stamp)
        return;
    const QStringView category = sheet.cell(storedRow, ScheduleAColumn::Category);
    entry.values = {ScheduleARow::pageTwoCategory(category),
                    Money::cents(sheet.cell(storedRow, ScheduleAColumn::OriginalCost)),
                    Money::cents(sheet.cell(storedRow, ScheduleAColumn::Remaining))};
    entry.stamp = stamp;
    entry.read = true;
}
