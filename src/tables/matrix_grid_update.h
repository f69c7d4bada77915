// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The grid step after every complete frame, and the cell history: which cells the grids paint
// for the live cell (the one the ECU reports as current) and the cursor cell (under the
// programmer screen's cursor), which half they show, and what the programmer screen's value
// writes into the live cell.

#include "link/console_state.h"
#include "link/live_values.h"
#include "tables/matrix_cells.h"

namespace kv {

// The cell the ECU reports as current: (LivePage, LiveRef).
CellPosition LiveCell(const LiveValues& live);
// The cell under the programmer screen's cursor: (ScreenPage, ScreenRef).
CellPosition CursorCell(const LiveValues& live);

// Nothing happens while no grid is shown. Otherwise a cell is repainted only when the cursor
// or the live cell has moved; the live cell's text follows the screen's edit mark and value
// every frame. `grid` keeps the positions painted last.
void UpdateMatrixGrids(GridCellState& grid, bool historyMode, const LiveValues& live,
                       MatrixCells& cells);

// While a grid is shown: all 256 cells white, then the live cell cyan. The cursor cell is
// left white until the cursor moves.
void ClearCellHistory(const LiveValues& live, MatrixCells& cells);

} // namespace kv
