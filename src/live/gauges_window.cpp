// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/gauges_window.h"

#include "shell/menu_places.h"

namespace kv {

// Registers the menu-bar command that opens the data gauges window, and keeps any open window in a
// WindowSlot. Show raises an existing window. Otherwise it constructs a new Form3 with the shared
// state, log and timers, then calls Form_Load on it.
GaugesWindow::GaugesWindow(MainWindowAccess& mainWindow, ConsoleState& state, const LogBuffer& log,
                           TimerFactory& timers)
    : mainWindow_(mainWindow), state_(state), log_(log), timers_(timers) {
    // A command on the menu bar itself.
    mainWindow_.Menus().Add(
        MenuItem("Gauges", "&DATA Gauges", "", menu_place::bar::Gauges, [this] { Show(); }),
        registered_);
}

void GaugesWindow::Show() {
    // A true result means a window was already open and has been raised, so no second Form3 is
    // built.
    if (window_.BringToFront()) {
        return;
    }
    window_.Open([this] { return new Form3(mainWindow_, state_, log_, timers_); },
                 [](Form3& window) { window.Form_Load(); });
}

std::unique_ptr<GaugesWindow> InstallGaugesWindow(MainWindowAccess& mainWindow, ConsoleState& state,
                                                  const LogBuffer& log, TimerFactory& timers) {
    return std::make_unique<GaugesWindow>(mainWindow, state, log, timers);
}

} // namespace kv
