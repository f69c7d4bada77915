#include "ui/components/strip_chart_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace kv {

StripChartData::StripChartData(int channelCount) : channels_(std::max(1, channelCount)) {}

void StripChartData::setChannelCount(int count) {
    channels_.resize(std::max(1, count));
    pointCount_ = 0;
    for (const Channel& channel : channels_) {
        pointCount_ = std::max(pointCount_, channel.count);
    }
}

void StripChartData::setCapacity(int samples) {
    capacity_ = std::max(1, samples);
    for (Channel& channel : channels_) {
        while (channel.values.size() > static_cast<std::size_t>(capacity_)) {
            channel.values.pop_front();
        }
    }
    dropOldMarkers();
}

void StripChartData::clear() {
    for (Channel& channel : channels_) {
        channel.values.clear();
        channel.count = 0;
    }
    markers_.clear();
    pointCount_ = 0;
    scrollToLatest();
}

const StripChartData::Channel& StripChartData::channelAt(int channel) const {
    if (channel < 0 || channel >= channelCount()) {
        throw std::out_of_range("strip chart channel " + std::to_string(channel));
    }
    return channels_[static_cast<std::size_t>(channel)];
}

StripChartData::Channel& StripChartData::channelAt(int channel) {
    return const_cast<Channel&>(std::as_const(*this).channelAt(channel));
}

bool StripChartData::addValue(int channel, double value) {
    Channel& target = channelAt(channel);
    if (paused_) {
        return false;
    }
    target.values.push_back(value);
    ++target.count;
    if (target.values.size() > static_cast<std::size_t>(capacity_)) {
        target.values.pop_front();
    }
    if (target.count > pointCount_) {
        pointCount_ = target.count;
        scrollToLatest();
        dropOldMarkers();
    }
    return true;
}

bool StripChartData::addSample(std::span<const double> values) {
    if (values.size() > channels_.size()) {
        throw std::out_of_range("strip chart sample of " + std::to_string(values.size()) +
                                " values");
    }
    bool added = false;
    for (std::size_t c = 0; c < values.size(); ++c) {
        added = addValue(static_cast<int>(c), values[c]) || added;
    }
    return added;
}

int StripChartData::channelPointCount(int channel) const {
    return channelAt(channel).count;
}

int StripChartData::firstSample(int channel) const {
    const Channel& c = channelAt(channel);
    return c.count - static_cast<int>(c.values.size()) + 1;
}

std::optional<double> StripChartData::valueAt(int channel, int sample) const {
    const Channel& c = channelAt(channel);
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
    span_ = std::max(1, samples);
    scrollToLatest();
}

void StripChartData::setWindow(double lower, double upper) {
    lower_ = lower;
    upper_ = upper;
}

int StripChartData::cursorSample() const {
    if (!std::isfinite(cursor_)) {
        return 0;
    }
    constexpr double kLimit = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::round(cursor_), -kLimit, kLimit));
}

double StripChartData::valueAtCursor(int channel) const {
    return valueAt(channel, cursorSample()).value_or(0.0);
}

ChannelStatistics StripChartData::statistics(int channel) const {
    ChannelStatistics stats;
    double sum = 0;
    for (double v : channelAt(channel).values) {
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
        stats.mean = sum / stats.count;
    }
    return stats;
}

bool StripChartData::addMarker(double value, std::uint32_t rgb, int shape, std::string text) {
    if (paused_) {
        return false;
    }
    markers_.push_back({pointCount_, value, rgb, shape, std::move(text)});
    dropOldMarkers();
    return true;
}

void StripChartData::scrollToLatest() {
    lower_ = std::max(0, pointCount_ - span_);
    upper_ = lower_ + span_;
}

// Markers live as long as the samples they stand at; a few per sample at most, so markers
// stamped again and again without new samples cannot grow without bound either.
void StripChartData::dropOldMarkers() {
    constexpr std::size_t kMarkersPerSample = 4;
    const int oldestKept = pointCount_ - capacity_ + 1;
    const std::size_t limit = kMarkersPerSample * static_cast<std::size_t>(capacity_);
    while (!markers_.empty() && (markers_.front().sample < oldestKept || markers_.size() > limit)) {
        markers_.pop_front();
    }
}

} // namespace kv
