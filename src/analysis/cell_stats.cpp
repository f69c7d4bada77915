// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/cell_stats.h"

#include <algorithm>
#include <cmath>

namespace kv {

void CellStats::Add(double afr) {
    ++count_;
    // Min and max start at 0, so the first sample must set both, or a min of 0 would stay below
    // every real AFR.
    if (count_ == 1) {
        min_ = max_ = afr;
    } else {
        min_ = std::min(min_, afr);
        max_ = std::max(max_, afr);
    }
    // Samples 14 then 15: the mean goes to 14, then 14.5; squares goes to 0, then 1 × 0.5 = 0.5,
    // so StdDev is √(0.5 / 1) ≈ 0.71.
    const double before = afr - mean_;
    mean_ += before / count_;
    squares_ += before * (afr - mean_);
}

double CellStats::StdDev() const {
    if (count_ < 2) {
        return 0;
    }
    return std::sqrt(std::max(squares_, 0.0) / (count_ - 1));
}

} // namespace kv
