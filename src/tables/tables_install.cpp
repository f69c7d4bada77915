// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/tables_install.h"

#include "shell/menu_places.h"
#include "shell/step_places.h"

namespace kv {

// The members are built in declaration order, so grids_ exists before load_, which keeps a
// reference to it; every registration below is collected in registered_.
MatrixTables::MatrixTables(MainWindowAccess& window, MapDumpWait& wait,
                           const MatrixGridWidgets& widgets, ConsoleState& state, Sound& sound)
    : grids_(widgets, state), load_(window, wait, widgets, state, grids_, sound) {
    // After each frame the grids are brought up to date, and a failure in this step stops the run.
    window.Steps().afterEachFrame.Add(
        step_place::after_frame::MatrixGrids, "matrix grids", StepFailure::StopsTheRun,
        [this] { grids_.UpdateMatrixGrids(); }, registered_);

    window.Menus().Add(MenuItem("MatrixTable", "Matrix Tables", "Main_Functions",
                                menu_place::functions::MatrixTables,
                                [this] { load_.LoadMatrixTable(); }),
                       registered_);

    CommandRegistry& keys = window.Menus();
    // The T key loads only while the link is connected and otherwise does nothing, whereas the
    // menu item calls LoadMatrixTable without that check.
    keys.OnKey(
        KeyAction::ReadMatrixTables,
        [this, &state] {
            if (state.LinkConnected) {
                load_.LoadMatrixTable();
            }
        },
        registered_);
    keys.OnKey(
        KeyAction::ToggleCellHistory,
        [this, &window] {
            // H only toggles the cell history while the centre shows the grids, so the key has no
            // effect on other views.
            if (window.Centre().Shows(CentrePart::Grids)) {
                grids_.ToggleCellHistory();
            }
        },
        registered_);
    keys.OnKey(
        KeyAction::ClearCaptureAndHistory,
        [this] {
            // History stops being kept and what was kept is cleared, whatever view is shown.
            grids_.SwitchCellHistoryOff();
            grids_.ClearCellHistory();
        },
        registered_);
}

std::unique_ptr<MatrixTables> InstallMatrixTables(MainWindowAccess& window, MapDumpWait& wait,
                                                  const MatrixGridWidgets& widgets,
                                                  ConsoleState& state, Sound& sound) {
    // The registered lambdas capture this, so the object must keep one address while registered;
    // the heap holds it there, and copying is deleted.
    return std::make_unique<MatrixTables>(window, wait, widgets, state, sound);
}

} // namespace kv
