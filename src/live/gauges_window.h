#pragma once
// Opens the data gauges window from the main window's "&DATA Gauges" menu item.

#include "app/main_window_access.h"
#include "link/console_state.h"
#include "live/form3.h"
#include "logging/log_buffer.h"
#include "ui/adapters/tick_timer.h"
#include "ui/widgets/secondary_window.h"

#include <memory>

namespace kv {

// The hook ShowGauges while it lives. Each opening creates a fresh Form3 that is discarded when
// it closes; while one is open, the hook brings it to the front. A window still open when this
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
    SingleWindow<Form3> window_;
    HookSet hooks_;
};

[[nodiscard]] std::unique_ptr<GaugesWindow> InstallGaugesWindow(MainWindowAccess& mainWindow,
                                                                ConsoleState& state,
                                                                const LogBuffer& log,
                                                                TimerFactory& timers);

} // namespace kv
