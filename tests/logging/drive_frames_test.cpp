// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of a drive recording: each complete frame decoded as the console decodes it, at
// the time it completed, with its status bytes; a frame cut by a torn end or split by a
// reconnect is no frame; a damaged line is counted and skipped; a stretch is found by times.

#include "link/data_frame_decoder.h"
#include "link/live_values.h"
#include "logging/drive_frames.h"
#include "test_frame.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

struct FrameCase {
    std::string wire; // the frame as sent, SOH to EOT
    std::int16_t rpm;
    std::int16_t load;
    float afr; // NaN: none
    bool afrWhole;
    float battery; // NaN: none
    std::uint8_t statusA, statusB, statusF;
    std::uint8_t row, column;
    std::uint16_t faults;
    std::string_view statusWord;
};

std::vector<FrameCase> Cases() {
    const float none = std::nanf("");
    return {
        {TestFrame().Wire(), 2500, 5, 14.7f, true, 12.5f, 64, 64, 64, 5, 4, 64, "."},
        // DECEL-like bits in status A and B, another cell, a fault, a boost load.
        {TestFrame()
             .SetCode(72, 0x41)
             .SetCode(73, 0x52)
             .Set(42, "-10")
             .SetCode(69, '9')
             .SetCode(70, ';')
             .SetCode(37, 65)
             .Wire(),
         2500, -10, 14.7f, true, 12.5f, 0x41, 0x52, 64, 12, 10, 65, "."},
        // No AFR number, noise after one.
        {TestFrame().Set(55, "--.-").Wire(), 2500, 5, none, false, 12.5f, 64, 64, 64, 5, 4, 64,
         "."},
        {TestFrame().Set(55, "13.x").Wire(), 2500, 5, 13.0f, false, 12.5f, 64, 64, 64, 5, 4, 64,
         "."},
        // The timing lock status word, from status D.
        {TestFrame().SetCode(75, 0x41).Wire(), 2500, 5, 14.7f, true, 12.5f, 64, 64, 64, 5, 4, 64,
         "TIM_LOCK"},
    };
}

void ExpectFloat(float expected, float actual, const char* what, std::size_t n) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what << " of frame " << n;
    } else {
        EXPECT_FLOAT_EQ(expected, actual) << what << " of frame " << n;
    }
}

TEST(DriveRecordingFrames, EachFrameAsDecodedAtTheTimeItCompleted) {
    const std::vector<FrameCase> cases = Cases();
    std::string text = "# korvadyne link recording, started 2026-12-13 10:00:00 UTC\n";
    text += "# 0 port 1 opened\n";
    std::int64_t ms = 100;
    for (const FrameCase& c : cases) {
        // Each frame in two chunks: it completes with the second.
        text += FormatLinkChunkLine(ms, LinkDirection::Received, c.wire.substr(0, 40));
        text += FormatLinkChunkLine(ms + 20, LinkDirection::Received, c.wire.substr(40));
        text += FormatLinkChunkLine(ms + 25, LinkDirection::Sent, "*");
        ms += 45;
    }
    text += "this line is damaged\n";
    // Half a frame, then a reconnect: the half is no frame, the next whole one is.
    text += FormatLinkChunkLine(ms, LinkDirection::Received, cases[0].wire.substr(0, 30));
    text += "# " + std::to_string(ms + 5) + " port 1 closed\n";
    text += "# " + std::to_string(ms + 10) + " port 1 opened\n";
    text += FormatLinkChunkLine(ms + 30, LinkDirection::Received, cases[1].wire);
    // A torn end: a whole frame on a line without its LF is dropped with the line.
    text += FormatLinkChunkLine(ms + 80, LinkDirection::Received, cases[0].wire);
    text.pop_back();

    const DriveFrames read = DriveRecordingFrames(ReadDriveRecording(text));
    EXPECT_EQ(read.damagedLines, 1u);
    EXPECT_TRUE(read.tornEnd);
    EXPECT_EQ(read.endMs, ms + 30);
    ASSERT_EQ(read.frames.size(), cases.size() + 1);
    for (std::size_t n = 0; n < read.frames.size(); ++n) {
        const bool last = n == cases.size();
        const FrameCase& c = last ? cases[1] : cases[n];
        const DriveFrame& f = read.frames[n];
        EXPECT_EQ(f.ms, last ? ms + 30 : 120 + 45 * static_cast<std::int64_t>(n)) << n;
        EXPECT_EQ(f.rpm, c.rpm) << n;
        EXPECT_EQ(f.load, c.load) << n;
        EXPECT_EQ(f.timing, 15) << n;
        EXPECT_EQ(f.tps, 20) << n;
        EXPECT_EQ(f.water, 85) << n;
        EXPECT_EQ(f.air, 30) << n;
        ExpectFloat(c.afr, f.afr, "AFR", n);
        EXPECT_EQ(f.afrWhole, c.afrWhole) << n;
        ExpectFloat(c.battery, f.battery, "battery", n);
        EXPECT_EQ(f.statusA, c.statusA) << n;
        EXPECT_EQ(f.statusB, c.statusB) << n;
        EXPECT_EQ(f.statusF, c.statusF) << n;
        EXPECT_EQ(f.row, c.row) << n;
        EXPECT_EQ(f.column, c.column) << n;
        EXPECT_EQ(f.faults, c.faults) << n;
        EXPECT_EQ(f.StatusWord(), c.statusWord) << n;
        EXPECT_EQ(f.pageLetter, 'i') << n; // character 4
        EXPECT_FALSE(f.programming) << n;
    }
}

TEST(DriveFrameOf, TheBatteryTextWithoutANumberIsNoBattery) {
    LiveValues live;
    live.BatteryText = "??.?";
    live.ScreenModeTag = " PG";
    live.PageLetter = "Z";
    live.StatusWord = "LONGER_THAN_EIGHT";
    const DriveFrame frame = DriveFrameOf(live, 7);
    EXPECT_TRUE(std::isnan(frame.battery));
    EXPECT_TRUE(frame.programming);
    EXPECT_EQ(frame.pageLetter, 'Z');
    EXPECT_EQ(frame.StatusWord(), "LONGER_T");
    live.BatteryText = " .5";
    EXPECT_FLOAT_EQ(DriveFrameOf(live, 7).battery, 0.5f);
}

TEST(DriveStretch, TheFramesBetweenTwoTimesBothIncluded) {
    DriveFrames frames;
    for (std::int64_t ms : {100, 145, 145, 190, 235}) {
        DriveFrame f;
        f.ms = ms;
        frames.frames.push_back(f);
    }
    struct Case {
        std::int64_t from, to;
        std::size_t first, count;
    };
    for (const Case c :
         {Case{0, 1000, 0, 5}, Case{145, 145, 1, 2}, Case{146, 189, 0, 0}, Case{100, 190, 0, 4},
          Case{190, 100, 0, 0}, Case{236, 999, 0, 0}, Case{101, 235, 1, 4}}) {
        const auto stretch = DriveStretch(frames, c.from, c.to);
        EXPECT_EQ(stretch.size(), c.count) << c.from << ".." << c.to;
        if (c.count > 0) {
            EXPECT_EQ(&stretch.front(), &frames.frames[c.first]) << c.from << ".." << c.to;
        }
    }
}

} // namespace
} // namespace kv::test
