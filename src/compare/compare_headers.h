// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The row and column headers of the compare's grids: those of the main window's grids as the
// last table load left them, so the three grids read like the main ones; before a table load
// (blank column headers) the ECU's own ranges for its StatusE, as the table load would set them.

#include "link/console_state.h"

#include <array>
#include <functional>
#include <string>

namespace kv {

class MatrixCells;

struct MapHeaders {
    std::array<std::string, 16> rows;    // RPM, row 1 at [0]
    std::array<std::string, 16> columns; // load, column 1 at [0]
};

// The headers of the main window's grids: the row headers (column 0 of the left grid) and the
// column headers COL0(1..16) as `columnHeader` reads them.
MapHeaders HeadersOfGrids(const MatrixCells& grids,
                          const std::function<std::string(int column)>& columnHeader);

// The headers to show: `grids` where its headers hold labels; a blank row or column set is
// replaced by the ECU's range for `statusE` (rows by RPM range, columns by its load set).
MapHeaders HeadersToShow(const MapHeaders& grids, int statusE);

// Where a cell lies: "3000 rpm, 15 Hg"; a row whose header is no number names its RPM site too:
// "Idle (500 rpm), 30 Hg".
std::string CellPlace(const MapHeaders& headers, CellPosition cell);

} // namespace kv
