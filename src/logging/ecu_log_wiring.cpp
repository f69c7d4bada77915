#include "logging/ecu_log_wiring.h"

#include "app/form1.h"
#include "logging/ecu_log.h"
#include "logging/logger_install.h"
#include "ui/adapters/clock.h"

namespace kv {

void InstallEcuLog(form1& window, ConsoleState& state, const Clock& clock, LoggerWindow& logger) {
    Form1Hooks& hooks = window.Hooks();
    hooks.LoadEcuLog = [&window, &state] {
        state.receiver.EcuLogText.clear();
        window.Commands().SendLogRequest();
    };
    // LogBuffer becomes the decoded log, whatever it held, and the logger opens as from
    // "Data &LOGGER", showing it at once as a closed log.
    hooks.ViewEcuLog = [&state, &clock, &logger] {
        logger.OpenWithLog(DecodeEcuLog(state.receiver.EcuLogText, clock.now()));
    };
}

} // namespace kv
