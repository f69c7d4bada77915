#pragma once
// Opens the data gauges window from the main window's "&DATA Gauges" menu item.

#include "app/form1_hooks.h"
#include "app/main_window_access.h"
#include "link/console_state.h"
#include "logging/log_buffer.h"
#include "ui/adapters/tick_timer.h"

namespace kv {

class Form3;

// Plugs the window into the hook ShowGauges. Each opening creates a fresh Form3 that is
// discarded when it closes; while one is open, the hook brings it to the front. The hook keeps
// what it needs alive; a window still open when the hooks go is deleted with them.
void InstallGaugesWindow(Form1Hooks& hooks, MainWindowAccess& mainWindow, ConsoleState& state,
                         const LogBuffer& log, TimerFactory& timers);

} // namespace kv
