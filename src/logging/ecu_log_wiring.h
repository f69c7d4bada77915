#pragma once
// The main window's ECU log commands: "Load ECU Log" asks the ECU for its own log, and
// "View ECU Log" turns the log that arrived into LogBuffer and shows it in the logger window.
// Which of the two is available the main window's display tick decides from StatusE bit 4
// (and the receiver enables "View ECU Log" when a log arrives).

#include "app/main_window_access.h"
#include "link/console_state.h"

#include <memory>

namespace kv {

class Clock;
class LoggerWindow;

// The hooks LoadEcuLog and ViewEcuLog while it lives. The clock dates the log's title block;
// everything handed in must outlive it.
class EcuLogCommands {
  public:
    EcuLogCommands(MainWindowAccess& window, ConsoleState& state, const Clock& clock,
                   LoggerWindow& logger);

  private:
    HookSet hooks_;
};

[[nodiscard]] std::unique_ptr<EcuLogCommands> InstallEcuLog(MainWindowAccess& window,
                                                            ConsoleState& state, const Clock& clock,
                                                            LoggerWindow& logger);

} // namespace kv
