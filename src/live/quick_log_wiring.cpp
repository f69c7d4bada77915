#include "live/quick_log_wiring.h"

#include "app/form1.h"
#include "logging/quick_log.h"
#include "logging/tuning_time.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"

namespace kv {

void InstallQuickLog(form1& window, ConsoleState& state, LogBuffer& log, const Clock& clock,
                     Dialogs& dialogs) {
    Form1Hooks& hooks = window.Hooks();
    hooks.ToggleQuickLog = [&state, &log, &clock] { ToggleQuickLog(state, log, clock.now()); };
    hooks.TuningTime = [&window, &clock, &dialogs] {
        dialogs.showMessage(TuningTimeReport(window.ProgramStartTime, clock.now()),
                            MessageIcon::None);
    };
}

} // namespace kv
