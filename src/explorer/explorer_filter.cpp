// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorer/explorer_filter.h"

#include <algorithm>
#include <cmath>

namespace kv {

// Adds the counts of another source into these. `ranges` grows to the longer length, so counts
// made with different numbers of conditions still add index by index.
void FilterCounts::Add(const FilterCounts& other) {
    total += other.total;
    kept += other.kept;
    for (std::size_t i = 0; i < afr.size(); ++i) {
        afr[i] += other.afr[i];
    }
    if (ranges.size() < other.ranges.size()) {
        ranges.resize(other.ranges.size());
    }
    for (std::size_t i = 0; i < other.ranges.size(); ++i) {
        ranges[i] += other.ranges[i];
    }
}

// The 1-based row and column from the axes become one 0-based byte: row 2 and column 3 give 1*16 +
// 2 = 18. A TPS that is NaN is placed as 0.
std::vector<std::uint8_t> SampleCells(const ExplorerSource& source, const AnalysisAxes& axes) {
    const SampleColumns& s = source.samples;
    const std::vector<float>& rpm = s.Column(SampleField::Rpm);
    const std::vector<float>& load = s.Column(SampleField::Load);
    const std::vector<float>& tps = s.Column(SampleField::Tps);
    std::vector<std::uint8_t> cells(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = std::isnan(tps[i]) ? 0.0 : tps[i];
        const int row = NearestRow(axes, rpm[i]);
        const int column = NearestColumn(axes, load[i], t);
        cells[i] = static_cast<std::uint8_t>((row - 1) * 16 + column - 1);
    }
    return cells;
}

// Every sample starts out kept, and `total` grows by n whether or not any is dropped.
// `counts.ranges` is grown so that each condition has a slot.
std::vector<std::uint8_t> KeptSamples(const ExplorerSource& source, const ExplorerFilter& filter,
                                      const AnalysisAxes& axes, FilterCounts& counts,
                                      std::vector<std::uint8_t>* cells) {
    const SampleColumns& s = source.samples;
    const std::size_t n = s.size();
    std::vector<std::uint8_t> kept(n, 1);
    counts.ranges.resize(std::max(counts.ranges.size(), filter.ranges.size()));
    counts.total += n;
    if (filter.afrFilters) {
        // Which filter source applies depends on whether the samples carry ECU status and on the
        // last RPM site of the axes.
        const AfrFilterSource from = LogFilterSource(source.ecuStatus, axes.rpmSites[15]);
        std::vector<std::uint8_t> placed;
        // Cells are placed afresh when none are given or their count differs from the samples. A
        // given vector then receives them, so a later call can reuse them. When the given cells
        // match, `placed` stays empty and the caller's vector is read.
        if (cells == nullptr || cells->size() != n) {
            placed = SampleCells(source, axes);
            if (cells != nullptr) {
                *cells = placed;
            }
        }
        const std::vector<std::uint8_t>& cell = placed.empty() ? *cells : placed;
        const std::vector<float>& rpm = s.Column(SampleField::Rpm);
        const std::vector<float>& tps = s.Column(SampleField::Tps);
        const std::vector<float>& water = s.Column(SampleField::Water);
        const std::vector<float>& afr = s.Column(SampleField::Afr);
        // Settling is advanced for every sample in order, including ones that end up dropped, so a
        // sample's framesInCell depends on all the samples before it.
        CellSettling settling;
        for (std::size_t i = 0; i < n; ++i) {
            const double t = std::isnan(tps[i]) ? 0.0 : tps[i];
            // This decodes the byte from SampleCells: 18 gives row 2 and column 3.
            const int row = cell[i] / 16 + 1;
            const int column = cell[i] % 16 + 1;
            AfrSample sample;
            sample.afr = afr[i];
            sample.afrWhole = s.afrWhole[i] != 0;
            // A water field that is no number reads 0, which the warm-up filter drops.
            sample.water = static_cast<std::int16_t>(
                std::isnan(water[i]) ? 0 : std::clamp(std::round(water[i]), -999.0f, 999.0f));
            sample.rpm = SampleRpm(rpm[i]);
            sample.tps = SampleTps(t);
            sample.row = static_cast<std::uint8_t>(row);
            sample.column = static_cast<std::uint8_t>(column);
            sample.status = s.status[i];
            sample.framesInCell = settling.Next(row, column);
            // Only the filter that DroppingFilter reports is counted, so a sample dropped by
            // several filters adds one to a single count.
            if (const std::optional<AfrFilter> dropped = DroppingFilter(sample, filter.afr, from)) {
                kept[i] = 0;
                ++counts.afr[static_cast<std::size_t>(*dropped)];
            }
        }
    }
    // The conditions see only the samples the AFR filters kept, so each dropped sample is counted
    // exactly once.
    if (!filter.ranges.empty()) {
        for (std::size_t i = 0; i < n; ++i) {
            if (kept[i] == 0) {
                continue;
            }
            // FailedCondition reads each field of sample i through the lambda. The index of the
            // condition that failed decides which count grows.
            const std::optional<std::size_t> failed = FailedCondition(
                filter.ranges, [&s, i](SampleField field) { return double{s.Value(field, i)}; });
            if (failed) {
                kept[i] = 0;
                ++counts.ranges[*failed];
            }
        }
    }
    // Kept bytes are only 0 or 1, so their sum is the number of samples kept.
    for (std::uint8_t k : kept) {
        counts.kept += k;
    }
    return kept;
}

// This walks maximal runs of nonzero `kept`, only as far as the shorter of `kept` and the Record
// column. Kept 0,1,1,0,1 over records 1..5 gives {first sample 1, records 2..3, length 2} and {4,
// 5..5, 1}.
std::vector<Stretch> FindStretches(const ExplorerSource& source, std::size_t sourceIndex,
                                   const std::vector<std::uint8_t>& kept) {
    std::vector<Stretch> stretches;
    const std::vector<float>& record = source.samples.Column(SampleField::Record);
    const std::size_t n = std::min(kept.size(), record.size());
    for (std::size_t i = 0; i < n;) {
        if (kept[i] == 0) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < n && kept[j + 1] != 0) {
            ++j;
        }
        stretches.push_back({sourceIndex, i, static_cast<std::uint32_t>(record[i]),
                             static_cast<std::uint32_t>(record[j]), j - i + 1});
        i = j + 1;
    }
    return stretches;
}

} // namespace kv
