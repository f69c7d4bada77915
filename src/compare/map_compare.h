// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two main maps side by side: each read from where the tuner chose it (the ECU's last dump, a
// map file, the AFR analysis's suggested map) through the one map-dump layout, and what changed
// from map A to map B, cell by cell.
//
// A map text is a map dump with what the console puts round it: notes and a header line
// ("Korvadyne RQ Maps - ", "Korvadyne AFR Suggested Map - ") above, and the dump's closing ETX
// and line ends after it. The map is every line after the header (all lines where there is
// none), blank lines left out, joined: 16 rows of 80 characters. A map whose layout is damaged
// is refused with what is wrong, never read as zeros.

#include "link/console_state.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

inline constexpr int kCompareSize = 16;

// One value per cell, at [row - 1][column - 1]; rows over RPM, columns over load as the grids
// show them.
template <class T> using CompareCells = std::array<std::array<T, kCompareSize>, kCompareSize>;

template <class T> const T& CellOf(const CompareCells<T>& cells, CellPosition cell) {
    return cells.at(static_cast<std::size_t>(cell.row - 1))
        .at(static_cast<std::size_t>(cell.column - 1));
}
template <class T> T& CellOf(CompareCells<T>& cells, CellPosition cell) {
    return cells.at(static_cast<std::size_t>(cell.row - 1))
        .at(static_cast<std::size_t>(cell.column - 1));
}

// Calls step(cell) for every cell, row 1 first, columns 1..16 in each row.
template <class Step> void ForEachCompareCell(Step&& step) {
    for (int row = 1; row <= kCompareSize; ++row) {
        for (int column = 1; column <= kCompareSize; ++column) {
            step(CellPosition{row, column});
        }
    }
}

// A map: each cell's value in hundredths (07.25 is 725), nothing for a cell the ECU marks
// without value ("=").
using CompareMap = CompareCells<std::optional<int>>;

// A map read, or why there is none (a whole sentence without the source's name: "its map has
// 8 rows ...").
struct MapReading {
    std::optional<CompareMap> map;
    std::string error;
};

// The map of a bare dump as the ECU sends it (its ETX and line ends after it allowed).
MapReading MapFromDump(std::string_view dump);

// The map of a map text (see above).
MapReading MapFromMapText(std::string_view text);

// The map of a *.KVM file: the file is read as the map text window opens it (an unreadable,
// binary or oversized file is refused), then MapFromMapText.
MapReading MapFromFile(const std::filesystem::path& path);

// A cell's value as the grids show it: "07.25", "--.--" for no value.
std::string CellValueText(std::optional<int> hundredths);

} // namespace kv
