#pragma once
// Plugs the matrix grids and the table load into the main window's hooks.

#include "link/console_state.h"
#include "tables/matrix_grids.h"
#include "tables/matrix_table_load.h"
#include "ui/adapters/sound.h"

#include <memory>

namespace kv {

class form1;

// Owns the grids' state while its hooks are installed; removing it empties the hooks again, so
// the window never calls into a subsystem that is gone.
class MatrixTables {
  public:
    MatrixTables(form1& window, ConsoleState& state, Sound& sound);
    ~MatrixTables();
    MatrixTables(const MatrixTables&) = delete;
    MatrixTables& operator=(const MatrixTables&) = delete;

    MatrixGrids& Grids() { return grids_; }
    MatrixTableLoad& Load() { return load_; }

  private:
    form1& window_;
    MatrixGrids grids_;
    MatrixTableLoad load_;
};

// Installs the hooks UpdateMatrixGrids, LoadMatrixTable, ToggleCellHistory,
// SwitchCellHistoryOff and ClearCellHistory.
std::unique_ptr<MatrixTables> InstallMatrixTables(form1& window, ConsoleState& state, Sound& sound);

} // namespace kv
