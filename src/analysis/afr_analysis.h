// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One AFR cell analysis: where its samples come from (the live frames or a log), the cells they
// were sorted into, the target table, the confidence threshold and the dead band. Live
// collection adds one sample per complete frame while it runs; a log is parsed once and placed
// on the axes in force again whenever they change. A log shown puts the live collection aside,
// whole: going back to live shows it again, so no collected sample is lost to a log.

#include "analysis/afr_collector.h"
#include "analysis/afr_table_csv.h"
#include "analysis/analysis_axes.h"
#include "analysis/log_samples.h"
#include "link/live_values.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class AfrSource { Live, Log };

class AfrAnalysis {
  public:
    explicit AfrAnalysis(const AnalysisAxes& axes);

    // --- live ---
    // Starts (or goes on with) live collection; a log shown until then is put away first and
    // the live collection set aside for it is shown again.
    void StartLive();
    void PauseLive() { collecting_ = false; }
    bool Collecting() const { return collecting_; }
    // The step after each complete frame: adds the frame's sample while collecting.
    AfrCollector::Added OnFrame(const LiveValues& live);
    // Empties the cells shown (live or log); the source stays.
    void Clear();
    // The samples the live collection holds, also while a log is shown.
    std::uint64_t LiveSamples() const { return live_.Samples(); }

    // --- logs ---
    // Shows the analysis of a log text instead of the live one; live collection pauses and its
    // samples are set aside.
    // `name` says where it came from (a file name, "the current log").
    void UseLog(std::string_view logText, std::string name);
    void UseLog(ParsedLog log, std::string name);
    // Shows samples made elsewhere (a recorded drive's frames, which carry all a live frame
    // carries, so every filter applies as live) in the same way; they stay in the cells the ECU
    // reported whatever the axes. `frames` is how many frames they came from.
    void UseSamples(std::vector<AfrSample> samples, std::size_t frames, std::string name);
    // Frames of the samples shown by UseSamples, 0 while a log or live is shown.
    std::size_t SampleFrames() const { return sampleFrames_; }
    AfrSource Source() const { return source_; }
    const ParsedLog& Log() const { return parsedLog_; }
    const std::string& LogName() const { return logName_; }

    // --- axes ---
    const AnalysisAxes& Axes() const { return axes_; }
    // Takes new axes; a log is placed on them again. Returns whether they differ.
    bool SetAxes(const AnalysisAxes& axes);

    // --- cells, filters, targets, threshold ---
    // The collection shown: the live one, or the log's.
    const AfrCollector& Collector() const { return source_ == AfrSource::Log ? log_ : live_; }
    const CellStats& Cell(CellPosition cell) const { return Collector().Cell(cell); }
    const AfrFilterSettings& Filters() const { return live_.Filters(); }
    void SetFilters(const AfrFilterSettings& filters);
    // Whether a filter can find anything in the source shown.
    bool FilterApplies(AfrFilter filter) const {
        return kv::FilterApplies(filter, Collector().Source());
    }
    const AfrTable& Targets() const { return targets_; }
    double Target(CellPosition cell) const { return At(targets_, cell); }
    void SetTargets(const AfrTable& targets) { targets_ = targets; }
    void SetTarget(CellPosition cell, double afr) { At(targets_, cell) = afr; }
    int Threshold() const { return threshold_; }
    void SetThreshold(int threshold) { threshold_ = threshold < 1 ? 1 : threshold; }
    // Percent: a cell whose suggested change lies within it stays as it is.
    double DeadBand() const { return deadBand_; }
    void SetDeadBand(double percent) { deadBand_ = percent < 0 ? 0 : percent; }

  private:
    void PlaceLog();
    void SetSources();

    AnalysisAxes axes_;
    AfrCollector live_;
    AfrCollector log_;
    AfrTable targets_ = DefaultTargetTable();
    int threshold_;
    double deadBand_;
    AfrSource source_ = AfrSource::Live;
    bool collecting_ = false;
    CellSettling settling_;
    ParsedLog parsedLog_;
    std::vector<AfrSample> givenSamples_; // UseSamples
    std::size_t sampleFrames_ = 0;
    std::string logName_;
};

} // namespace kv
