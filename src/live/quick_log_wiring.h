#pragma once
// The main window's quick data log and tuning-time commands: R and the REC pad key start or
// stop the quick log (the live display writes its records), and "File" / "Tuning Time" shows
// how long the console has been running.

#include "app/main_window_access.h"
#include "link/console_state.h"
#include "logging/log_buffer.h"

#include <memory>

namespace kv {

class Clock;
class Dialogs;

// The hooks ToggleQuickLog and TuningTime while it lives. Everything handed in must outlive it.
class QuickLogCommands {
  public:
    QuickLogCommands(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                     const Clock& clock, Dialogs& dialogs);

  private:
    HookSet hooks_;
};

[[nodiscard]] std::unique_ptr<QuickLogCommands> InstallQuickLog(MainWindowAccess& window,
                                                                ConsoleState& state, LogBuffer& log,
                                                                const Clock& clock,
                                                                Dialogs& dialogs);

} // namespace kv
