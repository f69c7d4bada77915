// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// States of the ECU that an ordinary drive never reaches: a tuner switches them on to show
// what the console makes of them, for the whole run or by the scripted drive, which visits
// each of them in turn.
//
// Each state sets its status bits only where the engine is in the matching condition, so
// the values stay those of a car being driven:
//   staged injectors  A bit 0 on boost (load above 2 psi): injector time in "sT"
//   max duty          A bit 1 at the top of a full-throttle pull: injectors at 12.14 ms
//   RPM cut           B bit 3 above 90 % of the top RPM at full throttle
//   boost cut         B bit 4 above 80 % of the maximum boost
//   timing lock       D bit 0 all the time: the ECU fires at a fixed 10 degrees
//   throttle load     D bit 2 all the time: the load axis is throttle below boost, and the
//                     fuel table page is sent as "T" instead of "t"
//   aux injector      D bit 3 on boost (load above 2 psi): the auxiliary injector runs
//   aux input         F bit 0 at wide-open throttle: the auxiliary input switch is closed
//   TPS calibration   A bit 3 set and F bit 5 clear all the time: the ECU calibrates its TPS
//   pumps             A bit 4 whenever the driver opens the throttle, however slowly (an
//                     ordinary drive reaches it only at the fast tip-in before the pull)
//   water correction  B bit 1 all the time: the cold-engine correction, on a warm engine too
//   fan               F bit 1 all the time: the radiator fan runs (else above 90 degrees)
//   faults that come and go: the given sensor fault bits are set for 5 s of every 12 s
//   bare fault byte   the sensor fault byte carries bit 7 instead of its bit 6, so with no
//                     fault set it is 128 rather than the 64 that means "no fault"
//   live point offset the live point (REF and page) is sent that much too high, as from an
//                     ECU whose point counter ran past its 16 breakpoints

namespace kv::sim {

struct EcuStates {
    bool stagedInjectors = false;
    bool maxDuty = false;
    bool rpmCut = false;
    bool boostCut = false;
    bool timingLock = false;
    bool throttleLoad = false;
    bool auxInjector = false;
    bool auxInput = false;
    bool tpsCalibration = false;
    bool pumps = false;
    bool waterCorrection = false;
    bool fan = false;
    int intermittentFaults = 0; // sensor fault bits 0..5
    bool bareFaultByte = false;
    int livePointOffset = 0; // 0..kMaxLivePointOffset

    bool operator==(const EcuStates&) const = default;
};

// Both sets of states together (the larger live point offset).
EcuStates Combine(const EcuStates& a, const EcuStates& b);

inline constexpr int kLockedTiming = 10;
// The live point goes out as the character 47 + point, so 16 + this is the byte 255.
inline constexpr int kMaxLivePointOffset = 192;

// The scripted drive: laps of the 60 s drive, each with some states on, over and over:
//   lap 1  staged injectors, max duty, aux injector, aux input (shown on the pull)
//   lap 2  RPM cut, boost cut, MAP and TPS faults coming and going
//   lap 3  timing lock and throttle load (the fuel table page turns "T")
//   lap 4  TPS calibration, water and air faults coming and going
EcuStates ScriptedStates(double seconds);
inline constexpr double kScriptSeconds = 4 * 60;

// The intermittent fault bits that are set at `seconds`: all of them for 5 s of every 12 s.
int IntermittentFaultsAt(int bits, double seconds);

} // namespace kv::sim
