#include "tables/tables_install.h"

namespace kv {

MatrixTables::MatrixTables(MainWindowAccess& window, const MatrixGridWidgets& widgets,
                           ConsoleState& state, Sound& sound)
    : grids_(widgets, state), load_(window, widgets, state, grids_, sound), hooks_(window.Hooks()) {
    hooks_.Set(&MainWindowHooks::UpdateMatrixGrids, [this] { grids_.UpdateMatrixGrids(); });
    hooks_.Set(&MainWindowHooks::LoadMatrixTable, [this] { load_.LoadMatrixTable(); });
    hooks_.Set(&MainWindowHooks::ToggleCellHistory, [this] { grids_.ToggleCellHistory(); });
    hooks_.Set(&MainWindowHooks::SwitchCellHistoryOff, [this] { grids_.SwitchCellHistoryOff(); });
    hooks_.Set(&MainWindowHooks::ClearCellHistory, [this] { grids_.ClearCellHistory(); });
}

std::unique_ptr<MatrixTables> InstallMatrixTables(MainWindowAccess& window,
                                                  const MatrixGridWidgets& widgets,
                                                  ConsoleState& state, Sound& sound) {
    return std::make_unique<MatrixTables>(window, widgets, state, sound);
}

} // namespace kv
