// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The samples of one analysis (a live collection or a log) sorted into the 16 x 16 cells
// through the filters. Every sample is kept, so a change of the filters sorts them all again;
// adding one costs the same however many there are.

#include "analysis/afr_filters.h"
#include "analysis/afr_sample.h"
#include "analysis/analysis_grid.h"
#include "analysis/cell_stats.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace kv {

class AfrCollector {
  public:
    // A live collection keeps at most this many samples for sorting again (16 MB, about 11
    // hours of frames at link rate); samples beyond it still go into the cells, but a change of
    // the filters then sorts only the kept ones.
    static constexpr std::size_t kMaxKeptSamples = 1'000'000;

    // What adding one sample changed: the cell it went into, or the filter that dropped it.
    struct Added {
        std::optional<CellPosition> cell;
        std::optional<AfrFilter> droppedBy;
    };

    Added Add(const AfrSample& sample);
    // Replaces every sample (a log placed on the axes) and sorts them.
    void Replace(std::vector<AfrSample> samples);
    void Clear();

    const AfrFilterSettings& Filters() const { return filters_; }
    // Sorts every kept sample again when the settings differ.
    void SetFilters(const AfrFilterSettings& filters);
    const AfrFilterSource& Source() const { return source_; }
    // The same when what the samples come from differs.
    void SetSource(const AfrFilterSource& source);

    const CellStats& Cell(CellPosition cell) const { return At(cells_, cell); }
    const CellArray<CellStats>& Cells() const { return cells_; }
    std::uint64_t Dropped(AfrFilter filter) const {
        return dropped_[static_cast<std::size_t>(filter)];
    }
    std::uint64_t Samples() const { return samples_; }
    std::uint64_t Accepted() const { return accepted_; }

  private:
    Added Sort(const AfrSample& sample);
    void SortAll();

    AfrFilterSettings filters_;
    AfrFilterSource source_;
    std::vector<AfrSample> kept_;
    CellArray<CellStats> cells_{};
    AfrFilterCounts dropped_{};
    std::uint64_t samples_ = 0;
    std::uint64_t accepted_ = 0;
};

} // namespace kv
