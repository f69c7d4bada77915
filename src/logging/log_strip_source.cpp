// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/log_strip_source.h"

namespace kv {

namespace {

// Keeps calls into `log_` to channels 0 up to `kLogChannelCount - 1`.
bool IsLogChannel(int channel) {
    return channel >= 0 && channel < kLogChannelCount;
}

} // namespace

// The strip marker takes the log marker's value, colour and shape at `sample`; its last member is
// left default.
StripMarker ChartMarker(int sample, const LogMarker& marker) {
    return {sample, marker.value, marker.rgb, marker.shape, {}};
}

LogStripSource::LogStripSource(std::shared_ptr<const LogChartSource> log) : log_(std::move(log)) {}

void LogStripSource::Read(int first, int last, std::vector<std::vector<double>>& values,
                          std::vector<StripMarker>& markers) const {
    // Only the first `min(values.size(), channel count)` vectors are filled; extra vectors are
    // left untouched.
    const std::size_t channels = std::min(values.size(), std::size_t{kLogChannelCount});
    for (std::size_t c = 0; c < channels; ++c) {
        // Samples are appended after what the vectors already hold, so room is reserved for `last
        // - first + 1` more.
        values[c].reserve(values[c].size() + static_cast<std::size_t>(last - first + 1));
    }
    log_->Read(first, last,
               [&](int number, const LogSample& sample, const LogRecordFieldViews& fields) {
                   for (std::size_t c = 0; c < channels; ++c) {
                       values[c].push_back(sample[c]);
                   }
                   // `RecordMarkers` is read only when the record has some marker kind, so
                   // unmarked records skip it.
                   if (RecordMarkerKinds(fields) != 0) {
                       for (const LogMarker& marker : RecordMarkers(fields)) {
                           markers.push_back(ChartMarker(number, marker));
                       }
                   }
               });
}

LogChannelTotals LogStripSource::Totals(int channel) const {
    // An unknown channel reports all-zero totals, so maximum, minimum, sum and `finiteCount` all
    // give 0.
    return IsLogChannel(channel) ? log_->totals(channel) : LogChannelTotals{};
}

StripFold LogStripSource::Fold(int channel, int first, int last) const {
    if (!IsLogChannel(channel)) {
        return {};
    }
    // The log's outline of the range is copied field by field into the strip fold.
    const LogSampleRun run = log_->Outline(channel, first, last);
    return {run.first, run.last, run.low, run.high, run.empty};
}

// At most one status and one error marker stand for the whole range, both placed at `first`.
void LogStripSource::MarkerKinds(int first, int last, std::vector<StripMarker>& markers) const {
    const unsigned kinds = log_->OutlineMarkerKinds(first, last);
    if ((kinds & kStatusMarkerBit) != 0) {
        markers.push_back(ChartMarker(first, kStatusMarker));
    }
    if ((kinds & kErrorMarkerBit) != 0) {
        markers.push_back(ChartMarker(first, kErrorMarker));
    }
}

} // namespace kv
