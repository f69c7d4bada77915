// SPDX-License-Identifier: GPL-3.0-or-later
// Changing the running ECU: lines of state options switch states on and off, set the faults
// and arm one-off answers; anything else is refused and changes nothing.

#include "console_feed.h"
#include "decoded_ecu_log.h"
#include "sim/control_line.h"
#include "sim/ecu_model.h"

#include <gtest/gtest.h>

namespace kv::sim {
namespace {

using test::ConsoleEnd;

// Each test starts from an ECU with a 40-record log that has already been greeted with "*", so it
// sends frames from the first Advance.
class Control : public ::testing::Test {
  protected:
    Control() {
        EcuSettings settings;
        // NextLog callers expect exactly 40 records, the count set here.
        settings.logRecords = 40;
        model = std::make_unique<EcuModel>(settings);
        model->HandleKey('*');
    }
    // Runs `seconds` of frames; counts the frames for which `shows` holds.
    int RunCounting(double seconds, const std::function<bool(const LiveValues&)>& shows) {
        int count = 0;
        // Steps of 0.25 s while t < seconds, so 60 s is at most 240 frames.
        for (double t = 0; t < seconds; t += 0.25) {
            model->Advance(0.25);
            // Only frames the ECU actually sends are fed and counted. A silent step adds nothing.
            if (auto frame = model->NextFrame()) {
                console.Feed(*frame);
                count += shows(console.Live());
            }
            // After a log block, the ECU stays silent until "*". Answering here keeps frames
            // flowing for the rest of the run.
            if (model->Phase() == LinkPhase::AwaitingLogAck) {
                model->HandleKey('*');
            }
        }
        return count;
    }
    // The decoded records of the next log the ECU sends.
    std::vector<std::string> NextLog() {
        model->HandleKey('~');
        // Three seconds, or 12 steps, covers the log's preparation, its block and the "*" that
        // follows.
        RunCounting(3, [](const LiveValues&) { return false; });
        // Records are taken from what the console's receiver gathered, not from the model's log.
        return test::DecodedEcuLogRecords(console);
    }

    // Held by pointer because the constructor builds it from settings after the members exist.
    std::unique_ptr<EcuModel> model;
    ConsoleEnd console;
};

bool StagedOrMapFault(const LiveValues& v) {
    return v.SecOn || v.SensorFaultText == "MAP";
}

TEST_F(Control, StatesSwitchOnAndClearWhileRunning) {
    // The default ECU shows neither a staged injector nor a MAP fault for a full minute.
    EXPECT_EQ(RunCounting(60, StagedOrMapFault), 0);

    // Extra spaces before, between and after options are accepted. An empty answer means the line
    // was taken.
    EXPECT_EQ(ApplyControlLine("  --staged-injectors   --intermittent-faults 1 ", *model), "");
    EXPECT_TRUE(model->Settings().states.stagedInjectors);
    int staged = 0, map = 0;
    RunCounting(60, [&](const LiveValues& v) {
        staged += v.SecOn;
        map += v.SensorFaultText == "MAP";
        return false;
    });
    EXPECT_GT(staged, 0);
    EXPECT_GT(map, 0);

    // This line names only --timing-lock, yet staged injectors stay on.
    EXPECT_EQ(ApplyControlLine("--timing-lock", *model), "");
    EXPECT_TRUE(model->States().stagedInjectors) << "states named are added";
    EXPECT_TRUE(model->States().timingLock);

    EXPECT_EQ(ApplyControlLine("--clear-states --faults 4", *model), "");
    // --clear-states drops every state, including the intermittent faults turned on earlier.
    EXPECT_EQ(model->Settings().states, EcuStates{});
    EXPECT_EQ(model->Settings().faults, 4);
    EXPECT_EQ(RunCounting(60, StagedOrMapFault), 0);
    // With faults set to 4, the console's fault text reads "TPS".
    EXPECT_EQ(console.Live().SensorFaultText, "TPS");
}

// The live point offset named on a line replaces the one in force, lower or higher; a line
// without it keeps it, and clearing the states sets it to 0.
// Held against the same drive on an ECU that takes no lines: the Screen # differs by the offset
// last named.
TEST_F(Control, TheLivePointOffsetNamedIsTheOneInForce) {
    // A second ECU with the same settings that never gets a line. It serves as the reference drive
    // for the shifted Screen #.
    EcuSettings settings;
    settings.logRecords = 40;
    EcuModel plain(settings);
    plain.HandleKey('*');
    ConsoleEnd plainConsole;
    // Covers both the "name value" and "name=value" forms, a line without the offset (--fan) that
    // keeps 4, and --clear-states resetting it to 0.
    const std::vector<std::pair<const char*, int>> steps = {
        {"--live-point-offset 16", 16},
        {"--live-point-offset=4", 4},
        {"--fan", 4},
        {"--live-point-offset 192 --pumps", 192},
        {"--clear-states", 0}};
    for (const auto& [line, offset] : steps) {
        ASSERT_EQ(ApplyControlLine(line, *model), "") << line;
        EXPECT_EQ(model->States().livePointOffset, offset) << line;
        // Two frames after each line, so the compared frames reflect the offset now in force.
        for (int frame = 0; frame < 2; ++frame) {
            model->Advance(0.25);
            plain.Advance(0.25);
            const auto sent = model->NextFrame();
            const auto plainSent = plain.NextFrame();
            ASSERT_TRUE(sent && plainSent) << line;
            console.Feed(*sent);
            plainConsole.Feed(*plainSent);
        }
        // For example, a plain Screen # of "3" with offset 16 must show "19".
        EXPECT_EQ(console.Live().LivePageText,
                  std::to_string(std::stoi(plainConsole.Live().LivePageText) + offset))
            << line;
    }
}

TEST_F(Control, OnlyStateOptionsAreTakenAndAWrongLineChangesNothing) {
    // States to check against: scripted drive on, faults 2.
    ASSERT_EQ(ApplyControlLine("--scripted-drive --faults=2", *model), "");
    const EcuSettings before = model->Settings();
    // Each line is refused as a whole. "--staged-injectors --link /tmp/x" must not turn staged
    // injectors on. The offset 193 is refused, where 192 was accepted above.
    for (const char* line : {"--rate 5", "--staged-injectors --link /tmp/x", "--faults",
                             "--faults 64", "--tps-cal bogus", "--seed 3", "--help",
                             "--live-point-offset", "--live-point-offset 193"}) {
        // A refused line returns a non-empty message. None of states, faults or the scripted flag
        // may change.
        EXPECT_NE(ApplyControlLine(line, *model), "") << line;
        EXPECT_EQ(model->Settings().states, before.states) << line;
        EXPECT_EQ(model->Settings().faults, 2) << line;
        EXPECT_TRUE(model->Settings().scripted) << line;
    }
    EXPECT_EQ(ApplyControlLine("", *model), "") << "an empty line is no change";
}

TEST_F(Control, OneOffAnswersAreArmedForTheNextRequestOnly) {
    EXPECT_EQ(NextLog().size(), 40u);
    ASSERT_EQ(ApplyControlLine("--damaged-log", *model), "");
    // Damaged records are dropped by the decoder: 36 of 40 remain.
    EXPECT_EQ(NextLog().size(), 36u) << "four records lost their end";
    // The damage applies to one log only. The next one is whole again.
    EXPECT_EQ(NextLog().size(), 40u);

    ASSERT_EQ(ApplyControlLine("--ignore-next-request", *model), "");
    const int before = console.host.logsArrived;
    model->HandleKey('~');
    RunCounting(3, [](const LiveValues&) { return false; });
    // The ignored request brings no log at all, and the following request is answered as usual.
    EXPECT_EQ(console.host.logsArrived, before);
    EXPECT_EQ(NextLog().size(), 40u);

    ASSERT_EQ(ApplyControlLine("--ignore-dumps", *model), "");
    model->HandleKey('Z');
    RunCounting(3, [](const LiveValues&) { return false; });
    // With dumps ignored, the "Z" request leaves MapDumpReady false. This setting is lifted here
    // by --clear-states.
    EXPECT_FALSE(console.state.receiver.MapDumpReady);
    ASSERT_EQ(ApplyControlLine("--clear-states", *model), "");
    model->HandleKey('Z');
    RunCounting(3, [](const LiveValues&) { return false; });
    EXPECT_TRUE(console.state.receiver.MapDumpReady) << "dumps are answered again";
}

} // namespace
} // namespace kv::sim
