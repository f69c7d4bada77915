// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/ecu_log_wiring.h"

#include "console/key_commands.h"
#include "logging/ecu_log.h"
#include "logging/logger_install.h"
#include "shell/menu_places.h"
#include "shell/step_places.h"
#include "ui/adapters/clock.h"

namespace kv {

namespace {

constexpr const char* kMenu = "ECUlogger";
constexpr const char* kLoadItem = "LoadLOG";
constexpr const char* kViewItem = "ViewLog";
// This is bit 4 of StatusE, value 16.
constexpr int kStatusEHoldsLog = 1 << 4;

} // namespace

// Every menu item and step added here is registered into registered_, so they all live as long as
// this object.
EcuLogCommands::EcuLogCommands(MainWindowAccess& window, ConsoleState& state, const Clock& clock,
                               LoggerWindow& logger) {
    namespace place = menu_place::ecu_logger;
    CommandRegistry& menus = window.Menus();
    menus.AddMenu(kMenu, "&ECU Logger", menu_place::bar::EcuLogger, registered_);
    MenuEntry load =
        MenuItem(kLoadItem, "Load ECU Log", kMenu, place::LoadEcuLog, [&window, &state] {
            // The ECU log text received before is dropped before the request goes out, so a later
            // View decodes only what arrives after it.
            state.receiver.EcuLogText.clear();
            window.Commands().SendLogRequest();
        });
    // Both items start disabled. The display tick enables Load, and only the ecuLogArrived step
    // enables View.
    load.enabled = false;
    menus.Add(std::move(load), registered_);
    menus.AddSeparator(kMenu, "test1", place::Line, registered_);
    // LogBuffer becomes the decoded log, whatever it held, and the logger opens as from
    // "Data &LOGGER", showing it at once as a closed log.
    MenuEntry view =
        MenuItem(kViewItem, "View ECU Log", kMenu, place::ViewEcuLog, [&state, &clock, &logger] {
            // The log is decoded at the moment of the click, so the title block is dated with the
            // clock's time at viewing, not at arrival.
            logger.OpenWithLog(DecodeEcuLog(state.receiver.EcuLogText, clock.now()));
        });
    view.enabled = false;
    menus.Add(std::move(view), registered_);

    // The ECU says in StatusE bit 4 whether it holds a log.
    window.Steps().atDisplayTick.Add(
        step_place::display_tick::EcuLogMenu, "ECU log menu", StepFailure::StopsTheRun,
        [&menus, &state] {
            // While the bit is set, only Load is touched and View keeps its state. Once the bit is
            // clear, both are disabled.
            if ((state.live.StatusE & kStatusEHoldsLog) != 0) {
                menus.SetEnabled(kLoadItem, true);
            } else {
                menus.SetEnabled(kLoadItem, false);
                menus.SetEnabled(kViewItem, false);
            }
        },
        registered_);
    window.Steps().ecuLogArrived.Add(
        step_place::ecu_log_arrived::EcuLogMenu, "ECU log menu", StepFailure::StopsTheRun,
        [&menus] { menus.SetEnabled(kViewItem, true); }, registered_);
}

std::unique_ptr<EcuLogCommands> InstallEcuLog(MainWindowAccess& window, ConsoleState& state,
                                              const Clock& clock, LoggerWindow& logger) {
    // The caller owns the returned commands, and the menu and steps live only as long as it is
    // kept.
    return std::make_unique<EcuLogCommands>(window, state, clock, logger);
}

} // namespace kv
