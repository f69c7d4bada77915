// SPDX-License-Identifier: GPL-3.0-or-later
// The ECU's special states, switched on from the command line or through the control line,
// reach the console through its own receiver and decoder as the ECU means them: live in the
// data frames, as the DATA panel shows them, and in the ECU's own log, decoded by the console's
// ECU log decoder.

#include "console_feed.h"
#include "core/numeric.h"
#include "decoded_ecu_log.h"
#include "formats/log_scan.h"
#include "live/live_panel.h"
#include "sim/control_line.h"
#include "sim/ecu_model.h"
#include "sim/sim_options.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <numeric>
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

// The ECU's log as the console decodes it: "~", the "L" frame, DecodeEcuLog; then the "*" by
// which the console lets the stream go on.
std::vector<std::string> DownloadEcuLog(EcuModel& model, ConsoleEnd& console) {
    const int before = console.host.logsArrived;
    model.HandleKey('~');
    model.Advance(kLogPrepareSeconds);
    for (int i = 0; i < 3 && console.host.logsArrived == before; ++i) {
        console.Feed(model.NextFrame().value_or(""));
    }
    EXPECT_EQ(console.host.logsArrived, before + 1);
    model.HandleKey('*');
    return test::DecodedEcuLogRecords(console);
}

std::string FieldText(const std::string& record, int field) {
    return LogRecordField(record, field).substr(1);
}

// When the ECU took a record of its log ("# N": the ECU logs every half second from the start
// of its drive).
double RecordSeconds(const std::string& record) {
    return NumericValue(std::string_view(record).substr(1)) * 0.5;
}

// The text a live label of the DATA panel shows for the decoded values.
std::string PanelText(const LiveValues& v, std::string_view label) {
    for (const LiveLabelText& shown : LiveLabelTexts(v)) {
        if (shown.name == label) {
            return shown.text;
        }
    }
    ADD_FAILURE() << "no label " << label;
    return {};
}

std::string Joined(const std::vector<std::string>& args) {
    return std::accumulate(
        args.begin(), args.end(), std::string(),
        [](std::string line, const std::string& arg) { return std::move(line) + " " + arg; });
}

struct StateCase {
    const char* name;
    std::vector<std::string> args;
    // True for the decoded live values of a frame that shows the state; none when the live
    // display has nothing of it.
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
        // A drive reports Pumps only at the fast tip-in before the pull (28 s into the drive,
        // throttle above 25 %); with the state on, slow openings show it too.
        {"Pumps",
         {"--pumps"},
         [](const LiveValues& v) { return Bit(v.StatusA, 4) && v.Tps < 25; },
         [](const std::string& r) {
             return RecordSeconds(r) < 28 && FieldText(r, kLogFieldStatus) == "Pumps";
         }},
        // A cold engine reports Water_T below 40 degrees; with the state on, a warmer one too
        // (the water gauge's red).
        {"WaterCorrection",
         {"--water-correction"},
         [](const LiveValues& v) { return Bit(v.StatusB, 1) && v.WaterTemp > 40; },
         [](const std::string& r) {
             return NumericValue(LogRecordField(r, kLogFieldWater)) > 40 &&
                    FieldText(r, kLogFieldStatus) == "Water_T";
         }},
        {"Fan",
         {"--fan"},
         [](const LiveValues& v) { return v.FanOn && PanelText(v, "AuxLabel") == "Fan ON"; },
         nullptr},
        // No fault bit and no "no fault" bit: the Errors label reads "." instead of "Ok".
        {"BareFaultByte",
         {"--bare-fault-byte"},
         [](const LiveValues& v) { return v.SensorFaults == 128 && FaultText(v) == "."; },
         nullptr},
        // Live points above 16: "REFs #" falls back to 1, "Screen #" shows the number sent.
        {"LivePointOffset",
         {"--live-point-offset", "16"},
         [](const LiveValues& v) {
             return PanelText(v, "REF_Label") == "1" && v.LiveRef == 1 &&
                    NumericValue(PanelText(v, "PAGE_Label")) > 16 && v.LivePage == 1;
         },
         nullptr},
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
        Drive(model, console, 65,
              [&](const LiveValues& v, double) { shown += c.live && c.live(v); });
        if (on && c.live) {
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

// The ECU log is taken when the console asks for it: a state switched on or off through the
// control line while the ECU runs is in the next log, or gone from it.
class EcuStateLogged : public ::testing::TestWithParam<StateCase> {};

TEST_P(EcuStateLogged, InTheNextEcuLogAfterTheControlLineChangesIt) {
    const StateCase& c = GetParam();
    EcuModel model(SettingsFor(c.args));
    ConsoleEnd console;
    const auto loggedCount = [&] {
        const std::vector<std::string> records = DownloadEcuLog(model, console);
        EXPECT_EQ(records.size(), 300u);
        return std::count_if(records.begin(), records.end(), c.logged);
    };
    Drive(model, console, 5, [](const LiveValues&, double) {});
    EXPECT_GT(loggedCount(), 0) << "switched on from the command line";

    ASSERT_EQ(ApplyControlLine(kClearStates, model), "");
    EXPECT_EQ(loggedCount(), 0) << "switched off through the control line";

    ASSERT_EQ(ApplyControlLine(Joined(c.args), model), "");
    EXPECT_GT(loggedCount(), 0) << "switched on through the control line";
    EXPECT_TRUE(console.host.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(States, EcuStateShown, ::testing::ValuesIn(StateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<StateCase> LoggedStateCases() {
    std::vector<StateCase> logged;
    std::copy_if(StateCases().begin(), StateCases().end(), std::back_inserter(logged),
                 [](const StateCase& c) { return c.logged != nullptr; });
    return logged;
}

INSTANTIATE_TEST_SUITE_P(States, EcuStateLogged, ::testing::ValuesIn(LoggedStateCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The live point (REFs # and Screen #) the DATA panel shows in each frame of a drive.
struct ShownPoint {
    std::string ref;
    std::string page;
    int livePage = 0;
};

std::vector<ShownPoint> ShownPoints(const std::vector<std::string>& args) {
    EcuModel model(SettingsFor(args));
    ConsoleEnd console;
    std::vector<ShownPoint> shown;
    Drive(model, console, 65, [&](const LiveValues& v, double) {
        shown.push_back({PanelText(v, "REF_Label"), PanelText(v, "PAGE_Label"), v.LivePage});
    });
    EXPECT_EQ(console.host.completeFrames, 260);
    EXPECT_TRUE(console.host.errors.empty());
    return shown;
}

// The live point as the DATA panel shows it, held against the same drive without an offset:
// for an offset that reaches past 16 only at the last point, one that always does, and the
// largest, whose page byte is 255.
TEST(LivePointOffset, PanelShowsTheNumberSentAndRefsFallBackToOne) {
    const std::vector<ShownPoint> plain = ShownPoints({});
    std::set<std::string> pages;
    for (const ShownPoint& point : plain) {
        pages.insert(point.page);
    }
    ASSERT_GE(pages.size(), 5u) << "the live point moves with the engine";
    for (const int offset : {1, 16, 192}) {
        SCOPED_TRACE(offset);
        const std::vector<ShownPoint> shifted =
            ShownPoints({"--live-point-offset", std::to_string(offset)});
        ASSERT_EQ(shifted.size(), plain.size());
        std::vector<std::string> wrong; // "frame: plain ref/page, shown ref/page/LivePage"
        for (std::size_t i = 0; i < plain.size(); ++i) {
            const int ref = std::stoi(plain[i].ref) + offset;
            const int page = std::stoi(plain[i].page) + offset;
            if (shifted[i].ref != (ref > 16 ? "1" : std::to_string(ref)) ||
                shifted[i].page != std::to_string(page) ||
                shifted[i].livePage != (page > 16 ? 1 : page)) {
                wrong.push_back(std::to_string(i) + ": " + plain[i].ref + "/" + plain[i].page +
                                ", " + shifted[i].ref + "/" + shifted[i].page + "/" +
                                std::to_string(shifted[i].livePage));
            }
        }
        EXPECT_EQ(wrong.size(), 0u) << "the first: " << (wrong.empty() ? "" : wrong.front());
    }
}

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
