// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data side of a strip chart, free of Qt: channels of real values numbered by sample, the
// visible window, the cursor, markers and per-channel statistics.
//
// Each channel grows on its own: adding a value to channel c gives it its next sample, so
// channels may be filled in any order, and a channel that is never given values (the REFs chart's
// second trace) stays empty. The point count is the number of samples of the longest channel
// since the last clear. While the count grows, the window scrolls to show the last `span`
// samples; setting the bounds moves it until the next sample arrives. A channel keeps at most
// `capacity` samples: older ones are dropped, but samples keep their numbers.
// Channel and marker indexes outside the chart throw std::out_of_range.
//
// A chart may take its first samples from a StripSampleSource (a long log) instead: it then
// holds only the source's samples and markers of its window and a margin for scrolling, read
// again whenever the window leaves them; a window wider than kHeldViewLimit holds none and is
// drawn from the source's folds. Samples added afterwards follow the source's, held as above.

#include "ui/components/strip_sample_source.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv {

struct ChannelStatistics {
    double maximum = 0;
    double minimum = 0;
    double mean = 0;
    int count = 0;
};

class StripChartData {
  public:
    static constexpr int kDefaultSpan = 50;
    static constexpr int kDefaultCapacity = 100000;
    // The widest window whose source samples are held (and drawn) one by one.
    static constexpr int kHeldViewLimit = 16384;

    explicit StripChartData(int channelCount = 1);

    int channelCount() const { return static_cast<int>(channels_.size()); }
    // Keeps the samples of the channels that remain; new channels start empty. At least 1.
    void setChannelCount(int count);

    // Samples kept per channel (at least 1); older samples are dropped first.
    void setCapacity(int samples);
    int capacity() const { return capacity_; }

    // Empties every channel and the markers and lets go of the source; point count 0, window
    // 0..span. The cursor, span and paused flag stay.
    void clear();

    // Clears, then takes the source's samples as samples 1..sampleCount() of every channel (even
    // while paused) and scrolls to the latest of them.
    void setSource(std::shared_ptr<const StripSampleSource> source);
    int sourcedCount() const { return sourced_; }
    // Source samples first..last (clamped) held, when they are no more than kHeldViewLimit:
    // read now unless held already, with as many again on either side for scrolling.
    void holdSamples(int first, int last) const;
    // The source samples held: the first and the count (0 when none).
    int heldFirst() const { return heldFirst_; }
    int heldCount() const;

    // Appends the channel's next sample. Ignored while paused (returns false then).
    bool addValue(int channel, double value);
    // One value to each of channels 0 .. values.size()-1.
    bool addSample(std::span<const double> values);

    int pointCount() const { return pointCount_; }
    int channelPointCount(int channel) const;
    // Number of the oldest sample the channel still holds (1 until samples are dropped).
    int firstSample(int channel) const;
    // The channel's value at sample number `sample`, if it has one (a source sample not held is
    // read from the source).
    std::optional<double> valueAt(int channel, int sample) const;
    // The samples added (not those of a source) the channel still holds, from firstSample().
    const std::deque<double>& channelValues(int channel) const;
    // The channel's samples first..last folded, the source's as finely as they are held.
    StripFold fold(int channel, int first, int last) const;

    // Samples across the plot while it scrolls (at least 1); the window moves to the last span
    // samples at once.
    void setSpan(int samples);
    int span() const { return span_; }

    double lowerBound() const { return lower_; }
    double upperBound() const { return upper_; }
    void setLowerBound(double bound);
    void setUpperBound(double bound);
    void setWindow(double lower, double upper);

    // A sample number; not limited to the samples held (a cleared chart keeps its cursor).
    double cursor() const { return cursor_; }
    void setCursor(double position) { cursor_ = position; }
    // The sample the cursor stands on: its position rounded to the nearest whole number.
    int cursorSample() const;
    // The channel's value at the cursor; 0 when the channel holds no sample there.
    double valueAtCursor(int channel) const;

    // Over all samples the channel holds, and all of a source's; all 0 for an empty channel.
    // Non-finite values are left out.
    ChannelStatistics statistics(int channel) const;
    double maximum(int channel) const { return statistics(channel).maximum; }
    double minimum(int channel) const { return statistics(channel).minimum; }
    double mean(int channel) const { return statistics(channel).mean; }

    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    // A marker at the latest sample (sample 0 on an empty chart). Ignored while paused.
    bool addMarker(double value, std::uint32_t rgb, int shape, std::string text = {});
    // The markers held, in sample order: the source's of the samples held, then those added.
    std::vector<StripMarker> markers() const;
    // The markers held among samples first..last.
    std::vector<StripMarker> markersBetween(int first, int last) const;
    // One marker of each kind among samples first..last, at sample `first`; the source's as
    // coarse as its folds where they are not held.
    std::vector<StripMarker> markerKindsBetween(int first, int last) const;

  private:
    struct Channel {
        std::deque<double> values;
        int count = 0; // samples added since the last clear, kept or dropped
    };
    const Channel& channelAt(int channel) const;
    Channel& channelAt(int channel);
    void scrollToLatest();
    void dropOldMarkers();
    // Holds the source samples of the window (or none, when it is too wide).
    void holdWindow();
    void releaseHeld() const;
    bool holds(int first, int last) const;
    // The source samples first..last as a range that exists, empty when first > last.
    std::pair<int, int> sourcedPart(int first, int last) const;

    std::vector<Channel> channels_;
    std::deque<StripMarker> markers_; // of the samples added
    std::shared_ptr<const StripSampleSource> source_;
    int sourced_ = 0;
    // The source samples held: a cache of what the window shows, filled by const readers too.
    mutable int heldFirst_ = 0;
    mutable std::vector<std::vector<double>> held_; // per channel
    mutable std::vector<StripMarker> heldMarkers_;
    int capacity_ = kDefaultCapacity;
    int pointCount_ = 0;
    int span_ = kDefaultSpan;
    double lower_ = 0;
    double upper_ = kDefaultSpan;
    double cursor_ = 0;
    bool paused_ = false;
};

} // namespace kv
