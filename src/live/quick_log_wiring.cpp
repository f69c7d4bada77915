#include "live/quick_log_wiring.h"

#include "logging/quick_log.h"
#include "logging/tuning_time.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"

namespace kv {

QuickLogCommands::QuickLogCommands(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                                   const Clock& clock, Dialogs& dialogs)
    : hooks_(window.Hooks()) {
    hooks_.Set(&MainWindowHooks::ToggleQuickLog,
               [&state, &log, &clock] { ToggleQuickLog(state, log, clock.now()); });
    hooks_.Set(&MainWindowHooks::TuningTime, [&window, &clock, &dialogs] {
        dialogs.showMessage(TuningTimeReport(window.ProgramStartedAt(), clock.now()),
                            MessageIcon::None);
    });
}

std::unique_ptr<QuickLogCommands> InstallQuickLog(MainWindowAccess& window, ConsoleState& state,
                                                  LogBuffer& log, const Clock& clock,
                                                  Dialogs& dialogs) {
    return std::make_unique<QuickLogCommands>(window, state, log, clock, dialogs);
}

} // namespace kv
