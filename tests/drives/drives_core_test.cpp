// SPDX-License-Identifier: GPL-3.0-or-later
// The pure part of the recorded drives: a drive's summary, the chart's series and the stretch
// a drag chooses, the stretch as a log and as a replay, recorded frames as AFR samples made as
// the live collection makes them.

#include "analysis/live_samples.h"
#include "console/decoding_receiver_host.h"
#include "drive_fixtures.h"
#include "drives/drive_afr_samples.h"
#include "drives/drive_chart_data.h"
#include "drives/drive_stretch_files.h"
#include "drives/drive_summary.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "link/frame_receiver.h"
#include "logging/drive_logs.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// Builds a frame with only its time, RPM, load, AFR and fault word set; every other field keeps
// its default.
DriveFrame Frame(std::int64_t ms, std::int16_t rpm, std::int16_t load, float afr, int faults) {
    DriveFrame f;
    f.ms = ms;
    f.rpm = rpm;
    f.load = load;
    f.afr = afr;
    f.faults = static_cast<std::uint16_t>(faults);
    return f;
}

TEST(DriveSummary, PeakRangesAndFaultsOfTheFrames) {
    // A NaN AFR marks a frame without an AFR reading; the summary must skip it rather than let it
    // spoil the range.
    const float none = std::nanf("");
    DriveFrames frames;
    // The duration comes from endMs, not from the last frame's 145 ms: 3,725,000 ms is 1 h 2 min 5
    // s, hence "1:02:05".
    frames.endMs = 3'725'000;
    frames.tornEnd = true;
    // The load range covers all four frames (-12 to 8). The AFR range covers only the two frames
    // with readings, shown to one decimal (16.26 shows as "16.3"). Bit 64, set in every frame,
    // adds no fault name; only bits 8 and 2 name faults.
    frames.frames = {Frame(10, 900, -12, none, 64), Frame(55, 6400, 8, 12.5f, 64 | 8),
                     Frame(100, 3000, -3, 16.26f, 64 | 2), Frame(145, 800, 0, none, 64)};
    const DriveSummary s = SummariseDrive(frames);
    EXPECT_EQ(s.frames, 4u);
    EXPECT_EQ(s.peakRpm, 6400);
    EXPECT_EQ(LoadRangeText(s), "-12 .. 8");
    EXPECT_EQ(AfrRangeText(s), "12.5 .. 16.3");
    EXPECT_EQ(FaultsText(s.faults), "RPM, WAT");
    EXPECT_EQ(DurationText(s.durationMs), "1:02:05");
    EXPECT_TRUE(s.tornEnd);

    // No frames, and frames without any AFR or fault.
    const DriveSummary empty = SummariseDrive(DriveFrames{});
    EXPECT_EQ(LoadRangeText(empty), "");
    EXPECT_EQ(AfrRangeText(empty), "");
    DriveFrames noAfr;
    noAfr.frames = {Frame(10, 900, 5, none, 64)};
    // Frames with only NaN AFRs also give an empty range, and a fault word holding nothing but bit
    // 64 reads "none".
    EXPECT_EQ(AfrRangeText(SummariseDrive(noAfr)), "");
    EXPECT_EQ(FaultsText(SummariseDrive(noAfr).faults), "none");
}

TEST(DriveSummary, TextsOfDurationsNamesAndTimes) {
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    // Below an hour the text is m:ss and from an hour on it is h:mm:ss. Seconds are truncated
    // (59,999 ms gives "0:59"), and a negative time is held at "0:00".
    for (const Case c : {Case{0, "0:00"}, Case{59'999, "0:59"}, Case{61'000, "1:01"},
                         Case{3'599'000, "59:59"}, Case{3'600'000, "1:00:00"}, Case{-5, "0:00"}}) {
        EXPECT_EQ(DurationText(c.ms), c.text) << c.ms;
    }
    EXPECT_EQ(FaultsText(0x3F), "RPM, MAP, TPS, WAT, BAT, AIR");
    // Stretch times keep tenths, truncated: 42,399 ms is 42.399 s and gives "0:42.3"; 3,723,050 ms
    // is 1 h 2 min 3.05 s and gives "1:02:03.0".
    EXPECT_EQ(StretchTimeText(42'399), "0:42.3");
    EXPECT_EQ(StretchTimeText(3'723'050), "1:02:03.0");

    EXPECT_EQ(DriveStartOfName("2026-12-13_18-42-07Z.kvlink"), std::time_t{1797187327});
    // A "-2" suffix before the extension still parses, to the same start as the plain name.
    EXPECT_EQ(DriveStartOfName("2026-12-13_18-42-07Z-2.kvlink"), std::time_t{1797187327});
    // Rejected: a name with no time stamp, month 13, a space where the underscore belongs, a
    // non-digit in the seconds, and the empty name.
    for (const char* bad : {"car.kvlink", "2026-13-13_18-42-07Z.kvlink",
                            "2026-12-13 18-42-07Z.kvlink", "2026-12-13_18-42-0xZ.kvlink", ""}) {
        EXPECT_FALSE(DriveStartOfName(bad)) << bad;
    }
    // Every field below ten is zero-padded to two digits.
    EXPECT_EQ(DriveDateTimeText(DateTime{2026, 1, 2, 3, 4, 5}), "2026-01-02 03:04:05");
}

TEST(DriveSummaryCache, KeptWhileTheFileStaysTheSame) {
    // A lookup hits only when the name and both stored numbers match exactly; a change in either
    // number misses, and Forget drops the name's entry.
    DriveSummaryCache cache;
    DriveSummary summary;
    summary.frames = 7;
    cache.Put("a.kvlink", 100, 5000, summary);
    ASSERT_NE(cache.Find("a.kvlink", 100, 5000), nullptr);
    EXPECT_EQ(cache.Find("a.kvlink", 100, 5000)->frames, 7u);
    EXPECT_EQ(cache.Find("a.kvlink", 101, 5000), nullptr); // grew
    EXPECT_EQ(cache.Find("a.kvlink", 100, 5001), nullptr); // written again
    EXPECT_EQ(cache.Find("b.kvlink", 100, 5000), nullptr);
    cache.Forget("a.kvlink");
    EXPECT_EQ(cache.Find("a.kvlink", 100, 5000), nullptr);
}

// 1000 frames 45 ms apart over 100 columns is about ten frames a column. Each column is reduced to
// at most two points, so the series holds between 100 and 200 points. The lone 9000 rpm frame
// survives as its column's extreme, at its own time of 501 × 45 = 22,545 ms. Load n % 20 - 10
// spans -10..9, and AFR 14 + n % 3 spans 14..16.
TEST(DriveChartOf, AtMostTwoPointsAColumnKeepingEachColumnsExtremes) {
    DriveFrames frames;
    for (int n = 0; n < 1000; ++n) {
        // A spike of 9000 rpm at frame 501 only.
        frames.frames.push_back(Frame(n * 45, static_cast<std::int16_t>(n == 501 ? 9000 : 2000 + n),
                                      static_cast<std::int16_t>(n % 20 - 10),
                                      n >= 300 && n < 400 ? std::nanf("") : 14.0f + n % 3, 64));
    }
    const DriveChartSeries series = DriveChartOf(frames, 100);
    EXPECT_EQ(series.firstMs, 0);
    EXPECT_EQ(series.lastMs, 999 * 45);
    EXPECT_LE(series.rpm.size(), 200u);
    EXPECT_GE(series.rpm.size(), 100u);
    EXPECT_EQ(series.rpmMax, 9000);
    EXPECT_EQ(series.loadMin, -10);
    EXPECT_EQ(series.loadMax, 9);
    EXPECT_EQ(series.afrMin, 14.0f);
    EXPECT_EQ(series.afrMax, 16.0f);
    const auto spike = std::find_if(series.rpm.begin(), series.rpm.end(),
                                    [](const ChartPoint& p) { return p.value == 9000; });
    ASSERT_NE(spike, series.rpm.end());
    EXPECT_EQ(spike->ms, 501 * 45);
    EXPECT_TRUE(
        std::is_sorted(series.rpm.begin(), series.rpm.end(),
                       [](const ChartPoint& a, const ChartPoint& b) { return a.ms < b.ms; }));
    // The frames without AFR break its line: a NaN point, and no AFR point among them.
    EXPECT_TRUE(std::any_of(series.afr.begin(), series.afr.end(),
                            [](const ChartPoint& p) { return std::isnan(p.value); }));
    // Frames 300..399 lie from 13,500 ms up to 18,000 ms, so every real AFR point must fall
    // outside that span.
    for (const ChartPoint& p : series.afr) {
        if (!std::isnan(p.value)) {
            EXPECT_TRUE(p.ms < 300 * 45 || p.ms >= 400 * 45) << p.ms;
        }
    }
}

// On this axis, pixel x maps to 1000 + 20·x ms. A 100..300 drag gives 3000..7000, and a reversed
// drag gives the same order. x = -50 is held to 1000, and x = 900 (19,000 ms) is held to 11,000. A
// two-pixel drag, like no drag at all, counts as a click and chooses the whole axis.
TEST(StretchOfDrag, TheTimesUnderTheDragHeldToTheAxis) {
    struct Case {
        double x0, x1;
        std::int64_t from, to;
    };
    // A 500-pixel plot over 1000..11000 ms: 20 ms a pixel.
    for (const Case c :
         {Case{100, 300, 3000, 7000}, Case{300, 100, 3000, 7000}, Case{-50, 250, 1000, 6000},
          Case{400, 900, 9000, 11000}, Case{200, 202, 1000, 11000}, Case{200, 200, 1000, 11000}}) {
        EXPECT_EQ(StretchOfDrag(c.x0, c.x1, 500, 1000, 11000), (DriveStretchTimes{c.from, c.to}))
            << c.x0 << ".." << c.x1;
    }
    // XOfTime is the inverse: 6000 ms is 5000 ms into the axis, which is 250 pixels.
    EXPECT_DOUBLE_EQ(XOfTime(6000, 500, 1000, 11000), 250);
}

TEST(DriveStretchAsLog, TheStretchsFramesOrTheLoggersTicksWithATitleBlock) {
    // The fixture recording holds 100 frames, each completing 45 ms after the last.
    const DriveRecordingRead recording = ReadDriveRecording(DriveRecordingText(100));
    const DriveFrames frames = DriveRecordingFrames(recording);
    ASSERT_EQ(frames.frames.size(), 100u);
    // An interval of 0 gives one record per frame, the reference every slice below is compared to.
    const RebuiltLog whole = DriveFramesAsLog(recording, 0);
    const std::vector<std::string> wholeRpms = RecordRpms(whole.text);
    ASSERT_EQ(wholeRpms.size(), 100u);

    // Frames 20..59, by their completion times.
    const DriveStretchTimes stretch{DriveFrameMs(20), DriveFrameMs(59)};
    const DateTime title{2026, 12, 13, 19, 42, 7};
    // Frames 20..59 inclusive give 40 records, numbered afresh from 1. rfind(..., 0) == 0 checks
    // that the text begins with the logger window's header for the title time.
    const DriveStretchLog every = DriveStretchAsLog(recording, stretch, 0, title);
    EXPECT_EQ(every.records, 40);
    EXPECT_EQ(every.text.rfind(BuildLogHeader(LogRecorder::LoggerWindow, title), 0), 0u);
    EXPECT_EQ(RecordRpms(every.text),
              std::vector<std::string>(wholeRpms.begin() + 20, wholeRpms.begin() + 60));
    EXPECT_EQ(RecordNumbers(every.text).front(), 1);
    EXPECT_EQ(RecordNumbers(every.text).back(), 40);

    // One record every 175 ms from the stretch's first frame: at 175, 350, ... ms after it, the
    // frame completed last before then (a frame completing at a tick's very millisecond comes
    // after it); none after the stretch's end.
    const DriveStretchLog ticks = DriveStretchAsLog(recording, stretch, kLoggerRecordMs, title);
    // Frame 20 completes at 1920 ms, so the first tick is at 2095. (2095 - 1 - 1020) / 45 = 23,
    // and frame 23, completing at 2055, is the last one before it. Frame 24 completes at 2100,
    // after the tick.
    std::vector<std::string> expected;
    for (std::int64_t t = DriveFrameMs(20) + 175; t <= DriveFrameMs(59); t += 175) {
        const int last = static_cast<int>((t - 1 - DriveFrameMs(0)) / 45);
        expected.push_back(wholeRpms[static_cast<std::size_t>(last)]);
    }
    EXPECT_EQ(RecordRpms(ticks.text), expected);
    EXPECT_EQ(ticks.records, static_cast<int>(expected.size()));

    // A stretch with no frame in it gives the title block alone.
    const DriveStretchLog none =
        DriveStretchAsLog(recording, {DriveFrameMs(20) + 1, DriveFrameMs(21) - 1}, 0, title);
    EXPECT_EQ(none.records, 0);
}

TEST(DriveStretchReplayText, TheEcusBytesOfTheStretchFromZero) {
    const DriveRecordingRead recording = ReadDriveRecording(DriveRecordingText(100));
    const DriveFrames frames = DriveRecordingFrames(recording);
    const DriveStretchTimes stretch{DriveFrameMs(20), DriveFrameMs(59)};
    // The start text given here becomes the replay's header line, in place of the recording's own.
    const std::string text = DriveStretchReplayText(recording, frames, stretch,
                                                    "2026-12-13 19:42:07 local time", "a.kvlink");
    EXPECT_EQ(text.rfind("# korvadyne link recording, started 2026-12-13 19:42:07 local time\n", 0),
              0u);
    // Read back, it holds the stretch's 40 frames, from 0 ms, and no byte the console sent.
    const DriveRecordingRead replay = ReadDriveRecording(text);
    EXPECT_EQ(replay.damagedLines, 0u);
    const DriveFrames replayed = DriveRecordingFrames(replay);
    ASSERT_EQ(replayed.frames.size(), 40u);
    // Times are rebased so the stretch's first chunk is at 0. A frame completes 20 ms after its
    // first chunk, so the first replayed frame lands at 20 and the last at 39 × 45 + 20 = 1775 ms.
    EXPECT_EQ(replayed.frames.front().ms, 20);
    EXPECT_EQ(replayed.frames.back().ms, DriveFrameMs(59) - DriveFrameMs(20) + 20);
    for (std::size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(replayed.frames[i].rpm, frames.frames[20 + i].rpm) << i;
        EXPECT_EQ(replayed.frames[i].statusB, frames.frames[20 + i].statusB) << i;
    }
    // The fixture sends a key at frame 50, inside the stretch; the replay must leave it out.
    for (const DriveEntry& entry : replay.entries) {
        EXPECT_NE(entry.kind, DriveEntry::Kind::Sent);
    }
}

TEST(ReplayCommandLine, FileNamesQuotedForTheShell) {
    // Plain paths come out unquoted. ShellWord wraps a word in single quotes, closing, escaping
    // and reopening around an embedded quote. It keeps "$(...)" literal, and turns the empty word
    // into '' so it still counts as an argument.
    EXPECT_EQ(ReplayCommandLine("/usr/bin/korvadyne-ecu-sim", "/tmp/a.kvlink", "/tmp/com1"),
              "/usr/bin/korvadyne-ecu-sim --replay /tmp/a.kvlink --link /tmp/com1");
    EXPECT_EQ(ShellWord("/home/me/My Drives/it's.kvlink"), "'/home/me/My Drives/it'\\''s.kvlink'");
    EXPECT_EQ(ShellWord("$(rm -rf ~)"), "'$(rm -rf ~)'");
    EXPECT_EQ(ShellWord(""), "''");
}

TEST(DriveFrameSamples, EachFrameGivesTheSampleTheLiveCollectionMakesOfIt) {
    // Frames through the console's receiving end: the live collection's sample of each against
    // the sample of the same frame as recorded. Programming mode, other pages, status words and
    // cells outside the map among them.
    std::string text = DriveRecordingText(60);
    const std::vector<std::string> extra = {
        TestFrame().Set(26, " PG").Set(4, "z").Wire(),                  // programming mode
        TestFrame().Set(4, "r").Wire(),                                 // a page over RPM
        TestFrame().Set(4, "Z").Set(30, "DECEL  ").Wire(),              // the word from the screen
        TestFrame().Set(4, "t").SetCode(69, 47).SetCode(70, 80).Wire(), // read as cell (1, 1)
        TestFrame().Set(4, "m").Set(55, "--.-").Wire(),                 // no AFR
    };
    // The five extra frames start 100 ms after frame 59, whole frames in single chunks 45 ms
    // apart, for 60 + 5 = 65 frames.
    std::int64_t ms = DriveFrameMs(60) + 100;
    for (const std::string& wire : extra) {
        text += FormatLinkChunkLine(ms, LinkDirection::Received, wire);
        ms += 45;
    }
    const DriveFrames frames = DriveRecordingFrames(ReadDriveRecording(text));
    ASSERT_EQ(frames.frames.size(), 65u);

    // This is the live path. Every received byte goes into FrameReceiver one by one, and the
    // host's onFrame hook takes a LiveSample of the console state with its own settling, once per
    // completed frame.
    ConsoleState state;
    DecodingReceiverHost host{state};
    FrameReceiver receiver{state, host};
    CellSettling liveSettling;
    std::vector<std::optional<AfrSample>> live;
    host.onFrame = [&] { live.push_back(LiveSample(state.live, liveSettling)); };
    // Only received bytes are fed; the sent key entries are not ECU output.
    for (const DriveEntry& entry : ReadDriveRecording(text).entries) {
        if (entry.kind == DriveEntry::Kind::Received) {
            for (const char c : entry.bytes) {
                receiver.ReceiveChar(c);
            }
        }
    }
    ASSERT_EQ(live.size(), 65u);
    // The recorded path gets its own settling, so the frames-in-cell counts of both paths start
    // from the same empty state.
    CellSettling settling;
    std::size_t flagged = 0;
    std::size_t notEngine = 0;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Both paths must agree even on frames that give no sample at all.
        const std::optional<AfrSample> recorded = DriveFrameSample(frames.frames[i], settling);
        ASSERT_EQ(recorded.has_value(), live[i].has_value()) << i;
        if (!recorded) {
            continue;
        }
        const AfrSample& a = *recorded;
        const AfrSample& b = *live[i];
        EXPECT_EQ(a.row, b.row) << i;
        EXPECT_EQ(a.column, b.column) << i;
        EXPECT_EQ(a.status, b.status) << i;
        EXPECT_EQ(a.framesInCell, b.framesInCell) << i;
        EXPECT_EQ(a.engineCell, b.engineCell) << i;
        EXPECT_EQ(a.water, b.water) << i;
        EXPECT_EQ(a.rpm, b.rpm) << i;
        EXPECT_EQ(a.tps, b.tps) << i;
        EXPECT_EQ(a.afrWhole, b.afrWhole) << i;
        // NaN never equals NaN, so two missing AFRs are matched separately.
        EXPECT_TRUE(a.afr == b.afr || (std::isnan(a.afr) && std::isnan(b.afr))) << i;
        flagged += a.status != 0 ? 1 : 0;
        notEngine += a.engineCell ? 0 : 1;
    }
    EXPECT_GT(flagged, 20u);  // the status bytes made flags
    EXPECT_EQ(notEngine, 2u); // programming mode, the RPM page
    EXPECT_EQ(DriveFrameSamples(frames.frames).size(), 65u);
}

} // namespace
} // namespace kv::test
