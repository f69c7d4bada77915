#include "logging/ecu_log_wiring.h"

#include "app/form1.h"
#include "logging/ecu_log.h"
#include "ui/adapters/clock.h"

namespace kv {

void InstallEcuLog(form1& window, ConsoleState& state, LogBuffer& log, const Clock& clock) {
    Form1Hooks& hooks = window.Hooks();
    hooks.LoadEcuLog = [&window, &state] {
        state.receiver.EcuLogText.clear();
        window.Commands().SendLogRequest();
    };
    hooks.ViewEcuLog = [&window, &state, &log, &clock] {
        DecodeEcuLog(state, log, clock.now());
        OpenLoggerWithEcuLog(window);
    };
}

void OpenLoggerWithEcuLog(form1& window) {
    // The hook is read at the click, so it does not matter which window was installed first.
    Run(window.Hooks().ShowLogger);
}

} // namespace kv
