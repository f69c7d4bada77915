// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the instruments of the data gauges window show: in live mode for the last decoded frame,
// in play mode for one record of a data log. Both give the same set of readings, so the window
// applies them the same way.
//
// A played record may be damaged (a loaded file, random bytes): a field that is not there
// (not closed by a Tab) gives no reading, and its instrument keeps what it shows.

#include "link/live_values.h"
#include "live/gauge_readings.h"
#include "live/gauge_window_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

struct InstrumentReadings {
    // In the order of WindowGauges().
    std::array<std::optional<GaugeReading>, kWindowGaugeCount> gauges;
    std::optional<std::string> afr;    // the text for AFR_DISplay
    std::optional<int> afrLevel;       // the LEDafr level
    std::optional<std::string> status; // the text for Status_Label
    // Chart channels 0..6 (WindowChannelNames()).
    std::array<std::optional<double>, kWindowChannelCount> chart;
};

// Live mode: every reading is there. LEDafr's level is given too; the window shows it only
// while the ECU status panel is.
InstrumentReadings LiveInstrumentReadings(const LiveValues& live);

// Play mode: the fields of one record line as NextLogRecord returns it. Numbers are read with
// NumericValue; RPM, TPS, timing, temperatures and battery are captioned with the number read,
// load and output with the field's own text.
InstrumentReadings PlayedInstrumentReadings(std::string_view recordLine);

} // namespace kv
