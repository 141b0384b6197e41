#pragma once

// The item order of the earliest client files, whose first item is an empty
// text instead of a version tag. They hold page 1 without the address-change,
// under-50,000 and final marks and without the separate taxpayer number,
// page 2 without the outside-US answer, the schedules and totals of all ten
// locations as today's files do, and the location address lines; they have
// no extension, notes, clock or letters. Three items are read and not kept.

#include "io/ClientFileItems.h"
#include "io/ClientFileReader.h"

#include <span>

namespace EarliestRows {

inline constexpr Field Page1Ids[] = {Field::Page1_mskFedEmployerIDNo, Field::Page1_mskSSN};
// The sixteen address and answer texts of page 1, in today's order.
inline constexpr std::span<const Field> Page1Texts = std::span(ClientFileRows::Page1Texts).subspan(2);
inline constexpr Field Page1Checks[] = {Field::Page1_chkQHTC,    Field::Page1_chkBox1,   Field::Page1_chkBox2,
                                        Field::Page1_chkBox2Yes, Field::Page1_chkBox2No, Field::Page1_chkAmendedReturn};

// An item read as text, as the version tag is, and not kept.
constexpr ItemRow unused()
{
    return ClientFileRows::tag();
}

} // namespace EarliestRows

inline constexpr std::array<ItemRow, 18> EarliestLayoutItems = {
    ClientFileRows::tag(),
    ClientFileRows::fields(ItemEncoding::Text, EarliestRows::Page1Ids),
    EarliestRows::unused(),
    ClientFileRows::fields(ItemEncoding::Text, EarliestRows::Page1Texts),
    ClientFileRows::fields(ItemEncoding::Integer, EarliestRows::Page1Checks),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::Page2Name),
    ClientFileRows::computationCells(),
    ClientFileRows::fields(ItemEncoding::Text, ClientFileRows::Page2Texts),
    ClientFileRows::schedule(ItemSheet::ScheduleA, Schedule::A),
    ClientFileRows::cells({ItemSheet::ScheduleATotals, 1, LocationCount, 1, 1, 2}),
    ClientFileRows::schedule(ItemSheet::ScheduleB, Schedule::B),
    ClientFileRows::cells({ItemSheet::ScheduleBTotals, 1, LocationCount, 1, 1, 1}),
    ClientFileRows::schedule(ItemSheet::ScheduleC, Schedule::C),
    ClientFileRows::schedule(ItemSheet::ScheduleD1, Schedule::D1),
    ClientFileRows::schedule(ItemSheet::ScheduleD2, Schedule::D2),
    EarliestRows::unused(),
    EarliestRows::unused(),
    ClientFileRows::cells({ItemSheet::LocationAddresses, 1, LocationCount, 1, 1, 2}),
};

inline constexpr int EarliestLayoutItemCount = countItems(EarliestLayoutItems);
static_assert(EarliestLayoutItemCount == 1 + 26 + 36 + 10 + 14000 + 20 + 900 + 10 + 2100 + 1500 + 1500 + 2 + 20);

// The item order a file of the layout is read with.
constexpr std::span<const ItemRow> itemRowsOf(FileLayout layout)
{
    return layout == FileLayout::Earliest ? std::span<const ItemRow>(EarliestLayoutItems)
                                          : std::span<const ItemRow>(ClientFileItems);
}
