#pragma once
// The main window's ECU log commands: "Load ECU Log" asks the ECU for its own log, and
// "View ECU Log" turns the log that arrived into LogBuffer and shows it in the logger window.
// Which of the two is available the main window's display tick decides from StatusE bit 4
// (and the receiver enables "View ECU Log" when a log arrives).

#include "link/console_state.h"

namespace kv {

class Clock;
class LoggerWindow;
class form1;

// Plugs the two commands into the hooks LoadEcuLog and ViewEcuLog. The clock dates the log's
// title block; it and the logger must outlive the window.
void InstallEcuLog(form1& window, ConsoleState& state, const Clock& clock, LoggerWindow& logger);

} // namespace kv
