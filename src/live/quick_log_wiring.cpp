// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/quick_log_wiring.h"

#include "logging/quick_log.h"
#include "logging/tuning_time.h"
#include "shell/menu_places.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"

namespace kv {

QuickLogCommands::QuickLogCommands(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                                   const Clock& clock, Dialogs& dialogs) {
    window.Menus().OnKey(
        KeyAction::PressRecAndToggleLog,
        [&state, &log, &clock] { ToggleQuickLog(state, log, clock.now()); }, registered_);
    window.Menus().Add(MenuItem("TuningTime", "Tuning Time", "file", menu_place::file::TuningTime,
                                [&window, &clock, &dialogs] {
                                    dialogs.showMessage(
                                        TuningTimeReport(window.ProgramStartedAt(), clock.now()),
                                        MessageIcon::None);
                                }),
                       registered_);
}

std::unique_ptr<QuickLogCommands> InstallQuickLog(MainWindowAccess& window, ConsoleState& state,
                                                  LogBuffer& log, const Clock& clock,
                                                  Dialogs& dialogs) {
    return std::make_unique<QuickLogCommands>(window, state, log, clock, dialogs);
}

} // namespace kv
