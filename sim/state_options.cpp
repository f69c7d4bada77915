// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/state_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kv::sim {

namespace {

// Pairs a switch's exact spelling with a function that turns one setting on in SimOptions. The
// setter is a captureless lambda converted to a plain function pointer, which lets the table below
// be constexpr. Every setter only ever writes true, so nothing in this table switches a state off.
struct StateFlag {
    // Compared whole and case-sensitive with the argument: "--fan" matches, while "--fan=1" or
    // "--FAN" does not. It points at string literals, which last for the whole program.
    std::string_view name;
    // Called with the options being built. Each entry in the table writes exactly one field, and
    // none of them reads anything.
    void (*set)(SimOptions&);
};

// clang-format off
constexpr std::array<StateFlag, 18> kStateFlags = {{
    {"--staged-injectors", [](SimOptions& o) { o.ecu.states.stagedInjectors = true; }},
    {"--max-duty",         [](SimOptions& o) { o.ecu.states.maxDuty = true; }},
    {"--rpm-cut",          [](SimOptions& o) { o.ecu.states.rpmCut = true; }},
    {"--boost-cut",        [](SimOptions& o) { o.ecu.states.boostCut = true; }},
    {"--timing-lock",      [](SimOptions& o) { o.ecu.states.timingLock = true; }},
    {"--throttle-load",    [](SimOptions& o) { o.ecu.states.throttleLoad = true; }},
    {"--aux-injector",     [](SimOptions& o) { o.ecu.states.auxInjector = true; }},
    {"--aux-input",        [](SimOptions& o) { o.ecu.states.auxInput = true; }},
    {"--tps-cal",          [](SimOptions& o) { o.ecu.states.tpsCalibration = true; }},
    {"--pumps",            [](SimOptions& o) { o.ecu.states.pumps = true; }},
    {"--water-correction", [](SimOptions& o) { o.ecu.states.waterCorrection = true; }},
    {"--fan",              [](SimOptions& o) { o.ecu.states.fan = true; }},
    {"--bare-fault-byte",  [](SimOptions& o) { o.ecu.states.bareFaultByte = true; }},
    {"--scripted-drive",   [](SimOptions& o) { o.ecu.scripted = true; }},
    {"--ignore-next-request", [](SimOptions& o) { o.ecu.answers.ignoreNextRequest = true; }},
    {"--short-dump",       [](SimOptions& o) { o.ecu.answers.shortNextDump = true; }},
    {"--damaged-log",      [](SimOptions& o) { o.ecu.answers.damagedNextLog = true; }},
    {"--ignore-dumps",     [](SimOptions& o) { o.ecu.answers.ignoreDumps = true; }},
}};
// clang-format on

} // namespace

// Walks the table in order and stops at the first spelling equal to `name`. All 18 spellings
// differ, so at most one setter runs. Switches that take a value, such as --intermittent-faults N,
// --live-point-offset N or --control PATH described in the help, are not in the table, so this
// returns false for them, as it does for an empty name.
bool ApplyStateFlag(const std::string& name, SimOptions& options) {
    for (const StateFlag& flag : kStateFlags) {
        if (flag.name == name) {
            // A switch only ever adds to what is on. Giving it twice leaves the field true, and
            // the order in which these switches appear on a command line makes no difference to
            // the result.
            flag.set(options);
            return true;
        }
    }
    // No entry matched, and `options` is left exactly as it came in.
    return false;
}

// Matches exactly as ApplyStateFlag does but writes nothing, so a name can be checked before any
// options exist to set.
bool IsStateFlag(const std::string& name) {
    return std::any_of(kStateFlags.begin(), kStateFlags.end(),
                       [&name](const StateFlag& flag) { return flag.name == name; });
}

// A raw string that begins and ends with a newline, so it can sit between other parts of the help.
// Nothing ties it to kStateFlags: a switch added to the table shows here only if it is also
// written here. The text also covers the value-taking switches, --control, --clear-states and
// --faults, none of which is in the table.
std::string StateOptionsHelp() {
    return R"(
ECU states that an ordinary drive never reaches, each for the whole run (they
can be combined; each shows where the engine is in the matching condition):
  --staged-injectors  secondary injectors on boost above 2 psi: status A bit 0,
                      the injector time reads "sT" instead of "mS"
  --max-duty          injectors at their limit (12.14 ms) at the top of each
                      full-throttle pull: status A bit 1, "Maxduty" in the ECU log
  --rpm-cut           spark cut above 90 % of the top RPM at full throttle:
                      status B bit 3, "RPMcut" in the ECU log
  --boost-cut         boost cut above 80 % of the maximum boost: status B bit 4,
                      "BSTcut" in the ECU log
  --timing-lock       timing locked at 10 degrees for setting the base timing:
                      status D bit 0, the status reads "TIM_LOCK"
  --throttle-load     load axis by throttle below boost: status D bit 2 (gauges
                      "Prog mode" T.P.S.); the fuel table page is sent as "T"
                      (key "t"), its live point following the throttle
  --aux-injector      auxiliary injector running on boost above 2 psi: status D
                      bit 3 (gauges "Aux INJ" ON)
  --aux-input         auxiliary input switch closed at wide-open throttle:
                      status F bit 0, "AuxINP"
  --tps-cal           the ECU calibrates its throttle sensor: status A bit 3
                      with F bit 5 clear, the status reads "TPS_Cal"
  --pumps             acceleration enrichment whenever the throttle opens,
                      however slowly (else only at the fast tip-in before the
                      pull): status A bit 4, "Pumps" in the ECU log
  --water-correction  the cold-engine correction on at any water temperature
                      (else below 40 degrees): status B bit 1, "Water_T" in the
                      ECU log, the water gauge red
  --fan               the radiator fan runs all the time (else above 90 degrees,
                      some 11 minutes into a cold run): status F bit 1, "Fan ON"
                      in the Aux status (unless AuxINP shows)
  --intermittent-faults N
                      sensor fault bits N (as --faults) that come and go: set for
                      5 s of every 12 s
  --bare-fault-byte   send the sensor fault byte with bit 7 instead of its bit 6
                      (128 plus the fault bits): with no fault set the console's
                      Errors reads "." instead of "Ok"
  --live-point-offset N
                      send the live point (REF and page) N too high, 0 to 192,
                      as from an ECU whose point counter ran past its 16 points:
                      above 16 the console's "REFs #" reads 1 and its "Screen #"
                      the number as sent
  --scripted-drive    visit the states in turn, one 60 s lap of the drive each,
                      over and over: 1 staged injectors, max duty, aux injector
                      and aux input; 2 RPM cut, boost cut, MAP and TPS faults
                      coming and going; 3 timing lock and throttle load (page
                      "T"); 4 TPS calibration, water and air faults coming and
                      going. Adds to the states switched on above.

One-off answers to the console's requests (map dump "Z"/"z", ECU log "~"):
  --ignore-next-request  leave the first request of the run unanswered; later
                      ones are answered
  --short-dump        send the first map dump cut off after half its rows
  --damaged-log       send the first ECU log damaged: some records cut short,
                      some without their end mark, some with stray bytes, and
                      stray lines between records
  --ignore-dumps      never answer a map dump request (the console's wait for a
                      dump then ends after its 10 s)

Changing states while the simulator runs:
  --control PATH      make PATH a named pipe; each line written to it is a list of
                      the options above (and --faults N), applied at once: states
                      named are switched on, one-off answers armed for the next
                      request; --clear-states first switches every state off,
                      the scripted drive too, and sets the faults to 0. The ECU
                      log is taken when "~" asks for it, so it follows. E.g.
                        echo --damaged-log > PATH
                        echo --clear-states --staged-injectors > PATH
                      (the pipe is removed on exit; an existing file other than a
                      named pipe is never replaced)
)";
}

} // namespace kv::sim
