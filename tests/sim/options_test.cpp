// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's command line and its help.

#include "comma_decimal_locale.h"
#include "sim/sim_options.h"

#include <functional>
#include <gtest/gtest.h>

namespace kv::sim {
namespace {

// An empty argument list must parse without error and give the defaults the other tests build on.
// The rate of 1920 characters a second is 19200 baud at ten bits a character. Silence is off,
// which shows as a negative silenceAfter rather than zero.
TEST(Options, DefaultsAreARealEcuOnA19200BaudLine) {
    const ParsedOptions parsed = ParseOptions({});
    ASSERT_EQ(parsed.error, "");
    const SimOptions& o = parsed.options;
    EXPECT_EQ(o.rate, 1920);
    EXPECT_FALSE(o.fast);
    EXPECT_EQ(o.chunkMs, 16);
    EXPECT_EQ(o.link, "");
    EXPECT_EQ(o.ecu.ecuType, '3');
    EXPECT_EQ(o.ecu.statusE, 48);
    EXPECT_EQ(o.ecu.faults, 0);
    EXPECT_FALSE(o.line.noise);
    EXPECT_LT(o.line.silenceAfter, 0);
    EXPECT_FALSE(o.help);
    // The whole EcuStates is compared with a default-built one, so every state flag must be off,
    // not only those this test names.
    EXPECT_EQ(o.ecu.states, EcuStates{}) << "no special state unless asked for";
    EXPECT_FALSE(o.ecu.scripted);
    // The four one-off answer flags are joined with ||, so this one check fails if any of them is
    // set.
    EXPECT_FALSE(o.ecu.answers.ignoreNextRequest || o.ecu.answers.shortNextDump ||
                 o.ecu.answers.damagedNextLog || o.ecu.answers.ignoreDumps);
}

// One accepted command line and a test on the options it yields. The test looks only at the
// setting under check, so other fields may hold anything.
struct GoodCase {
    std::vector<std::string> args;
    std::function<bool(const SimOptions&)> holds;
};

// Values are checked exactly, even as doubles such as 4800.5 and 2.5. One "--seed" must reach both
// the ECU's seed and the line's seed.
TEST(Options, EachOptionSetsItsSetting) {
    const std::vector<GoodCase> cases = {
        {{"--rate", "960"}, [](const SimOptions& o) { return o.rate == 960; }},
        {{"--rate=4800.5"}, [](const SimOptions& o) { return o.rate == 4800.5; }},
        {{"--fast"}, [](const SimOptions& o) { return o.fast; }},
        {{"--link", "/tmp/com1"}, [](const SimOptions& o) { return o.link == "/tmp/com1"; }},
        {{"--ecu-type", "A"}, [](const SimOptions& o) { return o.ecu.ecuType == 'A'; }},
        {{"--silence-after=2.5"}, [](const SimOptions& o) { return o.line.silenceAfter == 2.5; }},
        {{"--noise"}, [](const SimOptions& o) { return o.line.noise; }},
        {{"--status-e", "15"}, [](const SimOptions& o) { return o.ecu.statusE == 15; }},
        {{"--faults", "63"}, [](const SimOptions& o) { return o.ecu.faults == 63; }},
        {{"--seed", "7"}, [](const SimOptions& o) { return o.ecu.seed == 7 && o.line.seed == 7; }},
        {{"--chunk-ms", "4"}, [](const SimOptions& o) { return o.chunkMs == 4; }},
        {{"-h"}, [](const SimOptions& o) { return o.help; }},
        {{"--fast", "--noise", "--faults", "2"},
         [](const SimOptions& o) { return o.fast && o.line.noise && o.ecu.faults == 2; }},
        {{"--staged-injectors"}, [](const SimOptions& o) { return o.ecu.states.stagedInjectors; }},
        {{"--max-duty"}, [](const SimOptions& o) { return o.ecu.states.maxDuty; }},
        {{"--rpm-cut"}, [](const SimOptions& o) { return o.ecu.states.rpmCut; }},
        {{"--boost-cut"}, [](const SimOptions& o) { return o.ecu.states.boostCut; }},
        {{"--timing-lock"}, [](const SimOptions& o) { return o.ecu.states.timingLock; }},
        {{"--throttle-load"}, [](const SimOptions& o) { return o.ecu.states.throttleLoad; }},
        {{"--aux-injector"}, [](const SimOptions& o) { return o.ecu.states.auxInjector; }},
        {{"--aux-input"}, [](const SimOptions& o) { return o.ecu.states.auxInput; }},
        {{"--tps-cal"}, [](const SimOptions& o) { return o.ecu.states.tpsCalibration; }},
        {{"--intermittent-faults", "12"},
         [](const SimOptions& o) { return o.ecu.states.intermittentFaults == 12; }},
        {{"--pumps"}, [](const SimOptions& o) { return o.ecu.states.pumps; }},
        {{"--water-correction"}, [](const SimOptions& o) { return o.ecu.states.waterCorrection; }},
        {{"--fan"}, [](const SimOptions& o) { return o.ecu.states.fan; }},
        {{"--bare-fault-byte"}, [](const SimOptions& o) { return o.ecu.states.bareFaultByte; }},
        {{"--live-point-offset", "192"},
         [](const SimOptions& o) { return o.ecu.states.livePointOffset == 192; }},
        {{"--scripted-drive"}, [](const SimOptions& o) { return o.ecu.scripted; }},
        {{"--ignore-next-request"},
         [](const SimOptions& o) { return o.ecu.answers.ignoreNextRequest; }},
        {{"--short-dump"}, [](const SimOptions& o) { return o.ecu.answers.shortNextDump; }},
        {{"--damaged-log"}, [](const SimOptions& o) { return o.ecu.answers.damagedNextLog; }},
        {{"--ignore-dumps"}, [](const SimOptions& o) { return o.ecu.answers.ignoreDumps; }},
        {{"--control", "/tmp/ctl"}, [](const SimOptions& o) { return o.control == "/tmp/ctl"; }},
        {{"--warm"}, [](const SimOptions& o) { return o.ecu.warm; }},
        {{"--staged-injectors", "--tps-cal"},
         [](const SimOptions& o) {
             // With two state flags given together, the whole EcuStates is compared with one that
             // has just those two set. This shows that one option neither clears the other nor
             // turns on a third.
             EcuStates expected;
             expected.stagedInjectors = expected.tpsCalibration = true;
             return o.ecu.states == expected;
         }},
    };
    // Each case is parsed on its own from fresh defaults. A failure prints only the first
    // argument, so cases are told apart by their leading option.
    for (const GoodCase& c : cases) {
        const ParsedOptions parsed = ParseOptions(c.args);
        EXPECT_EQ(parsed.error, "") << c.args.front();
        EXPECT_TRUE(c.holds(parsed.options)) << c.args.front();
    }
}

// Numbers on the command line are read with "." as the point in every locale.
TEST(Options, DecimalValuesReadTheSameUnderACommaDecimalLocale) {
    // When a comma-decimal locale cannot be made active here, the test is skipped with the reason
    // why() gives, rather than failing.
    const test::CommaDecimalLocale german;
    if (!german.active()) {
        GTEST_SKIP() << german.why();
    }
    // Both the "=" form and the separate-argument form must read "." as the point while the locale
    // wants ",". The results must be the exact doubles 4800.5 and 2.5.
    const ParsedOptions parsed = ParseOptions({"--rate=4800.5", "--silence-after", "2.5"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.rate, 4800.5);
    EXPECT_EQ(parsed.options.line.silenceAfter, 2.5);
    // The reverse also holds: a comma is refused rather than read as the point, as the locale
    // would read it.
    EXPECT_NE(ParseOptions({"--rate=4800,5"}).error, "");
}

// The cases cover missing values and words where numbers belong. They also cover out-of-range
// numbers (status-e 64, intermittent faults 64, live point offset 193 or -1) and a hex form. The
// rest are flags given "=value", empty paths and an AFR table file that does not exist.
TEST(Options, BadValuesAreRefusedNamingTheOption) {
    const std::vector<std::vector<std::string>> cases = {
        {"--rate", "0"},
        {"--rate", "fast"},
        {"--rate"},
        {"--ecu-type", "AB"},
        {"--ecu-type", "\x01"},
        {"--ecu-type", " "},
        {"--status-e", "64"},
        {"--status-e", "0x10"},
        {"--faults", "-1"},
        {"--silence-after", "-1"},
        {"--link", ""},
        {"--fast=1"},
        {"--seed", "many"},
        {"--intermittent-faults", "64"},
        {"--live-point-offset", "193"},
        {"--live-point-offset", "-1"},
        {"--fan=1"},
        {"--max-duty=1"},
        {"--control", ""},
        {"--warm=1"},
        {"--afr-table", ""},
        {"--afr-table", "/nonexistent/afr.csv"},
        {"--afr-table"},
    };
    for (const auto& args : cases) {
        const ParsedOptions parsed = ParseOptions(args);
        // The option's name is the first argument up to any '='. When there is no '=', find gives
        // npos and substr(0, npos) keeps the whole argument. So "--fast=1" is looked for as
        // "--fast", and "--rate" stays "--rate".
        const std::string name = args.front().substr(0, args.front().find('='));
        // The error only has to contain the name somewhere. The streamed text shows the argument
        // and the full error when it does not.
        EXPECT_NE(parsed.error.find(name), std::string::npos)
            << args.front() << ": \"" << parsed.error << "\"";
    }
    // An option the parser does not know is reported with the words "unknown option" rather than
    // by name.
    EXPECT_NE(ParseOptions({"--bogus"}).error.find("unknown option"), std::string::npos);
}

// Most entries pair an option with the placeholder for its value (CPS, PATH, C, S, N, FILE), so
// the help must show what kind of value is wanted. "KORVADYNE_COM1=" checks that the help also
// mentions the line the simulator prints to say where its device is.
TEST(Options, HelpExplainsEveryOption) {
    const std::string help = HelpText();
    for (const char* option : {"--rate CPS",
                               "--fast",
                               "--link PATH",
                               "--ecu-type C",
                               "--silence-after S",
                               "--noise",
                               "--status-e N",
                               "--faults N",
                               "--seed N",
                               "--help",
                               "KORVADYNE_COM1=",
                               "--staged-injectors",
                               "--max-duty",
                               "--rpm-cut",
                               "--boost-cut",
                               "--timing-lock",
                               "--throttle-load",
                               "--aux-injector",
                               "--aux-input",
                               "--tps-cal",
                               "--pumps",
                               "--water-correction",
                               "--fan",
                               "--bare-fault-byte",
                               "--live-point-offset N",
                               "--intermittent-faults N",
                               "--scripted-drive",
                               "--ignore-next-request",
                               "--short-dump",
                               "--damaged-log",
                               "--ignore-dumps",
                               "--afr-table FILE",
                               "--warm"}) {
        // This is a plain substring search: an option passes wherever it appears in the text, and
        // order and layout are not checked.
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

} // namespace
} // namespace kv::sim
