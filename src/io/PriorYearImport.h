#pragma once

#include "io/ClientFileReader.h"
#include "model/Interaction.h"

class ReturnFields;
class ScheduleARow;

// Last year's client files taken into the new year: what carries over from
// one year to the next, what belongs to last year's filing and is dropped,
// and Schedule A's depreciation rolled forward to the new valuation date.
// The file itself is read by ClientFiles; these steps work on the values read.
namespace PriorYearImport {

// "Do you wish to import 2015 data into 2016?", Yes, No and Cancel, Cancel
// the default.
Interaction::Question question();

// Fills `into`, a new return as MakeNew left it, from `read`, a prior-year
// file or one of the earliest layout as read: identification, addresses,
// answers, the schedules of every location but Schedule C, the preparer
// blocks, the notes and page 2's computation cells carry over; the dates
// signed, the amended, final and address-change marks, the clock and the
// letters do not. As after a read of an older file, location 1's rows that
// show a remaining cost are recomputed to the new valuation date once the
// schedules are in, and page 2 follows the schedules once its cells are in.
// A prior-year file in which a location has an address line is then rolled
// forward (RollOverScheduleA); a file of the earliest layout is not.
void ImportPriorYearFile(ReturnFields&& read, ReturnFields& into, Interaction& ui, FileLayout layout);

// The Schedule A row lacks what its computed cells need: an invalid or
// future date, a category other than 1, 2 or 3, or an empty date, rate or
// original cost. The roll-forward empties its computed cells.
bool ScheduleARowIncomplete(const ScheduleARow& row);

// Rolls every Schedule A row of all ten locations forward to the new
// valuation date, telling about invalid dates and negative depreciation;
// then the totals of every location that has an address line and lines 1 to
// 17 of page 2 follow the rolled rows.
void RollOverScheduleA(ReturnFields& fields, Interaction& ui);

} // namespace PriorYearImport
