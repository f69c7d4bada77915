// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each dial gauge of the main window shows for the last decoded frame: the needle value,
// the caption under the hub and, for the three gauges at the right edge, whether the ECU flags
// the value as out of its safe range.

#include "link/live_values.h"

#include <array>
#include <string>

namespace kv {

struct GaugeReading {
    const char* gauge; // object name: "Car5", ...
    double value;
    std::string caption;
    bool alarm = false; // background red instead of blue (right-edge gauges only)
};

// Car5 (RPM x 1000, alarm StatusB bit 5), Car7 (load, alarm StatusF bit 4) and Car3 (water,
// alarm StatusB bit 1): always on screen, so they move with every frame.
std::array<GaugeReading, 3> RightGaugeReadings(const LiveValues& live);

// Car2 (air), Car4 (battery), Car6 (timing), Car8 (injector output): inside the gauge frame,
// which a matrix table or the map graph may cover.
std::array<GaugeReading, 4> FrameGaugeReadings(const LiveValues& live);

} // namespace kv
