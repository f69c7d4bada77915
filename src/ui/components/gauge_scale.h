// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scale arithmetic of a dial gauge, kept free of Qt so it is tested directly: where the major
// and minor ticks fall, what a major tick is labelled, and where a value sits along the sweep.

#include <string>
#include <vector>

namespace kv {

struct GaugeTick {
    double value = 0;
    bool major = false;
};

// Majors every majorStep from minimum up to maximum; minorPerMajor minor ticks evenly between
// two majors (4 gives five equal intervals). A scale that would need an absurd number of ticks
// (a step of 0, a step far too small for the range, an empty range) yields the two end majors.
std::vector<GaugeTick> GaugeTicks(double minimum, double maximum, double majorStep,
                                  int minorPerMajor);

// A major tick's label: whole numbers without decimals, otherwise as many decimals as the step
// needs (at most two), and never "-0".
std::string GaugeTickLabel(double value, double majorStep);

// Position of a value along the sweep: 0 at minimum, 1 at maximum, clamped to 0..1, so a value
// beyond the scale pins the needle at the end stop. An empty or inverted range gives 0.
double GaugeFraction(double value, double minimum, double maximum);

} // namespace kv
