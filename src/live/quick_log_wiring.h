#pragma once
// The main window's quick data log and tuning-time commands: R and the REC pad key start or
// stop the quick log (the live display writes its records), and "File" / "Tuning Time" shows
// how long the console has been running.

#include "link/console_state.h"
#include "logging/log_buffer.h"

namespace kv {

class Clock;
class Dialogs;
class form1;

// Plugs the quick log and the tuning-time report into the hooks ToggleQuickLog and TuningTime.
// The clock and the dialogs must outlive the window.
void InstallQuickLog(form1& window, ConsoleState& state, LogBuffer& log, const Clock& clock,
                     Dialogs& dialogs);

} // namespace kv
