// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The instruments of the data gauges window: its eight dial gauges with their face texts and
// design-time scales (which differ from the main window's), and the legend texts of the strip
// chart's seven channels.

#include "live/live_panel.h"

#include <span>
#include <string_view>

namespace kv {

struct WindowGauge {
    GaugeScale scale; // scale.name is the gauge's object name, "Car1" .. "Car8"
    const char* title;
    const char* unit;
};

inline constexpr int kWindowGaugeCount = 8;
inline constexpr int kWindowChannelCount = 7;

// Left to right, top row first: Car1 (RPM), Car7 (load), Car5 (TPS), Car6 (timing), Car8
// (injector output), Car3 (water), Car2 (air), Car4 (battery). Every list of gauge values of
// the window follows this order.
std::span<const WindowGauge, kWindowGaugeCount> WindowGauges();
// Index of a gauge in WindowGauges(); throws std::out_of_range for another name.
int WindowGaugeIndex(std::string_view name);

// Chart channels 0..6: RPM / 1000, load, injector ms, timing, TPS / 10, water, air.
std::span<const char* const, kWindowChannelCount> WindowChannelNames();

} // namespace kv
