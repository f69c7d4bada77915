#include "analysis/afr_analysis.h"

#include "analysis/afr_suggestions.h"
#include "analysis/live_samples.h"

namespace kv {

AfrAnalysis::AfrAnalysis(const AnalysisAxes& axes)
    : axes_(axes), threshold_(kDefaultConfidenceThreshold) {}

void AfrAnalysis::StartLive() {
    if (source_ == AfrSource::Log) {
        source_ = AfrSource::Live;
        log_ = {};
        logName_.clear();
        collector_.Clear();
    }
    // The frames before the pause tell nothing about how long the engine has been in the cell.
    settling_.Reset();
    collecting_ = true;
}

AfrCollector::Added AfrAnalysis::OnFrame(const LiveValues& live) {
    if (!collecting_) {
        return {};
    }
    const std::optional<AfrSample> sample = LiveSample(live, settling_);
    if (!sample) {
        return {};
    }
    return collector_.Add(*sample);
}

void AfrAnalysis::Clear() {
    collector_.Clear();
    settling_.Reset();
    if (source_ == AfrSource::Log) {
        log_ = {};
        logName_.clear();
    }
}

void AfrAnalysis::UseLog(std::string_view logText, std::string name) {
    collecting_ = false;
    source_ = AfrSource::Log;
    log_ = ParseAfrLog(logText);
    logName_ = std::move(name);
    PlaceLog();
}

bool AfrAnalysis::SetAxes(const AnalysisAxes& axes) {
    const bool changed = axes.rowLabels != axes_.rowLabels ||
                         axes.columnLabels != axes_.columnLabels ||
                         axes.rpmSites != axes_.rpmSites || axes.loadSites != axes_.loadSites;
    if (!changed) {
        return false;
    }
    axes_ = axes;
    if (source_ == AfrSource::Log) {
        PlaceLog();
    }
    return true;
}

void AfrAnalysis::PlaceLog() {
    collector_.Replace(BinLog(log_, axes_));
}

} // namespace kv
