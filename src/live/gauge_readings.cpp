// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/gauge_readings.h"

#include "core/numeric.h"
#include "core/text.h"

namespace kv {

namespace {

// Turns the last decoded frame into a needle value, a caption and an alarm flag for the seven
// main-window dial gauges. The three right-edge gauges take their alarm from single status bits;
// BitSet counts bit n from the least significant bit.
bool BitSet(int byte, int bit) {
    return (byte >> bit & 1) != 0;
}

std::string Degrees(const std::string& text, const char* unit = "") {
    return text + kDegreeSign + unit;
}

} // namespace

std::array<GaugeReading, 3> RightGaugeReadings(const LiveValues& v) {
    // RPM is shown in thousands: 6500 rpm puts the needle at 6.5, while the caption keeps RpmText.
    return {{
        {"Car5", v.Rpm / 1000.0, v.RpmText, BitSet(v.StatusB, 5)},
        {"Car7", double(v.Load), v.LoadText, BitSet(v.StatusF, 4)},
        {"Car3", double(v.WaterTemp), Degrees(v.WaterTempText, " C"), BitSet(v.StatusB, 1)},
    }};
}

std::array<GaugeReading, 4> FrameGaugeReadings(const LiveValues& v) {
    return {{
        {"Car2", double(v.AirTemp), Degrees(v.AirTempText, " C")},
        {"Car4", NumericValue(v.BatteryCopy), v.BatteryText + "v"},
        {"Car6", double(v.Timing), Degrees(v.TimingText)},
        {"Car8", NumericValue(v.InjectorText), v.InjectorText},
    }};
}

} // namespace kv
