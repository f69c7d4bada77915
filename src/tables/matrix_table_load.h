// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the ECU's main map into the two grids: "Matrix Tables" in the Functions menu, and T
// while connected. It asks for a map dump with "z", waits for it through the main window's one
// map-dump wait, labels both axes and fills all 256 cells.

#include "link/console_state.h"
#include "shell/main_window_access.h"
#include "tables/map_dump_wait.h"
#include "tables/matrix_grid_widgets.h"
#include "ui/adapters/sound.h"

namespace kv {

class MatrixGrids;

class MatrixTableLoad {
  public:
    MatrixTableLoad(MainWindowAccess& window, MapDumpWait& wait, const MatrixGridWidgets& widgets,
                    ConsoleState& state, MatrixGrids& grids, Sound& sound);

    void LoadMatrixTable();
    bool Loading() const { return loading_; }

  private:
    void FillHeaders();
    void FillCells(const std::string& dump);

    MainWindowAccess& window_;
    MapDumpWait& wait_;
    MatrixGridWidgets widgets_;
    ConsoleState& state_;
    MatrixGrids& grids_;
    Sound& sound_;
    bool loading_ = false;
};

} // namespace kv
