#include "live/gauges_window.h"

#include "shell/menu_places.h"

namespace kv {

GaugesWindow::GaugesWindow(MainWindowAccess& mainWindow, ConsoleState& state, const LogBuffer& log,
                           TimerFactory& timers)
    : mainWindow_(mainWindow), state_(state), log_(log), timers_(timers) {
    MenuEntry item;
    item.name = "Gauges";
    item.caption = "&DATA Gauges";
    item.place = menu_place::bar::Gauges; // a command on the menu bar itself
    item.run = [this] { Show(); };
    mainWindow_.Menus().Add(std::move(item), registered_);
}

void GaugesWindow::Show() {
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
