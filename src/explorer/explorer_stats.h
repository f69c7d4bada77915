// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The histogram of one field of the samples shown: equal bins from the lowest to the highest
// value, each with its count and percent, and the mean, median and 5th and 95th percentiles.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct Histogram {
    double low = 0;   // the first bin's lower edge: the lowest value
    double width = 0; // of each bin; 0 when every value is the same (one bin holds them all)
    std::vector<std::uint64_t> counts;
    std::uint64_t total = 0; // values counted (NaN left out)
    double mean = 0;
    double median = 0;
    double p5 = 0;
    double p95 = 0;

    double Percent(std::size_t bin) const {
        return total == 0 ? 0.0 : 100.0 * static_cast<double>(counts[bin]) / total;
    }
    double BinLow(std::size_t bin) const { return low + width * static_cast<double>(bin); }
};

// The percentile q (0..1) of sorted values, interpolated between the two nearest ranks.
double SortedPercentile(const std::vector<float>& sorted, double q);

// `values` in any order; NaN values are left out. `bins` at least 1. A value equal to the
// highest goes into the last bin.
Histogram MakeHistogram(std::vector<float> values, int bins);

} // namespace kv
