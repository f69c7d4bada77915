// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's quick data log and tuning-time commands: R, the REC pad key (and Help /
// About before its window) start or stop the quick log (the live display writes its records),
// and "File" / "Tuning Time" shows how long the console has been running.

#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "shell/main_window_access.h"

#include <memory>

namespace kv {

class Clock;
class Dialogs;

// The quick-log toggle and "Tuning Time" while it lives. Everything handed in must outlive it.
class QuickLogCommands {
  public:
    QuickLogCommands(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                     const Clock& clock, Dialogs& dialogs);

  private:
    bool quickLogWasRecording_ = false;
    Registrations registered_;
};

[[nodiscard]] std::unique_ptr<QuickLogCommands> InstallQuickLog(MainWindowAccess& window,
                                                                ConsoleState& state, LogBuffer& log,
                                                                const Clock& clock,
                                                                Dialogs& dialogs);

} // namespace kv
