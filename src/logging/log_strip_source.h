// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scanned log (LogChartSource) as the samples of the logger's strip chart: channel k is
// field k's quantity, and the status and errors fields give the chart's markers.

#include "logging/log_chart_source.h"
#include "ui/components/strip_sample_source.h"

#include <memory>

namespace kv {

class LogStripSource : public StripSampleSource {
  public:
    explicit LogStripSource(std::shared_ptr<const LogChartSource> log);

    const LogChartSource& log() const { return *log_; }

    int sampleCount() const override { return log_->recordCount(); }
    void Read(int first, int last, std::vector<std::vector<double>>& values,
              std::vector<StripMarker>& markers) const override;
    double maximum(int channel) const override { return Totals(channel).maximum; }
    double minimum(int channel) const override { return Totals(channel).minimum; }
    double sum(int channel) const override { return Totals(channel).sum; }
    int finiteCount(int channel) const override { return Totals(channel).count; }
    StripFold Fold(int channel, int first, int last) const override;
    void MarkerKinds(int first, int last, std::vector<StripMarker>& markers) const override;

  private:
    // All zero for a channel the log has not.
    LogChannelTotals Totals(int channel) const;

    std::shared_ptr<const LogChartSource> log_;
};

// The chart's marker for a log marker at `sample`.
StripMarker ChartMarker(int sample, const LogMarker& marker);

} // namespace kv
