#pragma once
// One AFR cell analysis: where its samples come from (the live frames or a log), the cells they
// were sorted into, the target table and the confidence threshold. Live collection adds one
// sample per complete frame while it runs; a log is parsed once and placed on the axes in force
// again whenever they change.

#include "analysis/afr_collector.h"
#include "analysis/afr_table_csv.h"
#include "analysis/analysis_axes.h"
#include "analysis/log_samples.h"
#include "link/live_values.h"

#include <string>
#include <string_view>

namespace kv {

enum class AfrSource { Live, Log };

class AfrAnalysis {
  public:
    explicit AfrAnalysis(const AnalysisAxes& axes);

    // --- live ---
    // Starts (or goes on with) live collection; a log shown until then is put away first.
    void StartLive();
    void PauseLive() { collecting_ = false; }
    bool Collecting() const { return collecting_; }
    // The step after each complete frame: adds the frame's sample while collecting.
    AfrCollector::Added OnFrame(const LiveValues& live);
    // Empties the cells (live or log); the source stays.
    void Clear();

    // --- logs ---
    // Shows the analysis of a log text instead of the live one; live collection pauses.
    // `name` says where it came from (a file name, "the current log").
    void UseLog(std::string_view logText, std::string name);
    AfrSource Source() const { return source_; }
    const ParsedLog& Log() const { return log_; }
    const std::string& LogName() const { return logName_; }

    // --- axes ---
    const AnalysisAxes& Axes() const { return axes_; }
    // Takes new axes; a log is placed on them again. Returns whether they differ.
    bool SetAxes(const AnalysisAxes& axes);

    // --- cells, filters, targets, threshold ---
    const AfrCollector& Collector() const { return collector_; }
    const CellStats& Cell(CellPosition cell) const { return collector_.Cell(cell); }
    void SetFilters(const AfrFilterSettings& filters) { collector_.SetFilters(filters); }
    const AfrTable& Targets() const { return targets_; }
    double Target(CellPosition cell) const { return At(targets_, cell); }
    void SetTargets(const AfrTable& targets) { targets_ = targets; }
    void SetTarget(CellPosition cell, double afr) { At(targets_, cell) = afr; }
    int Threshold() const { return threshold_; }
    void SetThreshold(int threshold) { threshold_ = threshold < 1 ? 1 : threshold; }

  private:
    void PlaceLog();

    AnalysisAxes axes_;
    AfrCollector collector_;
    AfrTable targets_ = DefaultTargetTable();
    int threshold_;
    AfrSource source_ = AfrSource::Live;
    bool collecting_ = false;
    CellSettling settling_;
    ParsedLog log_;
    std::string logName_;
};

} // namespace kv
