// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/gauge_scale.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// More ticks than this cannot be told apart on any dial; such a scale is a setting mistake.
constexpr int kMaxTicks = 400;

// Tolerance for "lands on the maximum" when majors are made by repeated steps.
double Tolerance(double step) {
    // Relative to the step, so a step of 0.1 tolerates 1e-10; this absorbs floating-point drift
    // when minimum + k * step lands a hair past the maximum.
    return std::abs(step) * 1e-9;
}

} // namespace

std::vector<GaugeTick> GaugeTicks(double minimum, double maximum, double majorStep,
                                  int minorPerMajor) {
    std::vector<GaugeTick> ticks;
    // An empty, inverted or non-finite range gives a single major tick at the minimum; a NaN bound
    // also lands here because every comparison with NaN is false.
    if (!(maximum > minimum) || !std::isfinite(minimum) || !std::isfinite(maximum)) {
        ticks.push_back({minimum, true});
        return ticks;
    }
    const int minors = std::max(0, minorPerMajor);
    const double range = maximum - minimum;
    // Example: range 100, step 10, 4 minors gives 10 * 5 = 50 ticks, which is usable; a step of
    // 0.1 would give 5000, so only the two end majors are returned.
    const bool usable =
        majorStep > 0 && std::isfinite(majorStep) && range / majorStep * (minors + 1) < kMaxTicks;
    if (!usable) {
        return {{minimum, true}, {maximum, true}};
    }
    const double minorStep = majorStep / (minors + 1);
    const double tolerance = Tolerance(majorStep);
    for (int k = 0;; ++k) {
        // Each major is computed from k rather than by adding steps, so rounding error does not
        // build up. std::min then snaps a major that is within tolerance of the maximum onto it
        // exactly.
        const double major = minimum + k * majorStep;
        if (major > maximum + tolerance) {
            break;
        }
        ticks.push_back({std::min(major, maximum), true});
        // Minors after the last major stop at the maximum. Example: 0..25, step 10, 4 minors gives
        // majors 0, 10, 20 and minors up to 24, with no tick at 25.
        for (int m = 1; m <= minors; ++m) {
            const double minor = major + m * minorStep;
            if (minor > maximum + tolerance) {
                break;
            }
            ticks.push_back({minor, false});
        }
    }
    return ticks;
}

std::string GaugeTickLabel(double value, double majorStep) {
    int decimals = 0;
    // Decimals are counted by scaling the step until it is whole. Step 0.5 gives 1 and step 0.25
    // gives 2; step 0.125 exits at the cap of 2.
    for (double step = std::abs(majorStep); decimals < 2; ++decimals, step *= 10) {
        if (std::abs(step - std::round(step)) < 1e-9 * std::max(1.0, step)) {
            break;
        }
    }
    std::string label = FixedDecimal(value, decimals);
    // A label made only of '-', '0' and '.' with a leading minus, such as "-0.0", loses the minus.
    if (label.find_first_not_of("-0.") == std::string::npos && label.front() == '-') {
        label.erase(0, 1);
    }
    return label;
}

double GaugeFraction(double value, double minimum, double maximum) {
    if (!(maximum > minimum) || std::isnan(value)) {
        return 0;
    }
    return std::clamp((value - minimum) / (maximum - minimum), 0.0, 1.0);
}

} // namespace kv
