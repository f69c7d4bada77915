// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The breakpoints of the ECU's curves and of its main map: RPM, load, temperature and boost.
// Which RPM and load sets the ECU runs depends on its status byte E (bits 0 to 3).

#include <array>

namespace kv::sim {

using PointList = std::array<int, 16>;

// The quantity a function page's 16 REFs points are laid over.
enum class Axis { Rpm, Load, Temp, Boost, None };

// RPM breakpoints; bit 2 of status E selects the 12000 rpm set, else bit 3 the 10000 rpm set.
PointList RpmPoints(int statusE);
// Load breakpoints, vacuum as negative inches of mercury and boost as positive psi;
// bit 1 of status E selects the 41 psi set, else bit 0 the 28 psi set.
PointList LoadPoints(int statusE);
// Load breakpoints of an ECU whose load axis is throttle below boost: the first
// `throttleCount` are throttle percent, the rest boost psi (same choice by status E).
struct ThrottleLoadPoints {
    int throttleCount;
    PointList values;
};
ThrottleLoadPoints ThrottleLoadPointsOf(int statusE);
// The 1-based load breakpoint such an ECU runs at: by throttle without boost, else by boost.
int ThrottleLoadPoint(int statusE, double tps, double load);

// Water/air temperature breakpoints in degrees Celsius, hottest first.
const PointList& TempPoints();
// Boost breakpoints of the auxiliary injector, psi.
const PointList& BoostPoints();

// The 1-based index of the breakpoint nearest to `value` (the first of two equally near).
int NearestPoint(const PointList& points, double value);

} // namespace kv::sim
