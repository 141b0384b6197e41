#pragma once

#include "engine/ReturnReview.h"

#include <vector>

class ReturnFields;

// This year's return of a client against last year's, as a preparer checks
// it before filing: a location of last year with nothing this year, Schedule
// A rows of last year missing (disposed of?) or changed since, a total
// original cost lower without a row removed, line 6 or line 9 moved by more
// than a quarter, and a business name, identification number or address
// changed. Each finding's place is on this year's return.
namespace YearComparison {

// A change of line 6 or line 9 of more than this share of last year's amount
// is worth a look.
inline constexpr int NotableLineChangePercent = 25;

std::vector<ReturnReview::Finding> compare(const ReturnFields& thisYear, const ReturnFields& lastYear);

} // namespace YearComparison
