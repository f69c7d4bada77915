// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_analysis.h"

#include "analysis/afr_suggestions.h"
#include "analysis/live_samples.h"

namespace kv {

// Starts on the live source, not collecting, with the default threshold and dead band. SetSources
// must run here so that both collectors know the top RPM of the axes before the first sample
// arrives.
AfrAnalysis::AfrAnalysis(const AnalysisAxes& axes)
    : axes_(axes), threshold_(kDefaultConfidenceThreshold), deadBand_(kDefaultDeadBandPercent) {
    SetSources();
}

void AfrAnalysis::StartLive() {
    // Acts only when a log is shown: the parsed log, the given samples and the log collector are
    // dropped. live_ is not touched, so the samples collected before the log was shown come back.
    if (source_ == AfrSource::Log) {
        source_ = AfrSource::Live;
        parsedLog_ = {};
        givenSamples_ = {};
        sampleFrames_ = 0;
        logName_.clear();
        log_.Clear();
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
    // live_ takes the sample whatever source is shown. OnFrame only gets this far while
    // collecting_ is true, and UseLog and UseSamples both clear it.
    return live_.Add(*sample);
}

void AfrAnalysis::Clear() {
    // Clearing a log's cells also forgets the log itself. The source stays Log but shows nothing,
    // and live_ keeps its samples.
    if (source_ == AfrSource::Log) {
        log_.Clear();
        parsedLog_ = {};
        givenSamples_ = {};
        sampleFrames_ = 0;
        logName_.clear();
        return;
    }
    live_.Clear();
    settling_.Reset();
}

void AfrAnalysis::UseLog(std::string_view logText, std::string name) {
    UseLog(ParseAfrLog(logText), std::move(name));
}

void AfrAnalysis::UseLog(ParsedLog log, std::string name) {
    // Order matters here: SetSources reads sampleFrames_ and parsedLog_ to choose the log's filter
    // source, and PlaceLog must come after SetSources.
    collecting_ = false;
    source_ = AfrSource::Log;
    parsedLog_ = std::move(log);
    givenSamples_ = {};
    sampleFrames_ = 0;
    logName_ = std::move(name);
    SetSources();
    PlaceLog();
}

void AfrAnalysis::UseSamples(std::vector<AfrSample> samples, std::size_t frames, std::string name) {
    collecting_ = false;
    source_ = AfrSource::Log;
    parsedLog_ = {};
    givenSamples_ = std::move(samples);
    // A positive `frames` is what makes PlaceLog use these samples. With 0, PlaceLog bins the
    // empty parsedLog_ instead.
    sampleFrames_ = frames;
    logName_ = std::move(name);
    SetSources();
    PlaceLog();
}

void AfrAnalysis::SetFilters(const AfrFilterSettings& filters) {
    live_.SetFilters(filters);
    log_.SetFilters(filters);
}

// Only labels and sites are compared. A difference re-places a log on the new axes, but the cells
// already in live_ stay as they were sorted.
bool AfrAnalysis::SetAxes(const AnalysisAxes& axes) {
    const bool changed = axes.rowLabels != axes_.rowLabels ||
                         axes.columnLabels != axes_.columnLabels ||
                         axes.rpmSites != axes_.rpmSites || axes.loadSites != axes_.loadSites;
    if (!changed) {
        return false;
    }
    axes_ = axes;
    SetSources();
    if (source_ == AfrSource::Log) {
        PlaceLog();
    }
    return true;
}

void AfrAnalysis::SetSources() {
    // back() needs at least one RPM site in the axes.
    const double topRpm = axes_.rpmSites.back();
    live_.SetSource({true, true, topRpm});
    // Given samples carry every field a live frame does, so every filter applies to them. A parsed
    // log's filters depend on what its ECU status field reports.
    log_.SetSource(sampleFrames_ > 0 ? AfrFilterSource{true, true, topRpm}
                                     : LogFilterSource(parsedLog_.ecuStatus, topRpm));
}

void AfrAnalysis::PlaceLog() {
    // Replaces the previous placement whole. A parsed log is binned again from parsedLog_ on each
    // call, while given samples keep the cells the ECU reported.
    log_.Replace(sampleFrames_ > 0 ? givenSamples_ : BinLog(parsedLog_, axes_));
}

} // namespace kv
