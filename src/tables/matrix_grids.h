// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two matrix grids of the main window (TABLE_LOAD1, TABLE_LOAD2) behind the cell
// operations, with the grid step after every frame and the cell history.

#include "link/console_state.h"
#include "tables/matrix_cells.h"
#include "tables/matrix_grid_widgets.h"

class QLabel;

namespace kv {

class MatrixGrids : public MatrixCells {
  public:
    MatrixGrids(const MatrixGridWidgets& widgets, ConsoleState& state);

    using MatrixCells::GetCellText;
    using MatrixCells::SetCellColour;
    using MatrixCells::SetCellText;
    void SetCellText(int row, int column, const std::string& text) override;
    std::string GetCellText(int row, int column) const override;
    void SetCellColour(int row, int column, CellColour colour) override;
    bool GridShown() const override;
    void ShowHalf(GridHalf half) override;

    // The grid step of the post-frame processing.
    void UpdateMatrixGrids();
    // H: while a grid is shown, switches the cell history on (with its title in the capture
    // row) or off (the grey cells stay).
    void ToggleCellHistory();
    // Shift and Ctrl: the history goes off, then ClearCellHistory repaints the grids.
    void SwitchCellHistoryOff() { historyMode_ = false; }
    void ClearCellHistory();
    bool HistoryMode() const { return historyMode_; }

  private:
    // The control of the cell, or nullptr for a row outside 1..16; otherwise throws
    // std::out_of_range for a column outside 0..17.
    QLabel* Cell(int row, int column) const;

    MatrixGridWidgets widgets_;
    ConsoleState& state_;
    bool historyMode_ = false;
};

} // namespace kv
