// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/map_dump.h"

#include "core/numeric.h"
#include "core/text.h"

#include <string>

namespace kv {

// Cells count from the right end of a row: a larger cell number gives a smaller offset. Two
// characters at first + 1 and two at first + 3 are joined by a point, so "09" and "85" read as
// 9.85.
double MapCellValue(std::string_view dump, int row, int cell) {
    const std::size_t first =
        static_cast<std::size_t>((row - 1) * kMapRowLength + 81 - kMapCellLength * cell);
    std::string number = Mid(dump, first + 1, 2);
    number += '.';
    number += Mid(dump, first + 3, 2);
    return NumericValue(number);
}

// grid[r][c] holds cell c + 1 of map row r + 1, both counted from 1 in the dump.
MapGrid MapGridFromDump(std::string_view dump) {
    MapGrid grid{};
    for (int row = 1; row <= kMapSize; ++row) {
        for (int column = 1; column <= kMapSize; ++column) {
            grid[row - 1][column - 1] = MapCellValue(dump, row, column);
        }
    }
    return grid;
}

} // namespace kv
