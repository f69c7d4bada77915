#include "logging/ecu_log_wiring.h"

#include "console/key_commands.h"
#include "logging/ecu_log.h"
#include "logging/logger_install.h"
#include "ui/adapters/clock.h"

namespace kv {

EcuLogCommands::EcuLogCommands(MainWindowAccess& window, ConsoleState& state, const Clock& clock,
                               LoggerWindow& logger)
    : hooks_(window.Hooks()) {
    hooks_.Set(&MainWindowHooks::LoadEcuLog, [&window, &state] {
        state.receiver.EcuLogText.clear();
        window.Commands().SendLogRequest();
    });
    // LogBuffer becomes the decoded log, whatever it held, and the logger opens as from
    // "Data &LOGGER", showing it at once as a closed log.
    hooks_.Set(&MainWindowHooks::ViewEcuLog, [&state, &clock, &logger] {
        logger.OpenWithLog(DecodeEcuLog(state.receiver.EcuLogText, clock.now()));
    });
}

std::unique_ptr<EcuLogCommands> InstallEcuLog(MainWindowAccess& window, ConsoleState& state,
                                              const Clock& clock, LoggerWindow& logger) {
    return std::make_unique<EcuLogCommands>(window, state, clock, logger);
}

} // namespace kv
