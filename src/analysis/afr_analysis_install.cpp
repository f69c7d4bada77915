#include "analysis/afr_analysis_install.h"

namespace kv {

AfrAnalysisOwner::AfrAnalysisOwner(AfrAnalysisContext context) : context_(std::move(context)) {}

AfrAnalysisOwner::~AfrAnalysisOwner() = default;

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

} // namespace kv
