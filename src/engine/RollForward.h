#pragma once

class Interaction;
class ReturnFields;
class ScheduleTables;
class TaxComputation;

// Schedule A of a prior-year return carried into the new year, its
// depreciation rolled forward from last year's valuation date to the new one.
namespace RollForward {

// A location has an address line: a prior-year file in use, which the import
// rolls forward.
bool anyLocationHasAddress(const ScheduleTables& tables);

// Rolls every Schedule A row of all ten locations forward to the new
// valuation date, telling about invalid dates and negative depreciation;
// then the totals of every location that has an address line and lines 1 to
// 17 of page 2 follow the rolled rows.
void RollOverScheduleA(ReturnFields& fields, Interaction& ui);
// The same, carrying page 2 with the computation the caller's engine keeps.
// With locationOneAsRead, location 1 was not brought to the new valuation
// date as a read of an older file brings the location shown
// (TaxEngine::recomputeRowsWithRemainingCost), and its roll does that too: a
// row of location 1 that shows a remaining cost takes its rolled-forward
// depreciation even when it showed none last year.
void RollOverScheduleA(ReturnFields& fields, Interaction& ui, TaxComputation& computation, bool locationOneAsRead);

} // namespace RollForward
