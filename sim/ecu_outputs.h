// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the ECU works out from the engine and its tables: the breakpoints the engine runs at,
// the ignition timing, the injector time, the auxiliary outputs and the six status bytes.

#include "sim/axis_points.h"
#include "sim/ecu_states.h"
#include "sim/ecu_tables.h"
#include "sim/engine_motion.h"

#include <array>

namespace kv::sim {

struct EngineRange {
    int statusE = 0; // bits 0..5 as configured
    double topRpm = 7200;
    double maxBoost = 10;
    EcuStates states; // the special states on at this moment
};

struct EngineOutputs {
    int row = 1;    // main map row (RPM breakpoint) the engine runs at
    int column = 1; // main map column (load breakpoint)
    int timing = 0; // degrees
    double injectorMs = 0;
    int auxPortByte = 0;
    int auxInjByte = 0;
    int pwmByte = 0;
    int auxAirByte = 0;
    std::array<int, 6> status{}; // A..F, bit 6 always set
};

// The breakpoint 1..16 the engine runs at on a page laid over `axis`; the map column for None.
// The load axis is throttle below boost while the throttle-load state is on.
int EnginePointOn(Axis axis, const EngineValues& engine, const EngineRange& range);

EngineOutputs ComputeOutputs(const EngineValues& engine, const EcuTables& tables,
                             const EngineRange& range);

// Status bits the ECU reports.
namespace status {
inline constexpr int kSecondaryInjectors = 1; // A bit 0: injector time in "sT"
inline constexpr int kMaxDuty = 2;            // A bit 1
inline constexpr int kIdle = 8;               // A bit 3 (TPS calibration while F bit 5 is clear)
inline constexpr int kPumps = 16;             // A bit 4
inline constexpr int kWaterCold = 2;          // B bit 1
inline constexpr int kDecel = 4;              // B bit 2
inline constexpr int kRpmCut = 8;             // B bit 3
inline constexpr int kBoostCut = 16;          // B bit 4
inline constexpr int kRevLimit = 32;          // B bit 5
inline constexpr int kWot = 1;                // C bit 0
inline constexpr int kCruise = 2;             // C bit 1
inline constexpr int kTimingLock = 1;         // D bit 0
inline constexpr int kThrottleLoad = 4;       // D bit 2
inline constexpr int kAuxInjector = 8;        // D bit 3
inline constexpr int kLogHeld = 16;           // E bit 4
inline constexpr int kAuxInput = 1;           // F bit 0
inline constexpr int kFan = 2;                // F bit 1
inline constexpr int kAuxOut = 4;             // F bit 2
inline constexpr int kOnBoost = 16;           // F bit 4
inline constexpr int kIdleNotTpsCal = 32;     // F bit 5
} // namespace status

} // namespace kv::sim
