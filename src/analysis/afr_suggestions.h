// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much fuel each cell needs: the suggested change (measured / target - 1; positive means
// more fuel), and the suggested main map, each confident cell's value times measured / target.
// Nothing here is ever sent to the ECU: the suggested map is a text in the map dump's layout,
// shown in the map text window to be saved or printed like a map.

#include "analysis/afr_table_csv.h"
#include "analysis/analysis_grid.h"
#include "analysis/cell_stats.h"
#include "core/date_format.h"

#include <optional>
#include <string>

namespace kv {

inline constexpr int kDefaultConfidenceThreshold = 20;
// Percent: a cell whose suggested change lies within plus or minus this is on target and stays.
inline constexpr double kDefaultDeadBandPercent = 2.0;
inline constexpr int kMaxMapHundredths = 9999; // 99.99, the most a map cell holds

// A cell has enough samples for a suggestion.
inline bool IsConfident(const CellStats& cell, int threshold) {
    return !cell.Empty() && cell.Count() >= static_cast<std::uint32_t>(threshold);
}

// measured / target - 1: 0.05 asks for 5 % more fuel.
double SuggestedChange(double measured, double target);

// The change in percent lies within the dead band: the cell is left as it is.
bool InDeadBand(double measured, double target, double deadBandPercent);

// The map value (hundredths) times measured / target, rounded to hundredths and limited to
// 00.00 .. 99.99.
int SuggestedMapHundredths(int mapHundredths, double measured, double target);

// The main map as the grids show it: each cell's value in hundredths, nothing for a cell
// without value ("--.--").
using GridMap = CellArray<std::optional<int>>;

// The map the grids' cell texts hold, or nothing when they hold no whole map from the ECU:
// every cell must read "dd.dd" or "--.--", and one at least a value (before a table load the
// cells are empty; a load without a link or a cut dump leaves "." in them).
std::optional<GridMap> GridMapOfTexts(const CellArray<std::string>& texts);

// Each cell with a value, enough samples and a change beyond the dead band becomes its suggested
// value; the others stay.
GridMap SuggestedMap(const GridMap& map, const CellArray<CellStats>& cells, const AfrTable& targets,
                     int threshold, double deadBandPercent);

// The map in the ECU's dump layout: 16 rows of 16 five-character cells, row 1 first and each
// row from column 1 on; a blank and four digits for a value (" 0725" is 07.25), "=----" for a
// cell without value.
std::string MapDumpLayout(const GridMap& map);

// The suggested map as a map text: "Korvadyne AFR Suggested Map - ", a Tab, the date and time
// ("hh:mm:ss am/pm   dddd, mmmm d, yyyy"), CR LF, CR LF, then the map in the dump layout.
std::string SuggestedMapText(const DateTime& now, const GridMap& suggested);

} // namespace kv
