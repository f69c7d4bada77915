// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/afr_collector.h"

namespace kv {

// A copy is stored only while fewer than kMaxKeptSamples are kept. The sample is sorted into the
// cells either way, so after the cap the counts cover more samples than a later SortAll can
// rebuild.
AfrCollector::Added AfrCollector::Add(const AfrSample& sample) {
    if (kept_.size() < kMaxKeptSamples) {
        kept_.push_back(sample);
    }
    return Sort(sample);
}

void AfrCollector::Replace(std::vector<AfrSample> samples) {
    kept_ = std::move(samples);
    SortAll();
}

void AfrCollector::Clear() {
    kept_.clear();
    SortAll();
}

// Returning early when nothing changed avoids a full re-sort.
void AfrCollector::SetFilters(const AfrFilterSettings& filters) {
    if (filters == filters_) {
        return;
    }
    filters_ = filters;
    SortAll();
}

void AfrCollector::SetSource(const AfrFilterSource& source) {
    if (source == source_) {
        return;
    }
    source_ = source;
    SortAll();
}

// samples_ counts every sample, including those outside the map. Those return an empty Added and
// are counted neither as dropped nor as accepted.
AfrCollector::Added AfrCollector::Sort(const AfrSample& sample) {
    ++samples_;
    const CellPosition cell{sample.row, sample.column};
    if (!IsMapCell(cell)) {
        return {};
    }
    if (const std::optional<AfrFilter> filter = DroppingFilter(sample, filters_, source_)) {
        ++dropped_[static_cast<std::size_t>(*filter)];
        return {std::nullopt, filter};
    }
    At(cells_, cell).Add(sample.afr);
    ++accepted_;
    return {cell, std::nullopt};
}

// Cells and counters are zeroed first, so sorting the kept samples again counts nothing twice.
void AfrCollector::SortAll() {
    cells_ = {};
    dropped_ = {};
    samples_ = 0;
    accepted_ = 0;
    for (const AfrSample& sample : kept_) {
        Sort(sample);
    }
}

} // namespace kv
