// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/output_pacer.h"

#include <algorithm>

namespace kv::sim {

namespace {

// The most a pause may save up, as a share of a second of the line.
constexpr double kMaxBurstSeconds = 0.05;

} // namespace

OutputPacer::OutputPacer(double charactersPerSecond) : rate_(std::max(0.0, charactersPerSecond)) {}

void OutputPacer::Elapse(double seconds) {
    if (rate_ > 0 && seconds > 0) {
        credit_ = std::min(credit_ + rate_ * seconds, std::max(1.0, rate_ * kMaxBurstSeconds));
    }
}

std::size_t OutputPacer::Allowance(std::size_t wanted) const {
    if (rate_ <= 0) {
        return wanted;
    }
    return std::min(wanted, static_cast<std::size_t>(credit_));
}

void OutputPacer::Spend(std::size_t sent) {
    if (rate_ > 0) {
        credit_ = std::max(0.0, credit_ - static_cast<double>(sent));
    }
}

} // namespace kv::sim
