#pragma once
// The main window's ECU log commands: "Load ECU Log" asks the ECU for its own log, and
// "View ECU Log" turns the log that arrived into LogBuffer and shows it in the logger window.
// Which of the two is available the main window's display tick decides from StatusE bit 4
// (and the receiver enables "View ECU Log" when a log arrives).

#include "link/console_state.h"
#include "logging/log_buffer.h"

namespace kv {

class Clock;
class form1;

// Plugs the two commands into the hooks LoadEcuLog and ViewEcuLog. The clock dates the log's
// title block and must outlive the window.
void InstallEcuLog(form1& window, ConsoleState& state, LogBuffer& log, const Clock& clock);

// "View ECU Log" after decoding: opens the logger window exactly as "Data &LOGGER" does; the
// logger shows a LogBuffer that holds a log at once, as a closed log.
void OpenLoggerWithEcuLog(form1& window);

} // namespace kv
