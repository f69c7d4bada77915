// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/gauge_window_table.h"

#include <array>
#include <stdexcept>
#include <string>

namespace kv {

namespace {

// name, minimum, maximum (the first two switched by StatusE), major tick, minor ticks, zone marks
constexpr std::array<WindowGauge, kWindowGaugeCount> kGauges = {{
    {{"Car1", 0, 10, 1, 0, 6.5, 8}, "RPM", "x 1000"},
    {{"Car7", -30, 30, 5, 4, 20, 25}, "PSI", "inHG"},
    {{"Car5", 0, 100, 20, 4, 90, 95}, "T.P.S.", "Load"},
    {{"Car6", 0, 45, 5, 4, 35, 40}, "Timing", "Degrees"},
    {{"Car8", 0, 14, 1, 0, 11, 12}, "Output", "m Sec"},
    {{"Car3", 0, 130, 20, 4, 95, 105}, "Water Temp", "Degrees"},
    {{"Car2", 0, 130, 20, 4, 90, 100}, "Air Temp", "Degrees"},
    {{"Car4", 8, 16, 2, 5, 11, 10}, "Charge", "Volts"},
}};

// Holds the data gauges window's fixed table of eight gauges and the seven chart legend names.
// Both are returned as fixed-extent spans over constexpr arrays, so callers get the counts in
// their types. WindowGaugeIndex maps an object name to its slot by a linear search that compares
// string contents. It keeps every per-gauge array in step with the table.
constexpr std::array<const char*, kWindowChannelCount> kChannelNames = {
    "RPM", "LOAD", "INJ mS", "IGN", "TPS", "Wat", "Air"};

} // namespace

std::span<const WindowGauge, kWindowGaugeCount> WindowGauges() {
    return kGauges;
}

int WindowGaugeIndex(std::string_view name) {
    for (std::size_t i = 0; i < kGauges.size(); ++i) {
        if (name == kGauges[i].scale.name) {
            return static_cast<int>(i);
        }
    }
    // Throwing, rather than returning a sentinel, keeps an unknown name from indexing past arrays
    // sized kWindowGaugeCount.
    throw std::out_of_range("the gauges window has no gauge " + std::string(name));
}

std::span<const char* const, kWindowChannelCount> WindowChannelNames() {
    return kChannelNames;
}

} // namespace kv
