// SPDX-License-Identifier: GPL-3.0-or-later
// Frames of the simulated ECU go through the console's own receiver, screen fields and decoder,
// and must come out as the values the model holds.

#include "console_feed.h"
#include "core/numeric.h"
#include "sim/axis_points.h"
#include "sim/ecu_model.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace kv::sim {
namespace {

using test::ConsoleEnd;

// One parameter set for FramesDecode: the settings that differ between instances, with every state
// off and no script by default.
struct DecodeCase {
    const char* name;
    int statusE;
    int faults;
    char ecuType;
    EcuStates states{};
    bool scripted = false;
};

// Turns on every boolean state; 63 sets the low six bits of the intermittent faults.
EcuStates EveryState() {
    EcuStates s;
    s.stagedInjectors = s.maxDuty = s.rpmCut = s.boostCut = s.timingLock = s.throttleLoad =
        s.auxInjector = s.auxInput = s.tpsCalibration = true;
    s.intermittentFaults = 63;
    return s;
}

// Lets gtest print a case by its name.
std::ostream& operator<<(std::ostream& out, const DecodeCase& c) {
    return out << c.name;
}

class FramesDecode : public ::testing::TestWithParam<DecodeCase> {
  protected:
    EcuSettings Settings() const {
        EcuSettings settings;
        settings.statusE = GetParam().statusE;
        settings.faults = GetParam().faults;
        settings.ecuType = GetParam().ecuType;
        settings.states = GetParam().states;
        settings.scripted = GetParam().scripted;
        // Keeps the ECU's log short.
        settings.logRecords = 10;
        return settings;
    }
};

// Compares what the console decoded from a frame with the state the model held when it built that
// frame, field by field.
void ExpectDecodesToModel(const LiveValues& live, const EcuModel& model) {
    const EngineValues& engine = model.Engine().Values();
    const EngineOutputs out = model.Outputs();
    const ScreenText screen = model.Screen();

    EXPECT_EQ(live.EcuType, std::string(1, model.Settings().ecuType));
    EXPECT_EQ(live.PageLetter, std::string(1, model.PageLetter()));
    EXPECT_EQ(live.ScreenRef, model.CursorRef());
    EXPECT_EQ(live.ScreenPage, model.CursorPage());
    EXPECT_EQ(live.ScreenLine1, screen.line1);
    EXPECT_EQ(live.ScreenLine2, screen.line2);
    EXPECT_EQ(live.ScreenValue, screen.value);
    EXPECT_EQ(live.ScreenModeTag, model.Mode() == EcuMode::Program ? " PG" : " VW");
    // The decoded fault byte always has bit 64 set on top of the model's faults; StatusE below
    // follows the same rule.
    EXPECT_EQ(live.SensorFaults, 64 | model.Faults());

    // 40 rpm covers half of the rpm byte's 62.5 rpm step.
    EXPECT_NEAR(live.Rpm, engine.rpm, 40);
    EXPECT_EQ(live.Load, std::lround(engine.load));
    EXPECT_EQ(live.Tps, std::lround(engine.tps));
    EXPECT_EQ(live.WaterTemp, std::lround(engine.water));
    EXPECT_EQ(live.AirTemp, std::lround(engine.air));
    // The AFR text has one decimal, so it is off by at most 0.05.
    EXPECT_NEAR(NumericValue(live.AfrText), engine.afr, 0.051);
    EXPECT_NEAR(NumericValue(live.BatteryText), engine.battery, 0.04);
    EXPECT_EQ(live.Timing, out.timing);
    // Half a step of the value × 21 byte, plus 0.005 for the two decimals of the text.
    EXPECT_NEAR(NumericValue(live.InjectorText), out.injectorMs, 0.5 / 21 + 0.005);
    // The low bit of status A selects the unit suffix of the injector text.
    EXPECT_TRUE(live.InjectorText.ends_with((out.status[0] & 1) != 0 ? "sT" : "mS"))
        << live.InjectorText;

    const LivePoint point = model.ReportedLivePoint();
    EXPECT_EQ(live.LiveRef, point.ref);
    EXPECT_EQ(live.LivePage, point.page);
    const std::array<int, 6> status = {live.StatusA, live.StatusB, live.StatusC,
                                       live.StatusD, live.StatusE, live.StatusF};
    EXPECT_EQ(status, out.status);
    EXPECT_EQ(live.StatusE, 64 | model.Settings().statusE);
}

TEST_P(FramesDecode, EveryFrameOfADriveOverManyPagesDecodesToTheModelsValues) {
    EcuModel model(Settings());
    ConsoleEnd console;
    model.HandleKey('*');
    const std::string pageKeys = "MitfwaxoseddzZ";
    // Every 40 steps (10 s) the next key of pageKeys opens a page, wrapping round after 14 pages.
    for (int step = 0; step < 560; ++step) { // 140 s of driving, a frame every quarter second
        if (step % 40 == 0) {
            model.HandleKey(pageKeys[static_cast<std::size_t>(step / 40) % pageKeys.size()]);
        }
        // Halfway between page changes.
        if (step % 40 == 20) {
            model.HandleKey('C'); // the cursor moves on too
            model.HandleKey('B');
        }
        model.Advance(0.25);
        const auto frame = model.NextFrame();
        ASSERT_TRUE(frame.has_value());
        // Counting complete frames before and after shows that each frame is received as exactly
        // one frame, not split or merged.
        const int before = console.host.completeFrames;
        console.Feed(*frame);
        ASSERT_EQ(console.host.completeFrames, before + 1) << "frame at step " << step;
        // Every failure that follows names the step and the page.
        SCOPED_TRACE("step " + std::to_string(step) + " page " + model.PageLetter());
        ExpectDecodesToModel(console.Live(), model);
        // Stops at the first step that fails instead of repeating it for every later frame.
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_TRUE(console.host.errors.empty());
}

TEST_P(FramesDecode, ProgrammingModeIsDecodedWithTheCursorAsLivePoint) {
    EcuModel model(Settings());
    ConsoleEnd console;
    // Greets, opens the map page, enters programming mode, goes two map pages on to page 3 and
    // moves the cursor to point 4.
    for (char key : std::string("*tp..CCC")) {
        model.HandleKey(key);
    }
    // Four frames let the console's receiver and decoder settle on the new page before the check.
    for (int i = 0; i < 4; ++i) {
        model.Advance(0.25);
        console.Feed(*model.NextFrame());
    }
    ExpectDecodesToModel(console.Live(), model);
    EXPECT_EQ(console.Live().ScreenModeTag, " PG");
    EXPECT_EQ(console.Live().LiveRef, 4);
    EXPECT_EQ(console.Live().LivePage, 3);
}

// The lambda names each instance after its case, and operator<< does the same in messages.
INSTANTIATE_TEST_SUITE_P(Ranges, FramesDecode,
                         ::testing::Values(DecodeCase{"Default", 48, 0, '3'},
                                           DecodeCase{"Rpm12000Load28WithFaults", 4 | 1 | 16, 5,
                                                      '0'},
                                           DecodeCase{"Rpm10000Load41AllFaults", 8 | 2, 63, '9'},
                                           DecodeCase{"IncompatibleType", 0, 0, 'A'},
                                           DecodeCase{"EveryState", 48, 0, '3', EveryState()},
                                           DecodeCase{"ScriptedDrive", 48, 0, '3', {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The decoded values of one lap of the drive (and a warm-up) look like a car being driven.
TEST(EngineMotion, DecodedValuesOfADriveMovePlausibly) {
    EcuSettings settings;
    settings.statusE = 32; // 9000 rpm, 20 psi ranges; cruise and wide-open throttle reported
    EcuModel model(settings);
    ConsoleEnd console;
    model.HandleKey('*');

    // Extremes and first and last values across the whole drive, checked after the loop.
    int minRpm = 99999, maxRpm = 0, minLoad = 99, maxLoad = -99, maxTps = 0;
    double minAfr = 99, maxAfr = 0;
    double firstWater = 0, lastWater = 0;
    std::set<std::string> statusWords;
    for (int step = 0; step < 1200; ++step) { // 180 s, a frame every 0.15 s
        model.Advance(0.15);
        console.Feed(*model.NextFrame());
        const LiveValues& live = console.Live();
        minRpm = std::min<int>(minRpm, live.Rpm);
        maxRpm = std::max<int>(maxRpm, live.Rpm);
        minLoad = std::min<int>(minLoad, live.Load);
        maxLoad = std::max<int>(maxLoad, live.Load);
        maxTps = std::max<int>(maxTps, live.Tps);
        const double afr = NumericValue(live.AfrText);
        // Every AFR must stay between 9.0 and 19.9.
        EXPECT_TRUE(afr >= 9.0 && afr <= 19.9) << live.AfrText << " at step " << step;
        minAfr = std::min(minAfr, afr);
        maxAfr = std::max(maxAfr, afr);
        const double volts = NumericValue(live.BatteryText);
        EXPECT_TRUE(volts > 13 && volts < 14.5) << live.BatteryText;
        (step == 0 ? firstWater : lastWater) = live.WaterTemp;
        statusWords.insert(live.StatusWord);
    }
    EXPECT_LT(minRpm, 1000);
    // At least 70 % of the highest rpm breakpoint for this statusE.
    EXPECT_GT(maxRpm, 0.7 * RpmPoints(settings.statusE).back());
    EXPECT_LE(minLoad, -15) << "vacuum at idle and deceleration";
    EXPECT_GE(maxLoad, 5) << "boost on the pull";
    EXPECT_GE(maxTps, 95);
    // Where the AFR comes from cell by cell is the AFR table's test; a drive shows both ends.
    EXPECT_LT(minAfr, 13.0) << "rich at idle, on boost and while warming up";
    EXPECT_GT(maxAfr, 18.0) << "fuel cut on deceleration";
    EXPECT_GT(lastWater, firstWater + 30) << "the engine warms up";
    // Each of these status words has to appear at least once during the drive.
    for (const char* word : {"IDLE", "RPMwot", "RPMcrs"}) {
        EXPECT_TRUE(statusWords.contains(word)) << word;
    }
}

} // namespace
} // namespace kv::sim
