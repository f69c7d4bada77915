// SPDX-License-Identifier: GPL-3.0-or-later
// The log explorer in the program: "Log E&xplorer" in F&unctions opens it beside the main
// window, which stays active and keeps its live display going. The window lives from its first
// opening to the end of the run, so its sources stay while it is closed.
#pragma once

#include "explorer/explorer_window.h"
#include "shell/main_window_access.h"

#include <filesystem>
#include <memory>

namespace kv {

class LogExplorerOwner {
  public:
    explicit LogExplorerOwner(LogExplorerContext context);
    // The same, registered with the main window while it lives.
    LogExplorerOwner(MainWindowAccess& window, LogExplorerContext context);
    LogExplorerOwner(const LogExplorerOwner&) = delete;
    LogExplorerOwner& operator=(const LogExplorerOwner&) = delete;

    // Opens the window (beside the main window, which stays shown) or brings it to the front.
    void Show();
    // Opens the window (or brings it to the front) with `source` added to its sources.
    void ShowSource(ExplorerSource source);
    // The window once it was shown, else nullptr.
    LogExplorerWindow* Window() const { return window_.get(); }

  private:
    LogExplorerContext context_;
    MainWindowAccess* main_ = nullptr;
    WindowSlot<LogExplorerWindow> window_{WindowLife::KeptForTheRun};
    Registrations registered_;
};

// The file dialogs of the window on the desktop: several *.KVL files, a folder.
std::vector<std::string> ChooseLogFiles(QWidget* parent, const std::string& folder);
std::string ChooseLogFolder(QWidget* parent, const std::string& folder);

// The recordings of the drives folder, newest first, each read whole as a source when chosen.
std::vector<DriveSourceChoice> DriveSourcesIn(const std::filesystem::path& folder);

// Registers "Log E&xplorer"; a context without file choosers gets the desktop's dialogs.
[[nodiscard]] std::unique_ptr<LogExplorerOwner> InstallLogExplorer(MainWindowAccess& window,
                                                                   LogExplorerContext context);

} // namespace kv
