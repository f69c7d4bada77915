// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The AFR analysis in the program: one window for the whole run, created when first shown, so
// that live collection goes on while it is closed. "AFR Cell &Analysis" shows it, and its step
// after each frame collects (an add-on step: its failure never touches the link). It opens
// beside the main window, which stays active and keeps its live display going.

#include "analysis/afr_analysis_window.h"
#include "shell/main_window_access.h"

#include <memory>

namespace kv {

class AfrAnalysisOwner {
  public:
    explicit AfrAnalysisOwner(AfrAnalysisContext context);
    // The same, registered with the main window while it lives.
    AfrAnalysisOwner(MainWindowAccess& window, AfrAnalysisContext context);
    AfrAnalysisOwner(const AfrAnalysisOwner&) = delete;
    AfrAnalysisOwner& operator=(const AfrAnalysisOwner&) = delete;

    // Opens the window (beside the main window, which stays shown) or brings it to the front.
    void Show();
    // Shows the window with the analysis of samples made from `frames` recorded frames.
    void ShowSamples(std::vector<AfrSample> samples, std::size_t frames, std::string name);
    // After each complete frame; costs nothing until the window was first shown.
    void OnFrameComplete();

    // The window once it was shown, else nullptr.
    AfrAnalysisWindow* Window() const { return window_.get(); }

  private:
    AfrAnalysisContext context_;
    MainWindowAccess* main_ = nullptr;
    WindowSlot<AfrAnalysisWindow> window_{WindowLife::KeptForTheRun};
    Registrations registered_;
};

[[nodiscard]] std::unique_ptr<AfrAnalysisOwner> InstallAfrAnalysis(MainWindowAccess& window,
                                                                   AfrAnalysisContext context);

} // namespace kv
