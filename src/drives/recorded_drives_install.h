// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recorded drives in the program: "Recorded &Drives" in the Functions menu opens the
// window beside the main window, which stays active; the stretch goes to the logger and the
// AFR analysis of this run.

#include "drives/recorded_drives_window.h"
#include "shell/main_window_access.h"

#include <memory>

namespace kv {

class AfrAnalysisOwner;
class LoggerWindow;

class RecordedDrivesOwner {
  public:
    RecordedDrivesOwner(MainWindowAccess& window, RecordedDrivesContext context);
    RecordedDrivesOwner(const RecordedDrivesOwner&) = delete;
    RecordedDrivesOwner& operator=(const RecordedDrivesOwner&) = delete;

    // Opens the window (beside the main window) or brings it to the front, the list read again.
    void Show();
    // The window once it was shown, else nullptr.
    RecordedDrivesWindow* Window() const { return window_.get(); }

  private:
    RecordedDrivesContext context_;
    MainWindowAccess& main_;
    WindowSlot<RecordedDrivesWindow> window_{WindowLife::KeptForTheRun};
    Registrations registered_;
};

// The context of this run: the drive recorder's settings and folders from the environment
// (as the console's start reads them), the logger and the AFR analysis to hand stretches to.
RecordedDrivesContext RecordedDrivesContextOf(MainWindowAccess& window, LoggerWindow& logger,
                                              AfrAnalysisOwner& analysis, Dialogs& dialogs,
                                              Sound& sound,
                                              RecordedDrivesContext::Explore explore = {});

[[nodiscard]] std::unique_ptr<RecordedDrivesOwner>
InstallRecordedDrives(MainWindowAccess& window, LoggerWindow& logger, AfrAnalysisOwner& analysis,
                      Dialogs& dialogs, Sound& sound, RecordedDrivesContext::Explore explore = {});

} // namespace kv
