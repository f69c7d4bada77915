// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/quick_log_wiring.h"

#include "logging/drive_marks.h"
#include "logging/quick_log.h"
#include "logging/tuning_time.h"
#include "shell/menu_places.h"
#include "shell/step_places.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"

namespace kv {

// All three hooks go into registered_. The lambdas capture the references handed in, and the tick
// step also captures this.
QuickLogCommands::QuickLogCommands(MainWindowAccess& window, ConsoleState& state, LogBuffer& log,
                                   const Clock& clock, Dialogs& dialogs) {
    // The clock is read at the moment of the press, and that time is what ToggleQuickLog receives.
    window.Menus().OnKey(
        KeyAction::PressRecAndToggleLog,
        [&state, &log, &clock] { ToggleQuickLog(state, log, clock.now()); }, registered_);
    // The report is built when the item is chosen, from the window's start time and the clock's
    // current time.
    window.Menus().Add(MenuItem("TuningTime", "Tuning Time", "file", menu_place::file::TuningTime,
                                [&window, &clock, &dialogs] {
                                    dialogs.showMessage(
                                        TuningTimeReport(window.ProgramStartedAt(), clock.now()),
                                        MessageIcon::None);
                                }),
                       registered_);
    // The main window stops the quick log itself when another window takes the activation
    // and at the disconnected look; the drive recording learns it at the next display tick.
    window.Steps().atDisplayTick.Add(
        step_place::display_tick::QuickLogMark, "quick log stop mark",
        StepFailure::StaysWithTheStep,
        [this, &state, &log] {
            // Edge detection writes one QuickStop mark per change from recording to not recording,
            // however many ticks follow. The flag starts false, so ticks with no log running write
            // nothing.
            if (quickLogWasRecording_ && !state.QuickLogRecording) {
                MarkDrive(log, DriveMarkKind::QuickStop);
            }
            quickLogWasRecording_ = state.QuickLogRecording;
        },
        registered_);
}

// The caller owns the result. The tick step holds this, so the object must stay alive while that
// step can run.
std::unique_ptr<QuickLogCommands> InstallQuickLog(MainWindowAccess& window, ConsoleState& state,
                                                  LogBuffer& log, const Clock& clock,
                                                  Dialogs& dialogs) {
    return std::make_unique<QuickLogCommands>(window, state, log, clock, dialogs);
}

} // namespace kv
