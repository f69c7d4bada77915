#include "tables/tables_install.h"

#include "app/form1.h"

namespace kv {

MatrixTables::MatrixTables(form1& window, ConsoleState& state, Sound& sound)
    : window_(window), grids_(window, state), load_(window, state, grids_, sound) {
    Form1Hooks& hooks = window_.Hooks();
    hooks.UpdateMatrixGrids = [this] { grids_.UpdateMatrixGrids(); };
    hooks.LoadMatrixTable = [this] { load_.LoadMatrixTable(); };
    hooks.ToggleCellHistory = [this] { grids_.ToggleCellHistory(); };
    hooks.SwitchCellHistoryOff = [this] { grids_.SwitchCellHistoryOff(); };
    hooks.ClearCellHistory = [this] { grids_.ClearCellHistory(); };
}

MatrixTables::~MatrixTables() {
    Form1Hooks& hooks = window_.Hooks();
    hooks.UpdateMatrixGrids = nullptr;
    hooks.LoadMatrixTable = nullptr;
    hooks.ToggleCellHistory = nullptr;
    hooks.SwitchCellHistoryOff = nullptr;
    hooks.ClearCellHistory = nullptr;
}

std::unique_ptr<MatrixTables> InstallMatrixTables(form1& window, ConsoleState& state,
                                                  Sound& sound) {
    return std::make_unique<MatrixTables>(window, state, sound);
}

} // namespace kv
