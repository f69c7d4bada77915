// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The statistics of the AFR samples of one cell: count, mean, minimum, maximum and standard
// deviation, kept as running sums so adding a sample costs the same however many there are.

#include <cstdint>

namespace kv {

class CellStats {
  public:
    // Welford's update: the mean and the sum of squared differences stay exact enough for
    // millions of samples of nearly the same value, where a plain sum of squares would not.
    void Add(double afr);

    std::uint32_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // 0 while the cell is empty.
    double Mean() const { return mean_; }
    double Min() const { return min_; }
    double Max() const { return max_; }
    // The sample standard deviation (n - 1 in the divisor); 0 below two samples.
    double StdDev() const;

    bool operator==(const CellStats&) const = default;

  private:
    std::uint32_t count_ = 0;
    double mean_ = 0;
    double squares_ = 0; // sum of squared differences from the mean
    double min_ = 0;
    double max_ = 0;
};

} // namespace kv
