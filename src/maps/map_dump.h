// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map dump the ECU sends: 16 rows of 80 characters, one after the other. A row holds 16
// cells of 5 characters, counted from the right end of the row; a cell's characters 2-3 are the
// whole part and 4-5 the hundredths of its number (its first character is not used). A dump
// shorter than 1280 characters gives 0 for the cells it does not reach.

#include <array>
#include <string_view>

namespace kv {

inline constexpr int kMapSize = 16;      // rows and cells per row
inline constexpr int kMapRowLength = 80; // characters per row
inline constexpr int kMapCellLength = 5; // characters per cell

// [row - 1][column - 1]
using MapGrid = std::array<std::array<double, kMapSize>, kMapSize>;

// The number of cell `cell` (1..16) of map row `row` (1..16).
double MapCellValue(std::string_view dump, int row, int cell);

// Every cell of the dump: [r - 1][c - 1] is cell c of map row r (the chart turns it round).
MapGrid MapGridFromDump(std::string_view dump);

} // namespace kv
