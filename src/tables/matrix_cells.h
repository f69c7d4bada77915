// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cells of the two matrix grids as the grid logic sees them: 16 rows, columns 1..16 for
// the map cells (1..8 in TABLE_LOAD1, 9..16 in TABLE_LOAD2) and 0 and 17 for the row headers
// of the left and right grid. A row outside 1..16 does nothing and reads as an empty text; a
// column outside 0..17 names no control and throws std::out_of_range.

#include "link/console_state.h"

#include <string>

namespace kv {

enum class CellColour {
    White,  // plain
    Cyan,   // the live cell
    Yellow, // the cursor cell
    Red,    // live cell and cursor cell in one
    Grey,   // a cell the cursor has left while the cell history is on
};

enum class GridHalf { Left, Right };

class MatrixCells {
  public:
    virtual ~MatrixCells() = default;

    virtual void SetCellText(int row, int column, const std::string& text) = 0;
    virtual std::string GetCellText(int row, int column) const = 0;
    virtual void SetCellColour(int row, int column, CellColour colour) = 0;

    // True while TABLE_LOAD1 or TABLE_LOAD2 is shown.
    virtual bool GridShown() const = 0;
    // Shows the grid that holds the half and hides the other.
    virtual void ShowHalf(GridHalf half) = 0;

    void SetCellText(CellPosition cell, const std::string& text) {
        SetCellText(cell.row, cell.column, text);
    }
    std::string GetCellText(CellPosition cell) const { return GetCellText(cell.row, cell.column); }
    void SetCellColour(CellPosition cell, CellColour colour) {
        SetCellColour(cell.row, cell.column, colour);
    }
};

} // namespace kv
