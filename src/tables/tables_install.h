// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The matrix tables in the program: the grid step after each frame, "Matrix Tables" and T read
// the tables, H toggles the cell history while a grid is shown, and Shift and Ctrl switch it
// off and clear it.

#include "link/console_state.h"
#include "shell/main_window_access.h"
#include "tables/map_dump_wait.h"
#include "tables/matrix_grid_widgets.h"
#include "tables/matrix_grids.h"
#include "tables/matrix_table_load.h"
#include "ui/adapters/sound.h"

#include <memory>

namespace kv {

// Owns the grids' state while its commands and step are registered; removing it takes them
// back, so the window never calls into a feature that is gone.
class MatrixTables {
  public:
    MatrixTables(MainWindowAccess& window, MapDumpWait& wait, const MatrixGridWidgets& widgets,
                 ConsoleState& state, Sound& sound);
    MatrixTables(const MatrixTables&) = delete;
    MatrixTables& operator=(const MatrixTables&) = delete;

    MatrixGrids& Grids() { return grids_; }
    MatrixTableLoad& Load() { return load_; }

  private:
    MatrixGrids grids_;
    MatrixTableLoad load_;
    Registrations registered_;
};

[[nodiscard]] std::unique_ptr<MatrixTables> InstallMatrixTables(MainWindowAccess& window,
                                                                MapDumpWait& wait,
                                                                const MatrixGridWidgets& widgets,
                                                                ConsoleState& state, Sound& sound);

} // namespace kv
