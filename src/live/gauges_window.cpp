#include "live/gauges_window.h"

namespace kv {

GaugesWindow::GaugesWindow(MainWindowAccess& mainWindow, ConsoleState& state, const LogBuffer& log,
                           TimerFactory& timers)
    : mainWindow_(mainWindow), state_(state), log_(log), timers_(timers),
      hooks_(mainWindow.Hooks()) {
    hooks_.Set(&MainWindowHooks::ShowGauges, [this] { Show(); });
}

void GaugesWindow::Show() {
    if (window_.BringToFront()) {
        return;
    }
    window_.Adopt(new Form3(mainWindow_, state_, log_, timers_)).Form_Load();
}

std::unique_ptr<GaugesWindow> InstallGaugesWindow(MainWindowAccess& mainWindow, ConsoleState& state,
                                                  const LogBuffer& log, TimerFactory& timers) {
    return std::make_unique<GaugesWindow>(mainWindow, state, log, timers);
}

} // namespace kv
