// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/strip_chart_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace kv {

// At least one channel always exists, so channel 0 is valid on every chart; a count of 0 or less
// gives one channel.
StripChartData::StripChartData(int channelCount) : channels_(std::max(1, channelCount)) {}

void StripChartData::setChannelCount(int count) {
    // New channels start with count 0 and no values, and removed channels take their counts with
    // them.
    channels_.resize(std::max(1, count));
    // The point count is worked out again as the largest remaining count, so removing the longest
    // channel lowers it.
    pointCount_ = 0;
    for (const Channel& channel : channels_) {
        pointCount_ = std::max(pointCount_, channel.count);
    }
}

// Each channel is trimmed from the front, while its count stays the same, so the samples kept keep
// their numbers. For example, count 150 with capacity 100 keeps samples 51..150.
void StripChartData::setCapacity(int samples) {
    capacity_ = std::max(1, samples);
    for (Channel& channel : channels_) {
        while (channel.values.size() > static_cast<std::size_t>(capacity_)) {
            channel.values.pop_front();
        }
    }
    // The oldest kept sample number and the marker limit both depend on capacity_, so markers are
    // trimmed again here.
    dropOldMarkers();
}

void StripChartData::clear() {
    for (Channel& channel : channels_) {
        channel.values.clear();
        channel.count = 0;
    }
    markers_.clear();
    source_.reset();
    sourced_ = 0;
    // The cache is released before scrollToLatest. With sourced_ now 0, holdWindow returns at once
    // and does not refill it.
    releaseHeld();
    pointCount_ = 0;
    scrollToLatest();
}

void StripChartData::setSource(std::shared_ptr<const StripSampleSource> source) {
    clear();
    if (!source) {
        return;
    }
    source_ = std::move(source);
    // A negative sample count from the source is taken as 0.
    sourced_ = std::max(0, source_->sampleCount());
    for (Channel& channel : channels_) {
        // Values stay empty while the count is sourced_, so firstSample() gives sourced_ + 1 and
        // samples added later are numbered after the source's.
        channel.count = sourced_;
    }
    pointCount_ = sourced_;
    scrollToLatest();
}

int StripChartData::heldCount() const {
    // holdSamples gives every channel's vector the same length, so channel 0's length is the held
    // count.
    return held_.empty() ? 0 : static_cast<int>(held_.front().size());
}

void StripChartData::releaseHeld() const {
    heldFirst_ = 0;
    held_.clear();
    heldMarkers_.clear();
}

bool StripChartData::holds(int first, int last) const {
    // The whole range first..last must lie in the held block. For example, heldFirst 100 with 300
    // held covers samples 100..399.
    return heldCount() > 0 && first >= heldFirst_ && last < heldFirst_ + heldCount();
}

std::pair<int, int> StripChartData::sourcedPart(int first, int last) const {
    // The range is clamped to 1..sourced_. Without a source sourced_ is 0, so the result is always
    // empty (first > last).
    return {std::max(first, 1), std::min(last, sourced_)};
}

// This method is const but fills the mutable cache. A non-empty clamped range implies sourced_ >=
// 1, which only setSource sets together with source_.
void StripChartData::holdSamples(int first, int last) const {
    std::tie(first, last) = sourcedPart(first, last);
    if (first > last || last - first + 1 > kHeldViewLimit || holds(first, last)) {
        return;
    }
    // Read as many again on either side. For example, 200..299 gives a margin of 100 and reads
    // 100..399, clamped to 1..sourced_.
    const int margin = last - first + 1;
    const int from = std::max(1, first - margin);
    const int to = std::min(sourced_, last + margin);
    releaseHeld();
    // The outer vector is sized before Read so that every channel has a vector to fill. It is
    // sized again afterwards in case Read changed it.
    held_.resize(channels_.size());
    source_->Read(from, to, held_, heldMarkers_);
    held_.resize(channels_.size());
    const auto count = static_cast<std::size_t>(to - from + 1);
    for (std::vector<double>& values : held_) {
        values.resize(count, 0.0); // channels the source has not
    }
    heldFirst_ = from;
}

void StripChartData::holdWindow() {
    if (sourced_ == 0) {
        return;
    }
    // Non-finite bounds count as 0. Clamping to -1..sourced_+1 keeps the floor and ceil results
    // inside int range before the cast.
    const double lower = std::isfinite(lower_) ? std::clamp(lower_, -1.0, sourced_ + 1.0) : 0;
    const double upper = std::isfinite(upper_) ? std::clamp(upper_, -1.0, sourced_ + 1.0) : 0;
    // The range is widened outwards, so bounds 10.4..60.2 ask for samples 10..61.
    const auto [first, last] =
        sourcedPart(static_cast<int>(std::floor(lower)), static_cast<int>(std::ceil(upper)));
    if (first > last || last - first + 1 > kHeldViewLimit) {
        releaseHeld(); // nothing of the source in view, or drawn from its folds
        return;
    }
    holdSamples(first, last);
}

const StripChartData::Channel& StripChartData::channelAt(int channel) const {
    if (channel < 0 || channel >= channelCount()) {
        throw std::out_of_range("strip chart channel " + std::to_string(channel));
    }
    return channels_[static_cast<std::size_t>(channel)];
}

StripChartData::Channel& StripChartData::channelAt(int channel) {
    // Reuses the const overload's range check; this is valid because *this is not const here.
    return const_cast<Channel&>(std::as_const(*this).channelAt(channel));
}

bool StripChartData::addValue(int channel, double value) {
    // The index is checked before the pause test, so a bad channel throws even while paused.
    Channel& target = channelAt(channel);
    if (paused_) {
        return false;
    }
    target.values.push_back(value);
    // The count grows even when the value is dropped below, so sample numbers keep running past
    // capacity.
    ++target.count;
    if (target.values.size() > static_cast<std::size_t>(capacity_)) {
        target.values.pop_front();
    }
    // Only a channel that becomes the longest scrolls the window, which overwrites any bounds the
    // user set. A channel catching up to the others leaves the window alone.
    if (target.count > pointCount_) {
        pointCount_ = target.count;
        scrollToLatest();
        dropOldMarkers();
    }
    return true;
}

bool StripChartData::addSample(std::span<const double> values) {
    if (values.size() > channels_.size()) {
        // Too many values throw before any is added; fewer values leave the higher channels
        // untouched.
        throw std::out_of_range("strip chart sample of " + std::to_string(values.size()) +
                                " values");
    }
    bool added = false;
    for (std::size_t c = 0; c < values.size(); ++c) {
        // addValue is called first so the || cannot skip it once added is true.
        added = addValue(static_cast<int>(c), values[c]) || added;
    }
    return added;
}

int StripChartData::channelPointCount(int channel) const {
    return channelAt(channel).count;
}

int StripChartData::firstSample(int channel) const {
    const Channel& c = channelAt(channel);
    // Example: count 150 holding 100 values gives 51. An empty channel gives count + 1.
    return c.count - static_cast<int>(c.values.size()) + 1;
}

std::optional<double> StripChartData::valueAt(int channel, int sample) const {
    const Channel& c = channelAt(channel);
    // Source sample numbers never give nullopt. A channel the read did not fill gives 0.0.
    if (sample >= 1 && sample <= sourced_) {
        if (holds(sample, sample)) {
            return held_[static_cast<std::size_t>(channel)]
                        [static_cast<std::size_t>(sample - heldFirst_)];
        }
        std::vector<std::vector<double>> values(channels_.size());
        std::vector<StripMarker> markers;
        // Outside the held block, each call costs a one-sample read of every channel.
        source_->Read(sample, sample, values, markers);
        const auto& read = values[static_cast<std::size_t>(channel)];
        return read.empty() ? 0.0 : read.front();
    }
    // long keeps a sample near INT_MIN from overflowing the subtraction.
    const long index = static_cast<long>(sample) - firstSample(channel);
    if (index < 0 || index >= static_cast<long>(c.values.size())) {
        return std::nullopt;
    }
    return c.values[static_cast<std::size_t>(index)];
}

const std::deque<double>& StripChartData::channelValues(int channel) const {
    return channelAt(channel).values;
}

void StripChartData::setSpan(int samples) {
    // The window jumps to the latest samples, dropping any bounds the user set.
    span_ = std::max(1, samples);
    scrollToLatest();
}

void StripChartData::setLowerBound(double bound) {
    lower_ = bound;
    // Each bound change refills the held cache for the new window, or releases it.
    holdWindow();
}

void StripChartData::setUpperBound(double bound) {
    upper_ = bound;
    holdWindow();
}

void StripChartData::setWindow(double lower, double upper) {
    lower_ = lower;
    upper_ = upper;
    holdWindow();
}

int StripChartData::cursorSample() const {
    if (!std::isfinite(cursor_)) {
        return 0;
    }
    constexpr double kLimit = std::numeric_limits<int>::max();
    // Clamping before the cast keeps huge positions out of the cast's undefined range. std::round
    // takes halves away from zero, so 12.5 gives 13.
    return static_cast<int>(std::clamp(std::round(cursor_), -kLimit, kLimit));
}

double StripChartData::valueAtCursor(int channel) const {
    return valueAt(channel, cursorSample()).value_or(0.0);
}

ChannelStatistics StripChartData::statistics(int channel) const {
    const Channel& held = channelAt(channel);
    ChannelStatistics stats;
    double sum = 0;
    if (source_) {
        // The source's aggregates seed the result, and the loop below merges the added values into
        // them. With no finite source values, the first finite added value seeds the maximum and
        // minimum.
        stats.count = source_->finiteCount(channel);
        if (stats.count > 0) {
            stats.maximum = source_->maximum(channel);
            stats.minimum = source_->minimum(channel);
            sum = source_->sum(channel);
        }
    }
    for (double v : held.values) {
        if (!std::isfinite(v)) {
            continue;
        }
        if (stats.count == 0) {
            stats.maximum = stats.minimum = v;
        } else {
            stats.maximum = std::max(stats.maximum, v);
            stats.minimum = std::min(stats.minimum, v);
        }
        sum += v;
        ++stats.count;
    }
    if (stats.count > 0) {
        // Example: a source with 10 finite values summing 50, plus added values 4 and 6, gives 60
        // / 12 = 5.
        stats.mean = sum / stats.count;
    }
    return stats;
}

bool StripChartData::addMarker(double value, std::uint32_t rgb, int shape, std::string text) {
    if (paused_) {
        return false;
    }
    // The marker takes the current point count as its sample. The binary search in AppendBetween
    // expects markers_ in sample order.
    markers_.push_back({pointCount_, value, rgb, shape, std::move(text)});
    dropOldMarkers();
    return true;
}

void StripChartData::scrollToLatest() {
    // Example: point count 120 with span 50 gives 70..120. Point count 30 gives 0..50, so the
    // window never starts below 0.
    lower_ = std::max(0, pointCount_ - span_);
    upper_ = lower_ + span_;
    holdWindow();
}

StripFold StripChartData::fold(int channel, int first, int last) const {
    const Channel& c = channelAt(channel);
    StripFold folded;
    // Non-finite values are skipped, so a range that is all NaN stays empty.
    const auto add = [&folded](double v) {
        if (!std::isfinite(v)) {
            return;
        }
        if (folded.empty) {
            folded = {v, v, v, v, false};
            return;
        }
        folded.last = v;
        folded.low = std::min(folded.low, v);
        folded.high = std::max(folded.high, v);
    };
    const auto [sourceFirst, sourceLast] = sourcedPart(first, last);
    if (sourceFirst <= sourceLast) {
        // Held samples are folded one by one. Otherwise the source folds the range itself, and the
        // loop below extends that fold.
        if (holds(sourceFirst, sourceLast)) {
            const auto& values = held_[static_cast<std::size_t>(channel)];
            for (int s = sourceFirst; s <= sourceLast; ++s) {
                add(values[static_cast<std::size_t>(s - heldFirst_)]);
            }
        } else {
            folded = source_->Fold(channel, sourceFirst, sourceLast);
        }
    }
    const int firstHeld = firstSample(channel);
    // Added samples start after the last source sample and at the oldest one still held, whatever
    // first asks for.
    const int from = std::max(first, std::max(firstHeld, sourced_ + 1));
    const int to = std::min(last, c.count);
    for (int s = from; s <= to; ++s) {
        add(c.values[static_cast<std::size_t>(s - firstHeld)]);
    }
    return folded;
}

namespace {

// The markers of `markers` (in sample order) among samples first..last, appended to `out`.
template <typename Markers>
void AppendBetween(const Markers& markers, int first, int last, std::vector<StripMarker>& out) {
    // The comparator finds the first marker at or after `first`, which relies on sample order.
    auto it = std::lower_bound(markers.begin(), markers.end(), first,
                               [](const StripMarker& m, int sample) { return m.sample < sample; });
    for (; it != markers.end() && it->sample <= last; ++it) {
        out.push_back(*it);
    }
}

// One marker of each kind of `markers`, at `sample`.
std::vector<StripMarker> KindsOf(const std::vector<StripMarker>& markers, int sample) {
    std::vector<StripMarker> kinds;
    for (StripMarker marker : markers) {
        // Setting every marker to the same sample makes markers that differ only in sample compare
        // equal, so find removes those duplicates.
        marker.sample = sample;
        if (std::find(kinds.begin(), kinds.end(), marker) == kinds.end()) {
            kinds.push_back(std::move(marker));
        }
    }
    return kinds;
}

} // namespace

std::vector<StripMarker> StripChartData::markers() const {
    std::vector<StripMarker> all(heldMarkers_.begin(), heldMarkers_.end());
    all.insert(all.end(), markers_.begin(), markers_.end());
    return all;
}

std::vector<StripMarker> StripChartData::markersBetween(int first, int last) const {
    std::vector<StripMarker> found;
    AppendBetween(heldMarkers_, first, last, found);
    AppendBetween(markers_, first, last, found);
    return found;
}

std::vector<StripMarker> StripChartData::markerKindsBetween(int first, int last) const {
    std::vector<StripMarker> found;
    const auto [sourceFirst, sourceLast] = sourcedPart(first, last);
    if (sourceFirst <= sourceLast && !holds(sourceFirst, sourceLast)) {
        // The range is not held, so the source reports its kinds at its own granularity. Added
        // markers of the range join them.
        source_->MarkerKinds(sourceFirst, sourceLast, found);
        AppendBetween(markers_, first, last, found);
    } else {
        found = markersBetween(first, last);
    }
    return KindsOf(found, first);
}

// Markers live as long as the samples they stand at; a few per sample at most, so markers
// stamped again and again without new samples cannot grow without bound either.
void StripChartData::dropOldMarkers() {
    constexpr std::size_t kMarkersPerSample = 4;
    // Example: point count 100050 with capacity 100000 keeps markers from sample 51, and at most
    // 400000 markers.
    const int oldestKept = pointCount_ - capacity_ + 1;
    const std::size_t limit = kMarkersPerSample * static_cast<std::size_t>(capacity_);
    // Markers are popped only from the front, so the oldest go first when the count limit bites.
    while (!markers_.empty() && (markers_.front().sample < oldestKept || markers_.size() > limit)) {
        markers_.pop_front();
    }
}

} // namespace kv
