#pragma once
// Plugs the matrix grids and the table load into the main window's hooks.

#include "app/main_window_access.h"
#include "link/console_state.h"
#include "tables/matrix_grid_widgets.h"
#include "tables/matrix_grids.h"
#include "tables/matrix_table_load.h"
#include "ui/adapters/sound.h"

#include <memory>

namespace kv {

// Owns the grids' state while its hooks are installed; removing it empties the hooks again, so
// the window never calls into a subsystem that is gone.
class MatrixTables {
  public:
    MatrixTables(MainWindowAccess& window, const MatrixGridWidgets& widgets, ConsoleState& state,
                 Sound& sound);
    MatrixTables(const MatrixTables&) = delete;
    MatrixTables& operator=(const MatrixTables&) = delete;

    MatrixGrids& Grids() { return grids_; }
    MatrixTableLoad& Load() { return load_; }

  private:
    MatrixGrids grids_;
    MatrixTableLoad load_;
    HookSet hooks_;
};

// Installs the hooks UpdateMatrixGrids, LoadMatrixTable, ToggleCellHistory,
// SwitchCellHistoryOff and ClearCellHistory.
[[nodiscard]] std::unique_ptr<MatrixTables> InstallMatrixTables(MainWindowAccess& window,
                                                                const MatrixGridWidgets& widgets,
                                                                ConsoleState& state, Sound& sound);

} // namespace kv
