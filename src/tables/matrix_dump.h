// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the main map from a map dump into the grids: the cell texts, where each cell goes,
// and the row headers by engine-speed range.

#include "link/console_state.h"

#include <string>
#include <string_view>

namespace kv {

inline constexpr int kMatrixCells = 256;

// The grid place of dump cell k (1..256): 16 cells a row, row 1 first, left to right.
CellPosition DumpCellPosition(int k);

// The text cell k (1..256) of the dump shows: "--.--" for a cell marked "=" (no value),
// otherwise its characters 2-3, ".", 4-5. Characters missing at the end of a short dump read
// as empty, so a cell past the end shows ".".
std::string DumpCellText(std::string_view dump, int k);

// The row header of grid row `row` (1..16) for StatusE (bit 2 tested first, then bit 3). Row 8
// is always "Load"; row 1 of the right grid is always "Aux".
std::string RowHeaderCaption(int statusE, int row, bool rightGrid);

} // namespace kv
