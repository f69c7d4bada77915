// SPDX-License-Identifier: GPL-3.0-or-later
#include "live/gauge_window_readings.h"

#include "core/numeric.h"
#include "core/text.h"
#include "formats/log_scan.h"
#include "live/live_panel.h"

namespace kv {

namespace {

// Fields of a log record (LogRecordField's k).
enum Field { kRpm, kLoad, kTps, kTiming, kOutput, kWater, kAir, kBattery, kAfr, kStatus = 11 };

// Builds one InstrumentReadings for the data gauges window, either from the live values or from
// one log record line. Every gauge is stored through Set, which finds its slot by
// WindowGaugeIndex, so only the gauge table decides the order. Degrees appends the degree sign and
// an optional unit to a caption.
std::string Degrees(const std::string& text, const char* unit = "") {
    return text + kDegreeSign + unit;
}

// The readings of one gauge set by name, so the order of WindowGauges() holds in one place.
void Set(InstrumentReadings& readings, const char* gauge, double value, std::string caption) {
    // A name outside the gauge table throws std::out_of_range here, so nothing can be written
    // outside the array.
    readings.gauges[static_cast<std::size_t>(WindowGaugeIndex(gauge))] =
        GaugeReading{gauge, value, std::move(caption)};
}

} // namespace

InstrumentReadings LiveInstrumentReadings(const LiveValues& v) {
    InstrumentReadings r;
    // This is read once because the injector value feeds both Car8's needle and chart channel 2.
    const double injector = NumericValue(v.InjectorText);
    Set(r, "Car1", v.Rpm / 1000.0, v.RpmText);
    Set(r, "Car7", v.Load, v.LoadText);
    Set(r, "Car5", v.Tps, v.TpsText + " %");
    Set(r, "Car6", v.Timing, Degrees(v.TimingText));
    Set(r, "Car8", injector, v.InjectorText);
    Set(r, "Car3", v.WaterTemp, Degrees(v.WaterTempText, " C"));
    Set(r, "Car2", v.AirTemp, Degrees(v.AirTempText, " C"));
    Set(r, "Car4", NumericValue(v.BatteryCopy), v.BatteryText + "v");
    r.afr = v.AfrText;
    r.afrLevel = AfrBarLevel(v.AfrText);
    r.status = v.StatusWord;
    // The channels follow WindowChannelNames. TPS is divided by 10, so 100 % plots as 10.
    r.chart = {v.Rpm / 1000.0, double(v.Load),      injector,         double(v.Timing),
               v.Tps / 10.0,   double(v.WaterTemp), double(v.AirTemp)};
    return r;
}

InstrumentReadings PlayedInstrumentReadings(std::string_view line) {
    InstrumentReadings r;
    // A field as LogRecordField gives it starts with its Tab; "" means the field is missing.
    std::array<std::string, 12> fields;
    // Fields 0..11 are taken, which reaches kStatus = 11. Each field is extracted only once.
    for (int k = 0; k < static_cast<int>(fields.size()); ++k) {
        fields[static_cast<std::size_t>(k)] = LogRecordField(line, k);
    }
    const auto present = [&](Field f) { return !fields[f].empty(); };
    const auto number = [&](Field f) { return NumericValue(fields[f]); };
    const auto numberText = [&](Field f) { return NumberText(fields[f]); };
    // This drops the leading Tab. It is only called after present(), so the field has at least
    // that one character.
    const auto text = [&](Field f) { return fields[f].substr(1); };

    if (present(kRpm)) {
        Set(r, "Car1", number(kRpm) / 1000, numberText(kRpm));
        // Chart slots follow the channel order, not the field number: RPM 0, load 1, output 2,
        // timing 3, TPS 4, water 5, air 6.
        r.chart[0] = number(kRpm) / 1000;
    }
    if (present(kLoad)) {
        Set(r, "Car7", number(kLoad), text(kLoad));
        r.chart[1] = number(kLoad);
    }
    if (present(kTps)) {
        Set(r, "Car5", number(kTps), numberText(kTps) + " %");
        r.chart[4] = number(kTps) / 10;
    }
    if (present(kTiming)) {
        Set(r, "Car6", number(kTiming), Degrees(numberText(kTiming)));
        r.chart[3] = number(kTiming);
    }
    if (present(kOutput)) {
        Set(r, "Car8", number(kOutput), text(kOutput));
        r.chart[2] = number(kOutput);
    }
    if (present(kWater)) {
        Set(r, "Car3", number(kWater), Degrees(numberText(kWater), " C"));
        r.chart[5] = number(kWater);
    }
    if (present(kAir)) {
        Set(r, "Car2", number(kAir), Degrees(numberText(kAir), " C"));
        r.chart[6] = number(kAir);
    }
    if (present(kBattery)) {
        // Battery has no chart channel, so only its gauge is set.
        Set(r, "Car4", number(kBattery), numberText(kBattery) + "v");
    }
    if (present(kAfr)) {
        r.afr = numberText(kAfr);
        // AfrBarLevel gets the raw field with its Tab, while the display text comes from
        // NumberText.
        r.afrLevel = AfrBarLevel(fields[kAfr]);
    }
    if (present(kStatus)) {
        r.status = text(kStatus);
    }
    return r;
}

} // namespace kv
