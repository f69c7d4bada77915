// The ECU's special states, switched on from the command line, reach the console through its
// own receiver and decoder as the ECU means them: live in the data frames and in the ECU's
// own log, decoded by the console's ECU log decoder.

#include "console_feed.h"
#include "decoded_ecu_log.h"
#include "logging/log_scan.h"
#include "sim/ecu_model.h"
#include "sim/sim_options.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace kv::sim {
namespace {

using test::ConsoleEnd;

constexpr double kFrameSeconds = 0.25;

bool Bit(int byte, int bit) {
    return (byte >> bit & 1) != 0;
}

EcuSettings SettingsFor(const std::vector<std::string>& args) {
    const ParsedOptions parsed = ParseOptions(args);
    EXPECT_EQ(parsed.error, "");
    EcuSettings settings = parsed.options.ecu;
    settings.logRecords = 300; // 150 s of the ECU's own drive
    return settings;
}

// Runs the ECU for `seconds` with the console on the fuel table page and calls `look` with
// the decoded values of every frame and the time into the drive.
void Drive(EcuModel& model, ConsoleEnd& console, double seconds,
           const std::function<void(const LiveValues&, double)>& look) {
    model.HandleKey('*');
    model.HandleKey('t');
    for (double t = 0; t < seconds; t += kFrameSeconds) {
        model.Advance(kFrameSeconds);
        const auto frame = model.NextFrame();
        ASSERT_TRUE(frame.has_value());
        console.Feed(*frame);
        look(console.Live(), model.Engine().Time());
    }
}

// The ECU's log as the console decodes it: "~", the "L" frame, DecodeEcuLog.
std::vector<std::string> DownloadEcuLog(EcuModel& model, ConsoleEnd& console) {
    model.HandleKey('~');
    model.Advance(kLogPrepareSeconds);
    for (int i = 0; i < 3 && console.host.logsArrived == 0; ++i) {
        console.Feed(model.NextFrame().value_or(""));
    }
    EXPECT_EQ(console.host.logsArrived, 1);
    return test::DecodedEcuLogRecords(console);
}

std::string FieldText(const std::string& record, int field) {
    return LogRecordField(record, field).substr(1);
}

struct StateCase {
    const char* name;
    std::vector<std::string> args;
    // True for the decoded live values of a frame that shows the state.
    std::function<bool(const LiveValues&)> live;
    // True for an ECU log record (decoded) that shows the state.
    std::function<bool(const std::string&)> logged;
};

std::ostream& operator<<(std::ostream& out, const StateCase& c) {
    return out << c.name;
}

const std::vector<StateCase>& StateCases() {
    static const std::vector<StateCase> cases = {
        {"StagedInjectors",
         {"--staged-injectors"},
         [](const LiveValues& v) { return v.SecOn && v.InjectorText.ends_with("sT"); },
         [](const std::string& r) { return FieldText(r, kLogFieldOutput).ends_with("sT"); }},
        {"MaxDuty",
         {"--max-duty"},
         [](const LiveValues& v) { return Bit(v.StatusA, 1) && v.InjectorText == "12.14mS"; },
         [](const std::string& r) { return FieldText(r, kLogFieldStatus) == "Maxduty"; }},
        {"RpmCut",
         {"--rpm-cut"},
         [](const LiveValues& v) { return Bit(v.StatusB, 3); },
         [](const std::string& r) { return FieldText(r, kLogFieldStatus) == "RPMcut"; }},
        {"BoostCut",
         {"--boost-cut"},
         [](const LiveValues& v) { return Bit(v.StatusB, 4); },
         [](const std::string& r) { return FieldText(r, kLogFieldStatus) == "BSTcut"; }},
        {"TimingLock",
         {"--timing-lock"},
         [](const LiveValues& v) { return v.StatusWord == "TIM_LOCK" && v.Timing == 10; },
         nullptr},
        {"ThrottleLoad",
         {"--throttle-load"},
         [](const LiveValues& v) { return Bit(v.StatusD, 2) && v.PageLetter == "T"; },
         nullptr},
        {"AuxInjector",
         {"--aux-injector"},
         [](const LiveValues& v) { return Bit(v.StatusD, 3) && v.AuxInjText != "0.00"; },
         nullptr},
        {"AuxInput",
         {"--aux-input"},
         [](const LiveValues& v) { return v.AuxInputOn && v.AuxStatusText == "AuxINP"; },
         nullptr},
        {"TpsCalibration",
         {"--tps-cal"},
         [](const LiveValues& v) { return v.TpsCalMode && v.StatusWord == "TPS_Cal"; },
         nullptr},
        {"IntermittentFaults",
         {"--intermittent-faults", "5"},
         [](const LiveValues& v) { return v.SensorFaultText == "MAP" && v.SensorFaults == 69; },
         [](const std::string& r) { return FieldText(r, kLogFieldErrors) == "MAP"; }},
    };
    return cases;
}

class EcuStateShown : public ::testing::TestWithParam<StateCase> {};

TEST_P(EcuStateShown, LiveAndInTheEcuLogOnlyWhenSwitchedOn) {
    const StateCase& c = GetParam();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "switched on" : "default");
        EcuModel model(SettingsFor(on ? c.args : std::vector<std::string>{}));
        ConsoleEnd console;
        int shown = 0;
        int frames = 0;
        Drive(model, console, 65, [&](const LiveValues& v, double) {
            ++frames;
            shown += c.live(v);
        });
        if (on) {
            EXPECT_GT(shown, 0);
        } else {
            EXPECT_EQ(shown, 0);
        }
        if (c.logged) {
            int logged = 0;
            for (const std::string& record : DownloadEcuLog(model, console)) {
                logged += c.logged(record);
            }
            if (on) {
                EXPECT_GT(logged, 0);
            } else {
                EXPECT_EQ(logged, 0);
            }
        }
        EXPECT_TRUE(console.host.errors.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(States, EcuStateShown, ::testing::ValuesIn(StateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EcuStateShown, FaultsComeAndGoDuringARun) {
    EcuModel model(SettingsFor({"--faults", "32", "--intermittent-faults", "2"}));
    ConsoleEnd console;
    std::vector<std::pair<double, std::string>> changes;
    Drive(model, console, 29, [&](const LiveValues& v, double t) {
        if (changes.empty() || changes.back().second != v.SensorFaultText) {
            changes.emplace_back(t, v.SensorFaultText);
        }
    });
    // Battery all the time; RPM (which wins) for 5 s of every 12 s.
    ASSERT_EQ(changes.size(), 5u);
    const std::vector<std::string> names = {"BAT", "RPM", "BAT", "RPM", "BAT"};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, names[i]) << i;
    }
    EXPECT_NEAR(changes[1].first, 6, kFrameSeconds);
    EXPECT_NEAR(changes[2].first, 11, kFrameSeconds);
    EXPECT_NEAR(changes[3].first, 18, kFrameSeconds);
}

TEST(EcuStateShown, ThrottleLoadRunsTheFuelTableOnThrottleAndBoost) {
    EcuModel model(SettingsFor({"--throttle-load"}));
    ConsoleEnd console;
    std::set<int> vacuumRefs, boostRefs;
    Drive(model, console, 60, [&](const LiveValues& v, double) {
        ASSERT_EQ(v.PageLetter, "T");
        if (v.Load != 0) { // the ECU rounds the load it sends; around 0 psi it may go either way
            (v.Load > 0 ? boostRefs : vacuumRefs).insert(v.LiveRef);
        }
    });
    // The 20 psi set: throttle 0 % to 96 % on points 1 to 7, boost from point 8.
    EXPECT_GE(vacuumRefs.size(), 3u);
    EXPECT_LE(*vacuumRefs.rbegin(), 7);
    EXPECT_GE(*boostRefs.begin(), 8);
}

// Which states each lap of the scripted drive shows, as the console decodes them.
TEST(ScriptedDrive, EachLapShowsItsStatesInTurn) {
    EcuModel model(SettingsFor({"--scripted-drive"}));
    ConsoleEnd console;
    std::array<std::set<std::string>, 4> seen;
    int layoutsOnLetterChange = 0;
    std::string letter;
    // Up to the last frame before the script starts again.
    Drive(model, console, kScriptSeconds - kFrameSeconds, [&](const LiveValues& v, double t) {
        std::set<std::string>& lapSeen = seen.at(static_cast<std::size_t>(t / 60));
        if (v.SecOn)
            lapSeen.insert("sT");
        if (Bit(v.StatusA, 1))
            lapSeen.insert("maxduty");
        if (Bit(v.StatusB, 3))
            lapSeen.insert("rpmcut");
        if (Bit(v.StatusB, 4))
            lapSeen.insert("boostcut");
        if (v.StatusWord == "TIM_LOCK")
            lapSeen.insert("timlock");
        if (v.PageLetter == "T")
            lapSeen.insert("T");
        if (Bit(v.StatusD, 3))
            lapSeen.insert("auxinj");
        if (v.AuxInputOn)
            lapSeen.insert("auxinp");
        if (v.TpsCalMode)
            lapSeen.insert("tpscal");
        if (v.SensorFaults != 64)
            lapSeen.insert(v.SensorFaultText);
        if (v.PageLetter != letter && !letter.empty()) {
            // A new letter comes with the page's block, so the console lays the page out again.
            layoutsOnLetterChange += !console.state.page.PageLayoutDone;
        }
        letter = v.PageLetter;
        console.state.page.PageLayoutDone = true;
    });
    EXPECT_EQ(seen[0], (std::set<std::string>{"sT", "maxduty", "auxinj", "auxinp"}));
    EXPECT_EQ(seen[1], (std::set<std::string>{"rpmcut", "boostcut", "MAP"}));
    EXPECT_EQ(seen[2], (std::set<std::string>{"timlock", "T"}));
    EXPECT_EQ(seen[3], (std::set<std::string>{"tpscal", "WAT"}));
    EXPECT_EQ(layoutsOnLetterChange, 2) << "t to T and back";
}

} // namespace
} // namespace kv::sim
