#include "logging/log_chart_source.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kv {

LogSample RecordSample(const LogRecordFieldViews& fields) {
    LogSample sample{};
    for (int k = 0; k < kLogChannelCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        sample[i] = fields[i].empty() ? 0.0 : RecordFieldValue(k, fields[i]);
    }
    return sample;
}

std::vector<LogMarker> RecordMarkers(const LogRecordFieldViews& fields) {
    std::vector<LogMarker> markers = StampMarkers(fields[11], ".");
    for (const LogMarker& marker : StampMarkers(".", fields[12])) {
        markers.push_back(marker);
    }
    return markers;
}

// The rules of StampMarkers, without building the markers: a walk over millions of records
// asks this of each.
unsigned RecordMarkerKinds(const LogRecordFieldViews& fields) {
    unsigned kinds = 0;
    if (fields[11].size() >= 3) {
        kinds |= kStatusMarkerBit;
    }
    if (fields[12].size() > 2) {
        kinds |= kErrorMarkerBit;
    }
    return kinds;
}

void LogSampleRun::Add(double value) {
    if (!std::isfinite(value)) {
        return;
    }
    if (empty) {
        first = last = low = high = value;
        empty = false;
        return;
    }
    last = value;
    low = std::min(low, value);
    high = std::max(high, value);
}

void LogSampleRun::Join(const LogSampleRun& later) {
    if (later.empty) {
        return;
    }
    if (empty) {
        *this = later;
        return;
    }
    last = later.last;
    low = std::min(low, later.low);
    high = std::max(high, later.high);
}

LogChartSource::LogChartSource(std::string text)
    : LogChartSource(std::make_shared<const std::string>(std::move(text))) {}

LogChartSource::LogChartSource(std::shared_ptr<const std::string> text) : text_(std::move(text)) {
    outline_.reserve(kOutlineRuns);
    std::size_t from = 0;
    for (;;) {
        const LogRecordView record = NextLogRecordView(*text_, from);
        if (record.position == 0) {
            break;
        }
        Add(from, record.position, LogRecordFields(record.line));
        from = record.position;
    }
}

void LogChartSource::Add(std::size_t from, std::size_t position,
                         const LogRecordFieldViews& fields) {
    if (records_ % kBookmarkEvery == 0) {
        bookmarks_.push_back(from);
    }
    ++records_;
    lastPosition_ = position;
    if (outline_.empty() || lastRunRecords_ == perRun_) {
        if (outline_.size() == static_cast<std::size_t>(kOutlineRuns)) {
            HalveOutline(); // the last run is full, so halving leaves every run full
        }
        outline_.emplace_back();
        lastRunRecords_ = 0;
    }
    ++lastRunRecords_;
    OutlineRun& outline = outline_.back();
    outline.markerKinds =
        static_cast<std::uint8_t>(outline.markerKinds | RecordMarkerKinds(fields));
    const LogSample sample = RecordSample(fields);
    for (std::size_t c = 0; c < sample.size(); ++c) {
        const double value = sample[c];
        if (!std::isfinite(value)) {
            continue;
        }
        outline.channels[c].Add(value);
        LogChannelTotals& totals = totals_[c];
        if (totals.count == 0) {
            totals.maximum = totals.minimum = value;
        } else {
            totals.maximum = std::max(totals.maximum, value);
            totals.minimum = std::min(totals.minimum, value);
        }
        totals.sum += value;
        ++totals.count;
    }
}

// Runs twice as long: each pair of runs becomes one.
void LogChartSource::HalveOutline() {
    for (std::size_t i = 0; i < outline_.size() / 2; ++i) {
        OutlineRun joined = outline_[2 * i];
        const OutlineRun& later = outline_[2 * i + 1];
        for (std::size_t c = 0; c < joined.channels.size(); ++c) {
            joined.channels[c].Join(later.channels[c]);
        }
        joined.markerKinds = static_cast<std::uint8_t>(joined.markerKinds | later.markerKinds);
        outline_[i] = joined;
    }
    outline_.resize(outline_.size() / 2);
    perRun_ *= 2;
}

void LogChartSource::Read(int first, int last, const RecordVisitor& visit) const {
    first = std::max(first, 1);
    last = std::min(last, records_);
    if (first > last) {
        return;
    }
    const auto mark = static_cast<std::size_t>((first - 1) / kBookmarkEvery);
    int number = static_cast<int>(mark) * kBookmarkEvery;
    std::size_t from = bookmarks_[mark];
    while (number < last) {
        const LogRecordView record = NextLogRecordView(*text_, from);
        if (record.position == 0) {
            return; // cannot happen: the text is the one counted
        }
        from = record.position;
        if (++number >= first) {
            const LogRecordFieldViews fields = LogRecordFields(record.line);
            visit(number, RecordSample(fields), fields);
        }
    }
}

LogChannelTotals LogChartSource::totals(int channel) const {
    return totals_.at(static_cast<std::size_t>(channel));
}

std::pair<std::size_t, std::size_t> LogChartSource::RunsOf(int first, int last) const {
    first = std::max(first, 1);
    last = std::min(last, records_);
    if (first > last) {
        return {1, 0};
    }
    return {static_cast<std::size_t>((first - 1) / perRun_),
            static_cast<std::size_t>((last - 1) / perRun_)};
}

LogSampleRun LogChartSource::Outline(int channel, int first, int last) const {
    const auto c = static_cast<std::size_t>(channel);
    if (c >= static_cast<std::size_t>(kLogChannelCount)) {
        throw std::out_of_range("log chart channel");
    }
    LogSampleRun folded;
    const auto [from, to] = RunsOf(first, last);
    for (std::size_t i = from; i <= to && i < outline_.size(); ++i) {
        folded.Join(outline_[i].channels[c]);
    }
    return folded;
}

unsigned LogChartSource::OutlineMarkerKinds(int first, int last) const {
    unsigned kinds = 0;
    const auto [from, to] = RunsOf(first, last);
    for (std::size_t i = from; i <= to && i < outline_.size(); ++i) {
        kinds |= outline_[i].markerKinds;
    }
    return kinds;
}

} // namespace kv
