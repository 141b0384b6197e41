#pragma once

// Rows of the page 2 grid grdComputationOfPPT, named after the lines of the
// form they hold (row 10 holds the rate, between lines 8 and 9).
namespace ComputationRow {
inline constexpr int Headings = 1;
inline constexpr int Line1 = 2;
inline constexpr int Line2 = 3;
inline constexpr int Line3 = 4;
inline constexpr int Line4 = 5;
inline constexpr int Line5 = 6;
inline constexpr int Line6 = 7;
inline constexpr int Line7 = 8;
inline constexpr int Line8 = 9;
inline constexpr int Rate = 10;
inline constexpr int Line9 = 11;
inline constexpr int Line10 = 12;
inline constexpr int Line11 = 13;
inline constexpr int Line12 = 14;
inline constexpr int Line13 = 15;
inline constexpr int Line14 = 16;
inline constexpr int Line15 = 17;
inline constexpr int Line16 = 18;
inline constexpr int Line17 = 19;
} // namespace ComputationRow

// Columns of the page 2 grid.
namespace ComputationColumn {
inline constexpr int Description = 1;
inline constexpr int A = 2; // original cost
inline constexpr int B = 3; // remaining cost (current value)
} // namespace ComputationColumn
