#pragma once

#include "model/FileLayout.h"
#include "model/Interaction.h"

class ReturnFields;

// Last year's client files taken into the new year: what carries over from
// one year to the next and what belongs to last year's filing and is dropped.
// RollForward brings Schedule A's depreciation to the new valuation date. The
// file itself is read by ClientFiles; these steps work on the values read.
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
// show a remaining cost come to the new valuation date, and page 2 follows
// the schedules once its cells are in. A prior-year file in which a location
// has an address line is rolled forward (RollForward::RollOverScheduleA); a
// file of the earliest layout is not. When location 1 has an address line,
// the roll-forward alone brings its rows forward.
void ImportPriorYearFile(ReturnFields&& read, ReturnFields& into, Interaction& ui, FileLayout layout);

} // namespace PriorYearImport
