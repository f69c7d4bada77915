// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/ecu_states.h"

#include "sim/engine_motion.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::sim {

namespace {

// The states the full-throttle pull brings out.
EcuStates PullLap() {
    EcuStates s;
    s.stagedInjectors = s.maxDuty = s.auxInjector = s.auxInput = true;
    return s;
}

EcuStates CutLap() {
    EcuStates s;
    s.rpmCut = s.boostCut = true;
    s.intermittentFaults = 1 | 4; // MAP, TPS
    return s;
}

EcuStates LockLap() {
    EcuStates s;
    s.timingLock = s.throttleLoad = true;
    return s;
}

EcuStates CalibrationLap() {
    EcuStates s;
    s.tpsCalibration = true;
    s.intermittentFaults = 8 | 16; // water, air
    return s;
}

// Faults show from 6 s up to 11 s into each 12 s period, which is the 5 s window.
constexpr double kFaultPeriod = 12;
constexpr double kFaultFrom = 6;
constexpr double kFaultUntil = 11;

} // namespace

// Every flag and fault bit is ORed together, so combining never switches a state off.
EcuStates Combine(const EcuStates& a, const EcuStates& b) {
    EcuStates s;
    s.stagedInjectors = a.stagedInjectors || b.stagedInjectors;
    s.maxDuty = a.maxDuty || b.maxDuty;
    s.rpmCut = a.rpmCut || b.rpmCut;
    s.boostCut = a.boostCut || b.boostCut;
    s.timingLock = a.timingLock || b.timingLock;
    s.throttleLoad = a.throttleLoad || b.throttleLoad;
    s.auxInjector = a.auxInjector || b.auxInjector;
    s.auxInput = a.auxInput || b.auxInput;
    s.tpsCalibration = a.tpsCalibration || b.tpsCalibration;
    s.pumps = a.pumps || b.pumps;
    s.waterCorrection = a.waterCorrection || b.waterCorrection;
    s.fan = a.fan || b.fan;
    s.intermittentFaults = a.intermittentFaults | b.intermittentFaults;
    s.bareFaultByte = a.bareFaultByte || b.bareFaultByte;
    s.livePointOffset = std::max(a.livePointOffset, b.livePointOffset);
    return s;
}

EcuStates ScriptedStates(double seconds) {
    static const std::array<EcuStates, 4> kLaps = {PullLap(), CutLap(), LockLap(),
                                                   CalibrationLap()};
    // Negative time counts as 0, and the script repeats every 240 s. With the 60 s loop, 130 s
    // gives lap index 2, the lock lap.
    const double t = std::fmod(std::max(seconds, 0.0), kScriptSeconds);
    const auto lap = static_cast<std::size_t>(t / EngineMotion::kLoopSeconds);
    // The min keeps an index of 4 or more on the last lap.
    return kLaps[std::min(lap, kLaps.size() - 1)];
}

int IntermittentFaultsAt(int bits, double seconds) {
    // For example, 30 s gives t = 6, so the bits are set; 29 s gives 5, so none are. Only bits
    // 0..5 pass.
    const double t = std::fmod(std::max(seconds, 0.0), kFaultPeriod);
    return t >= kFaultFrom && t < kFaultUntil ? (bits & 63) : 0;
}

} // namespace kv::sim
