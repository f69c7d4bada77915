// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's ECU log commands: "Load ECU Log" asks the ECU for its own log, and
// "View ECU Log" turns the log that arrived into LogBuffer and shows it in the logger window.
// Which of the two is available follows StatusE bit 4 at each display tick, and "View ECU Log"
// becomes available when a log arrives.

#include "link/console_state.h"
#include "shell/main_window_access.h"

#include <memory>

namespace kv {

class Clock;
class LoggerWindow;

// The "&ECU Logger" menu while it lives. The clock dates the log's title block;
// everything handed in must outlive it.
class EcuLogCommands {
  public:
    EcuLogCommands(MainWindowAccess& window, ConsoleState& state, const Clock& clock,
                   LoggerWindow& logger);

  private:
    Registrations registered_;
};

[[nodiscard]] std::unique_ptr<EcuLogCommands> InstallEcuLog(MainWindowAccess& window,
                                                            ConsoleState& state, const Clock& clock,
                                                            LoggerWindow& logger);

} // namespace kv
