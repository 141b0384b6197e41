/*
 * Keeps a parsed copy of one stored Schedule A row: the category, original cost and remaining cost
 * texts it came from, and the page 2 category and cent amounts derived from them. The row is
 * parsed again only when a text has changed.
 */
#include "entry/ScheduleAValues.h"

#include "entry/ScheduleARow.h"
#include "model/Money.h"

void ScheduleAValues::refresh(Entry& entry, const GridSheet& sheet, int storedRow)
{
    const QString& category = sheet.cell(storedRow, ScheduleAColumn::Category);
    const QString& original = sheet.cell(storedRow, ScheduleAColumn::OriginalCost);
    const QString& remaining = sheet.cell(storedRow, ScheduleAColumn::Remaining);
    // An entry that was read before, and for which `same` holds on all three texts, keeps its
    // values, so an unchanged row is not parsed again.
    if (entry.read && same(category, entry.category) && same(original, entry.original) &&
        same(remaining, entry.remaining))
        return;
    entry.category = category;
    entry.original = original;
    entry.remaining = remaining;
    entry.values = {ScheduleARow::pageTwoCategory(category), Money::cents(original), Money::cents(remaining)};
    entry.read = true;
}
