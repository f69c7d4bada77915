// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_analysis_install.h"

#include "shell/menu_places.h"
#include "shell/step_places.h"

namespace kv {

// With no main window nothing is registered: no menu item, no step. Frames then reach the analysis
// only through explicit OnFrameComplete calls.
AfrAnalysisOwner::AfrAnalysisOwner(AfrAnalysisContext context) : context_(std::move(context)) {}

AfrAnalysisOwner::AfrAnalysisOwner(MainWindowAccess& window, AfrAnalysisContext context)
    : context_(std::move(context)), main_(&window) {
    // Both registrations go into registered_ and end with this owner. Their lambdas capture
    // `this`, which is why copying is deleted.
    window.Menus().Add(MenuItem("AfrAnalysis", "AFR Cell &Analysis", "Main_Functions",
                                menu_place::functions::AfrAnalysis, [this] { Show(); }),
                       registered_);
    window.Steps().afterEachFrame.Add(
        step_place::after_frame::AddOns, "AFR analysis", StepFailure::StaysWithTheStep,
        [this] { OnFrameComplete(); }, registered_);
}

void AfrAnalysisOwner::Show() {
    // The factory runs only on the first open; every later call returns the same window.
    AfrAnalysisWindow& window = window_.Open([this] { return new AfrAnalysisWindow(context_); });
    if (main_ != nullptr) {
        main_->KeepActiveBeside(window);
    }
    window.Show();
}

void AfrAnalysisOwner::ShowSamples(std::vector<AfrSample> samples, std::size_t frames,
                                   std::string name) {
    Show();
    // Show has just opened the window, so get() is not null here.
    window_.get()->UseSamples(std::move(samples), frames, std::move(name));
}

void AfrAnalysisOwner::OnFrameComplete() {
    // Until the window first exists, this step does nothing and nothing is collected.
    if (AfrAnalysisWindow* window = window_.get()) {
        window->OnFrameComplete();
    }
}

std::unique_ptr<AfrAnalysisOwner> InstallAfrAnalysis(MainWindowAccess& window,
                                                     AfrAnalysisContext context) {
    return std::make_unique<AfrAnalysisOwner>(window, std::move(context));
}

} // namespace kv
