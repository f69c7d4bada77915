// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which samples the log explorer shows: the AFR analysis's own filters (afr_filters.h, the same
// code and settings) when they are switched on, then any number of range conditions, all
// combined with AND. A dropped sample is counted under the first AFR filter that drops it, or
// else under the first condition it fails. The same conditions find the stretches of
// consecutive records that pass.

#include "analysis/afr_filters.h"
#include "analysis/analysis_axes.h"
#include "analysis/range_conditions.h"
#include "explorer/explorer_samples.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct ExplorerFilter {
    // The AFR analysis's filters: off, every sample passes them; on, as the analysis sorts its
    // log samples (the cells and settling counted on the axes of the grids).
    bool afrFilters = false;
    AfrFilterSettings afr;
    std::vector<RangeCondition> ranges;
    bool operator==(const ExplorerFilter&) const = default;
};

struct FilterCounts {
    std::uint64_t total = 0;
    std::uint64_t kept = 0;
    AfrFilterCounts afr{};             // dropped by each AFR filter
    std::vector<std::uint64_t> ranges; // dropped by each condition
    void Add(const FilterCounts& other);
};

// The map cell of each sample on `axes`, as the AFR analysis places a log's records: row * 16 +
// column - 17 (0..255).
std::vector<std::uint8_t> SampleCells(const ExplorerSource& source, const AnalysisAxes& axes);

// One byte per sample of `source`: 1 where it passes. Adds what it dropped to `counts`. The
// AFR filters need the samples' cells on `axes`: `cells` when it holds them (SampleCells),
// else they are placed here (and kept in `cells` when it is given).
std::vector<std::uint8_t> KeptSamples(const ExplorerSource& source, const ExplorerFilter& filter,
                                      const AnalysisAxes& axes, FilterCounts& counts,
                                      std::vector<std::uint8_t>* cells = nullptr);

// A run of consecutive records of one source that all pass.
struct Stretch {
    std::size_t source = 0;      // index in the sources
    std::size_t firstSample = 0; // index of its first sample in the source
    std::uint32_t firstRecord = 0;
    std::uint32_t lastRecord = 0;
    std::size_t length = 0; // samples
    bool operator==(const Stretch&) const = default;
};

// The stretches of `source` (index `sourceIndex`) in `kept`. A damaged record between two
// passing ones breaks no stretch: it is no sample.
std::vector<Stretch> FindStretches(const ExplorerSource& source, std::size_t sourceIndex,
                                   const std::vector<std::uint8_t>& kept);

} // namespace kv
