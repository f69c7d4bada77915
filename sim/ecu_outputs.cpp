// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ecu_outputs.h"

#include "sim/frame_builder.h"

#include <algorithm>
#include <cmath>

namespace kv::sim {

namespace {

// Ceiling on the injector time: every computed time is clamped to it, and the max-duty state sets
// it exactly.
constexpr double kMaxInjectorMs = 12.14; // byte 255 / 21

// Turns a 1-based breakpoint into an index into the page's 16 REFs; Refs throws std::out_of_range
// for a letter without REFs.
int RefValue(const EcuTables& tables, char page, int point) {
    return tables.Refs(page)[static_cast<std::size_t>(point - 1)];
}

// Where the states tied to the engine's condition show.
bool OnBoost(const EngineValues& e) {
    // Load is in psi and goes negative in vacuum (about -20 at closed throttle), so this is more
    // than 2 psi of boost.
    return e.load > 2;
}

bool AtPullTop(const EngineValues& e, const EngineRange& range) {
    // Full throttle above 80 % of the top RPM: with a top of 7200 rpm that is above 5760 rpm.
    return e.tps > 90 && e.rpm > 0.8 * range.topRpm;
}

std::array<int, 6> StatusBytes(const EngineValues& e, const EngineOutputs& out,
                               const EngineRange& range) {
    using namespace status;
    const EcuStates& states = range.states;
    const bool closedThrottle = e.tps < 2;
    // F starts with the idle-not-calibrating bit set, and only the TPS calibration state clears
    // it.
    int a = 0, b = 0, c = 0, d = 0, f = kIdleNotTpsCal;
    if (states.stagedInjectors && OnBoost(e)) {
        a |= kSecondaryInjectors;
    }
    // Reads out.injectorMs, so it needs the injector time worked out first. The threshold sits
    // just under the 12.14 ms ceiling.
    if (out.injectorMs > 11.5) {
        a |= kMaxDuty;
    }
    if ((closedThrottle && e.rpm < 1200) || states.tpsCalibration) {
        a |= kIdle;
    }
    if (states.tpsCalibration) {
        f &= ~kIdleNotTpsCal;
    }
    // Set while the pump enrichment is still fading, or, with the pumps state, whenever the
    // throttle is opening at any rate.
    if (e.pump > 0 || (states.pumps && e.tpsRate > 0)) {
        a |= kPumps;
    }
    if (e.water < 40 || states.waterCorrection) {
        b |= kWaterCold;
    }
    if (closedThrottle && e.rpm > 1500) {
        b |= kDecel;
    }
    // 90 % of the top RPM: 6480 rpm for a 7200 rpm top.
    if (states.rpmCut && e.tps > 90 && e.rpm > 0.9 * range.topRpm) {
        b |= kRpmCut;
    }
    // Always set beyond maxBoost + 2. With the boost cut state it is set above 80 %: 8 psi when
    // the maximum is 10.
    if (e.load > range.maxBoost + 2 || (states.boostCut && e.load > 0.8 * range.maxBoost)) {
        b |= kBoostCut;
    }
    if (e.rpm > 0.95 * range.topRpm) {
        b |= kRevLimit;
    }
    // WOT and cruise are exclusive. Cruise needs 5..40 % throttle and no boost, and between 40 and
    // 90 % neither bit is set.
    if (e.tps > 90) {
        c |= kWot;
    } else if (e.tps >= 5 && e.tps <= 40 && e.load <= 0) {
        c |= kCruise;
    }
    if (states.timingLock) {
        d |= kTimingLock;
    }
    if (states.throttleLoad) {
        d |= kThrottleLoad;
    }
    if (states.auxInjector && OnBoost(e)) {
        d |= kAuxInjector;
    }
    if (states.auxInput && e.tps > 90) {
        f |= kAuxInput;
    }
    if (e.water > 90 || states.fan) {
        f |= kFan;
    }
    if (e.load > 5) {
        f |= kAuxOut;
    }
    if (e.load > 0) {
        f |= kOnBoost;
    }
    // Every byte gets kFlagBase. E carries only bits 0..5 of the configured statusE.
    return {kFlagBase | a,
            kFlagBase | b,
            kFlagBase | c,
            kFlagBase | d,
            kFlagBase | (range.statusE & 63),
            kFlagBase | f};
}

} // namespace

// Rpm, Temp and Boost map straight to their breakpoints. Load and None both fall through to the
// map column.
int EnginePointOn(Axis axis, const EngineValues& engine, const EngineRange& range) {
    // statusE selects the RPM and load breakpoint sets.
    const int statusE = range.statusE;
    switch (axis) {
    case Axis::Rpm:
        return NearestPoint(RpmPoints(statusE), engine.rpm);
    case Axis::Temp:
        return NearestPoint(TempPoints(), engine.water);
    case Axis::Boost:
        return NearestPoint(BoostPoints(), engine.load);
    case Axis::Load:
    case Axis::None:
        break;
    }
    if (range.states.throttleLoad) {
        return ThrottleLoadPoint(statusE, engine.tps, engine.load);
    }
    return NearestPoint(LoadPoints(statusE), engine.load);
}

EngineOutputs ComputeOutputs(const EngineValues& e, const EcuTables& tables,
                             const EngineRange& range) {
    EngineOutputs out;
    out.row = EnginePointOn(Axis::Rpm, e, range);
    out.column = EnginePointOn(Axis::Load, e, range);
    const int temp = EnginePointOn(Axis::Temp, e, range);
    // Air temperature uses the same breakpoints as water but has no axis of its own.
    const int air = NearestPoint(TempPoints(), e.air);

    // Timing is the sum of REFs on 'i' at the row, 'm' at the column and 'w' at the water point.
    // For example, 28 + (-4) + 3 gives 27, and a sum of 70 is held at 60.
    out.timing = std::clamp(RefValue(tables, 'i', out.row) + RefValue(tables, 'm', out.column) +
                                RefValue(tables, 'w', temp),
                            0, 60);
    // Timing lock overrides the sum after the clamp.
    if (range.states.timingLock) {
        out.timing = kLockedTiming;
    }

    // A cleared cell keeps its last value inside the ECU, which runs on it until reprogrammed.
    double correction = RefValue(tables, 'W', temp) + RefValue(tables, 'A', air);
    if (e.tps > 90) {
        correction += RefValue(tables, 'R', out.row);
    } else if (e.tps >= 5 && e.tps <= 40) {
        correction += RefValue(tables, 'r', out.row);
    }
    // The cell holds hundredths of a millisecond. For example, 300 with a 10 % correction gives
    // 3.00 × 1.10 = 3.30 ms, and a correction of -100 or less gives 0.
    const double base = tables.Cell(out.row, out.column).value / 100.0;
    out.injectorMs = std::clamp(base * (1 + correction / 100), 0.0, kMaxInjectorMs);
    if (range.states.maxDuty && AtPullTop(e, range)) {
        out.injectorMs = kMaxInjectorMs; // the injectors cannot open any longer
    }

    if (e.load > 5) {
        out.auxPortByte = 255;
    }
    // From the first boost breakpoint upward, the 'B' page is read at the boost point. Below it,
    // the auxiliary injector runs only with its state on and more than 2 psi.
    if (e.load >= BoostPoints().front()) {
        const int boost = EnginePointOn(Axis::Boost, e, range);
        out.auxInjByte = ScaledByte(RefValue(tables, 'B', boost) / 100.0);
    } else if (range.states.auxInjector && OnBoost(e)) {
        // Spread the boost this ECU reaches over the auxiliary injector's curve.
        const int point = std::clamp(
            1 + static_cast<int>(std::lround(15 * e.load / std::max(range.maxBoost, 1.0))), 1, 16);
        out.auxInjByte = ScaledByte(RefValue(tables, 'B', point) / 100.0);
    }
    // Scales a 0..360 REF to a byte with integer division: 180 gives 127.
    out.pwmByte = RefValue(tables, 'J', out.row) * 255 / 360;
    out.auxAirByte = e.tps < 2 ? 120 : 40;
    // Status goes last because it reads the finished injector time.
    out.status = StatusBytes(e, out, range);
    return out;
}

} // namespace kv::sim
