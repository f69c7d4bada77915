// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorer/explorer_stats.h"

#include <algorithm>
#include <cmath>

namespace kv {

double SortedPercentile(const std::vector<float>& sorted, double q) {
    if (sorted.empty()) {
        // An empty vector gives 0, so callers must check for emptiness themselves if they need to
        // tell it apart from a real 0.
        return 0;
    }
    // With 5 values and q = 0.95, rank = 3.8: below = 3, above = 4, part = 0.8. At q = 1, `above`
    // is clamped to the last index.
    const double rank = std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size() - 1);
    const std::size_t below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double part = rank - static_cast<double>(below);
    // Converting to double before subtracting keeps the float difference from being rounded before
    // it is interpolated.
    return sorted[below] + (double{sorted[above]} - sorted[below]) * part;
}

Histogram MakeHistogram(std::vector<float> values, int bins) {
    // NaN values are removed first, so `total`, the mean and the percentiles count only real
    // numbers.
    values.erase(
        std::remove_if(values.begin(), values.end(), [](float v) { return std::isnan(v); }),
        values.end());
    Histogram h;
    // A bin count below 1 is raised to 1.
    const std::size_t binCount = static_cast<std::size_t>(std::max(bins, 1));
    h.counts.assign(binCount, 0);
    h.total = values.size();
    if (values.empty()) {
        return h;
    }
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (float v : values) {
        sum += v;
    }
    h.mean = sum / static_cast<double>(values.size());
    h.median = SortedPercentile(values, 0.5);
    h.p5 = SortedPercentile(values, 0.05);
    h.p95 = SortedPercentile(values, 0.95);
    h.low = values.front();
    const double high = values.back();
    // For values from 10 to 40 in 30 bins, width = 1. The value 40 computes bin 30 and is clamped
    // into bin 29. When every value is equal, width is 0 and all of them stay in bin 0.
    h.width = (high - h.low) / static_cast<double>(binCount);
    for (float v : values) {
        std::size_t bin = 0;
        if (h.width > 0) {
            bin = static_cast<std::size_t>((v - h.low) / h.width);
            bin = std::min(bin, binCount - 1);
        }
        ++h.counts[bin];
    }
    return h;
}

} // namespace kv
