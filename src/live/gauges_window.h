// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opens the data gauges window from the main window's "&DATA Gauges" menu item.

#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "live/form3.h"
#include "shell/main_window_access.h"
#include "ui/adapters/tick_timer.h"

#include <memory>

namespace kv {

// "&DATA Gauges" while it lives. Each opening creates a fresh Form3 that is discarded when it
// closes; while one is open, the item brings it to the front. A window still open when this
// goes is deleted with it. Everything handed in must outlive it.
class GaugesWindow {
  public:
    GaugesWindow(MainWindowAccess& mainWindow, ConsoleState& state, const LogBuffer& log,
                 TimerFactory& timers);

    void Show();
    Form3* window() const { return window_.get(); }

  private:
    MainWindowAccess& mainWindow_;
    ConsoleState& state_;
    const LogBuffer& log_;
    TimerFactory& timers_;
    WindowSlot<Form3> window_;
    Registrations registered_;
};

[[nodiscard]] std::unique_ptr<GaugesWindow> InstallGaugesWindow(MainWindowAccess& mainWindow,
                                                                ConsoleState& state,
                                                                const LogBuffer& log,
                                                                TimerFactory& timers);

} // namespace kv
