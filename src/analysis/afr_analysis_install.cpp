#include "analysis/afr_analysis_install.h"

namespace kv {

AfrAnalysisOwner::AfrAnalysisOwner(AfrAnalysisContext context) : context_(std::move(context)) {}

AfrAnalysisOwner::AfrAnalysisOwner(MainWindowAccess& window, AfrAnalysisContext context)
    : context_(std::move(context)), hooks_(std::make_unique<HookSet>(window.Hooks())) {
    hooks_->Set(&MainWindowHooks::ShowAfrAnalysis, [this] { Show(); });
    hooks_->Set(&MainWindowHooks::UpdateAfrAnalysis, [this] { OnFrameComplete(); });
}

AfrAnalysisOwner::~AfrAnalysisOwner() {
    hooks_.reset(); // the hooks go before the window they call
}

void AfrAnalysisOwner::Show() {
    if (!window_) {
        window_ = std::make_unique<AfrAnalysisWindow>(context_);
    }
    window_->Show();
}

void AfrAnalysisOwner::OnFrameComplete() {
    if (window_) {
        window_->OnFrameComplete();
    }
}

std::unique_ptr<AfrAnalysisOwner> InstallAfrAnalysis(AfrAnalysisContext context) {
    return std::make_unique<AfrAnalysisOwner>(std::move(context));
}

std::unique_ptr<AfrAnalysisOwner> InstallAfrAnalysis(MainWindowAccess& window,
                                                     AfrAnalysisContext context) {
    return std::make_unique<AfrAnalysisOwner>(window, std::move(context));
}

} // namespace kv
