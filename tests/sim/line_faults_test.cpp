// SPDX-License-Identifier: GPL-3.0-or-later
// Line faults and pacing: noise must never turn into a wrong complete frame, silence comes on
// time, and the pacer never lets out more than the line carries.

#include "console_feed.h"
#include "sim/ecu_model.h"
#include "sim/line_faults.h"
#include "sim/output_pacer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace kv::sim {
namespace {

TEST(Noise, GoodFramesStillArriveAndNoiseNeverMakesAFrameOfItsOwn) {
    EcuModel model;
    LineFaults faults({.noise = true, .silenceAfter = -1, .seed = 11});
    test::ConsoleEnd console;
    model.HandleKey('*');

    std::set<std::string> goodFrames; // as the receiver keeps them: body and EOT
    std::vector<std::string> sent;
    std::size_t frameBytes = 0, wireBytes = 0;
    int noisy = 0;
    const int count = 400;
    for (int i = 0; i < count; ++i) {
        model.Advance(0.05);
        const std::string frame = *model.NextFrame();
        sent.push_back(frame.substr(1, 78) + '\x04');
        goodFrames.insert(sent.back());
        const std::string wire = faults.Pass(frame, i * 0.05);
        ASSERT_TRUE(wire.ends_with(frame));
        noisy += wire.size() > frame.size();
        frameBytes += frame.size();
        wireBytes += wire.size();
        console.Feed(wire);
    }
    EXPECT_GT(noisy, count / 10);
    EXPECT_GT(wireBytes, frameBytes);
    // The noise only ever comes between frames, so every frame arrives, in order (a stray EOT
    // repeats the last one in between).
    auto received = console.host.frames.begin();
    for (const std::string& frame : sent) {
        received = std::find(received, console.host.frames.end(), frame);
        ASSERT_NE(received, console.host.frames.end()) << "a good frame was lost";
        ++received;
    }
    for (const std::string& received : console.host.frames) {
        EXPECT_TRUE(goodFrames.contains(received)) << "a frame the ECU never sent was complete";
    }
    EXPECT_TRUE(console.host.errors.empty());
}

TEST(Noise, WithoutItFramesPassUnchanged) {
    LineFaults faults({});
    EXPECT_EQ(faults.Pass("\x01"
                          "abc\x04",
                          0),
              "\x01"
              "abc\x04");
    EXPECT_EQ(faults.Pass("\x01"
                          "abc\x04",
                          1e6),
              "\x01"
              "abc\x04");
}

TEST(Silence, ComesTheGivenTimeAfterTheFirstFrameAndLasts) {
    LineFaults faults({.noise = false, .silenceAfter = 2, .seed = 1});
    EXPECT_EQ(faults.Pass("F", 10.0), "F");
    EXPECT_EQ(faults.Pass("F", 11.9), "F");
    EXPECT_FALSE(faults.Silent());
    EXPECT_EQ(faults.Pass("F", 12.0), "");
    EXPECT_TRUE(faults.Silent());
    EXPECT_EQ(faults.Pass("F", 12.1), "");
}

TEST(Pacer, LetsOutTheLinesCharactersAsTimePasses) {
    OutputPacer pacer(1920);
    EXPECT_EQ(pacer.Allowance(100), 0u);
    pacer.Elapse(0.01);
    EXPECT_EQ(pacer.Allowance(1000), 19u);
    EXPECT_EQ(pacer.Allowance(5), 5u);
    pacer.Spend(19);
    EXPECT_EQ(pacer.Allowance(1000), 0u);

    std::size_t sent = 0;
    for (int tick = 0; tick < 200; ++tick) { // one second in 5 ms ticks
        pacer.Elapse(0.005);
        const std::size_t n = pacer.Allowance(1000);
        pacer.Spend(n);
        sent += n;
    }
    EXPECT_NEAR(static_cast<double>(sent), 1920, 20);
}

TEST(Pacer, APauseSavesUpNoMoreThanAShortBurst) {
    OutputPacer pacer(1920);
    pacer.Elapse(10);
    EXPECT_LE(pacer.Allowance(100000), 100u);
    OutputPacer unpaced(0);
    EXPECT_EQ(unpaced.Allowance(100000), 100000u);
}

} // namespace
} // namespace kv::sim
