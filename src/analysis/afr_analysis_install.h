#pragma once
// The AFR analysis in the program: one window for the whole run, created when first shown, so
// that live collection goes on while it is closed. The main window calls Show from its menu
// item and OnFrameComplete after each complete frame.

#include "analysis/afr_analysis_window.h"
#include "app/main_window_access.h"

#include <memory>

namespace kv {

class AfrAnalysisOwner {
  public:
    explicit AfrAnalysisOwner(AfrAnalysisContext context);
    // The same, plugged into the hooks ShowAfrAnalysis and UpdateAfrAnalysis while it lives.
    AfrAnalysisOwner(MainWindowAccess& window, AfrAnalysisContext context);
    ~AfrAnalysisOwner();
    AfrAnalysisOwner(const AfrAnalysisOwner&) = delete;
    AfrAnalysisOwner& operator=(const AfrAnalysisOwner&) = delete;

    // Opens the window (beside the main window, which stays shown) or brings it to the front.
    void Show();
    // After each complete frame; costs nothing until the window was first shown.
    void OnFrameComplete();

    // The window once it was shown, else nullptr.
    AfrAnalysisWindow* Window() const { return window_.get(); }

  private:
    AfrAnalysisContext context_;
    std::unique_ptr<AfrAnalysisWindow> window_;
    std::unique_ptr<HookSet> hooks_;
};

std::unique_ptr<AfrAnalysisOwner> InstallAfrAnalysis(AfrAnalysisContext context);
[[nodiscard]] std::unique_ptr<AfrAnalysisOwner> InstallAfrAnalysis(MainWindowAccess& window,
                                                                   AfrAnalysisContext context);

} // namespace kv
