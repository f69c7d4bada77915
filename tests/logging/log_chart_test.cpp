// SPDX-License-Identifier: GPL-3.0-or-later
// The log chart's rules without a window: scaling, captions, markers, paging, the record under
// the cursor, and the state table of LOG Start.

#include "logging/log_chart.h"
#include "logging/logger_state.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

TEST(LogChart, RecordFieldsAndLiveValuesAreScaledAlike) {
    struct Case {
        int channel;
        const char* field;
        double stored;
    };
    // Stored values are scaled per channel: 2500 RPM becomes 25, 2.38 mS becomes 23.8, and AFR
    // 14.7 becomes 73.5.
    const Case cases[] = {
        {kChannelRpm, "\t2500", 25},
        {kChannelLoad, "\t-12 Hg", -12},
        {kChannelTps, "\t 35%", 35},
        {kChannelTiming, "\t18\xB0", 18},
        {kChannelInjector, "\t2.38mS", 23.8},
        {kChannelWater,
         "\t 85\xB0"
         "c",
         85},
        {kChannelAir,
         "\t 32\xB0"
         "c",
         32},
        {kChannelBattery, "\t13.75v", 13.75},
        {kChannelAfr, "\t14.7", 73.5},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(RecordFieldValue(c.channel, c.field), c.stored, 1e-5) << c.field;
        // UnscaledValue times the channel's scale must give back the stored value.
        EXPECT_NEAR(UnscaledValue(c.channel, c.stored) *
                        LogChannels()[static_cast<std::size_t>(c.channel)].scale,
                    c.stored, 1e-9);
    }
    LiveValues live;
    live.Rpm = 2500;
    live.Load = -12;
    live.Tps = 35;
    live.Timing = 18;
    live.InjectorText = "2.38mS";
    live.WaterTemp = 85;
    live.AirTemp = 32;
    live.BatteryCopy = "13.75";
    live.AfrNumber = "14.7";
    // Some live values are numbers and others are text (injector, battery, AFR), yet each must
    // land on the same stored value as the record field.
    const LogSample sample = LiveLogSample(live);
    for (const Case& c : cases) {
        EXPECT_NEAR(sample[static_cast<std::size_t>(c.channel)], c.stored, 1e-5) << c.field;
    }
}

TEST(LogChart, CursorCaptionsOfEachChannel) {
    struct Case {
        int channel;
        double stored;
        std::string caption;
    };
    // Captions zero-pad the number. For example, stored RPM 0.5 is 50, shown as "050", and battery
    // 9.5 is shown as "09.50v".
    const Case cases[] = {
        {kChannelRpm, 25, "RPM 2500"},
        {kChannelRpm, 0.5, "RPM 050"},
        {kChannelLoad, -12, "Load -12"},
        {kChannelLoad, 8, "Load 08"},
        {kChannelTps, 5, "TPS 05%"},
        {kChannelTiming, 18, "IGN 18\xB0"},
        {kChannelInjector, 23.8, "2.38mS"},
        {kChannelWater, 5,
         "Wat 05\xB0"
         "c"},
        {kChannelAir, 102,
         "Air 102\xB0"
         "c"},
        {kChannelBattery, 9.5, "Batt 09.50v"},
        {kChannelAfr, 73.5, "AFR 14.70"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CursorCaption(c.channel, c.stored), c.caption);
    }
}

TEST(LogChart, StatusAndErrorTextsGiveMarkers) {
    EXPECT_TRUE(StampMarkers(".", ".").empty());
    EXPECT_TRUE(StampMarkers("\t.", "\t.").empty()); // the redraw's texts keep their Tab
    // IDLE gives a status marker at -16, and TPS an error marker of shape 1 at -20.
    const auto idle = StampMarkers("IDLE", ".");
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].value, -16);
    EXPECT_EQ(idle[0].rgb, kStatusMarkerRgb);
    const auto tps = StampMarkers(".", "TPS");
    ASSERT_EQ(tps.size(), 1u);
    EXPECT_EQ(tps[0].value, -20);
    EXPECT_EQ(tps[0].rgb, kErrorMarkerRgb);
    EXPECT_EQ(tps[0].shape, 1);
    EXPECT_EQ(StampMarkers("\tIDLE", "\tTPS").size(), 2u);
}

TEST(LogChart, PagingAndCursorKeys) {
    using Step = void (*)(LogChartView&);
    struct Case {
        const char* name;
        Step step;
        LogChartView before;
        LogChartView after;
    };
    // The cases show a page of 50 samples. End on 120 samples shows 70..120 with the cursor at
    // 119; with 50 or fewer samples, Home and End leave the view unchanged.
    const Case cases[] = {
        {"Home, 120 samples", FirstPage, {120, 0, 120, 60}, {120, 0, 50, 1}},
        {"End, 120 samples", LastPage, {120, 0, 120, 60}, {120, 70, 120, 119}},
        {"Home, 50 samples", FirstPage, {50, 0, 50, 20}, {50, 0, 50, 20}},
        {"End, 30 samples", LastPage, {30, 0, 30, 20}, {30, 0, 30, 20}},
        {"Page Down at the start", PageBack, {200, 0, 50, 10}, {200, 0, 50, 49}},
        {"Page Down", PageBack, {200, 100, 150, 120}, {200, 50, 100, 99}},
        {"Page Up to the last page", PageForward, {120, 50, 100, 60}, {120, 70, 120, 119}},
        {"Page Up", PageForward, {200, 0, 50, 10}, {200, 50, 100, 51}},
        {"Page Up, 40 samples", PageForward, {40, 0, 50, 10}, {40, 0, 50, 10}},
        {"Right pages on", CursorForward, {200, 50, 100, 100}, {200, 100, 150, 101}},
        {"Right stops at N", CursorForward, {200, 150, 200, 200}, {200, 150, 200, 200}},
        {"Left pages back", CursorBack, {200, 100, 150, 100}, {200, 50, 100, 99}},
        {"Left stops at 1", CursorBack, {200, 0, 50, 1}, {200, 0, 50, 1}},
        // After a clear or a redraw: the cursor stands on a sample, or there is none.
        {"Cursor past a shorter log", ClampCursor, {20, 0, 20, 119}, {20, 0, 20, 20}},
        {"No cursor placed yet", ClampCursor, {20, 0, 20, 0}, {20, 0, 20, 0}},
        {"Cursor before the first sample", ClampCursor, {20, 0, 20, 0.5}, {20, 0, 20, 0}},
        {"Cursor inside the log", ClampCursor, {20, 0, 20, 7}, {20, 0, 20, 7}},
        {"Cursor of no number", ClampCursor, {20, 0, 20, std::nan("")}, {20, 0, 20, 0}},
        {"First Right arrow without a cursor", CursorForward, {20, 0, 20, 0}, {20, 0, 20, 1}},
        {"Empty chart: no cursor", ClampCursor, {0, 0, 50, 119}, {0, 0, 50, 0}},
    };
    for (const Case& c : cases) {
        LogChartView view = c.before;
        c.step(view);
        EXPECT_EQ(view, c.after) << c.name;
    }
}

TEST(LogChart, CursorRecordIsTheFirstOfItsNumber) {
    // "# 10" must not match number 1. The span runs from just after "#" to just before "\r\n".
    const std::string text = "NOTES: x\r\n# 1\ta\t'\r\n# 10\tb\t'\r\n# 2\tc\t'\r\n";
    const auto first = FindCursorRecord(text, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(text.substr(first->start, first->length), " 1\ta\t'");
    const auto second = FindCursorRecord(text, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(text.substr(second->start, second->length), " 2\tc\t'");
    EXPECT_FALSE(FindCursorRecord(text, 3));
    // A line with no closing "'" is not a record, even when its number matches.
    EXPECT_FALSE(FindCursorRecord("# 3 and no quote", 3));
}

TEST(LoggerState, LogStartInEachState) {
    // A running recording always stops, whatever the link and the log; the refusals are for
    // starting only. Shift does what the button does, but only where it would not refuse.
    struct Case {
        bool recording;
        bool fileOpen;
        bool link;
        LogStartAction action;
        bool shift;
    };
    // Shift is true exactly when the action is Start or Stop, never for a refusal.
    const Case cases[] = {
        {false, false, true, LogStartAction::Start, true},
        {false, false, false, LogStartAction::RefuseNoEcu, false},
        {true, false, true, LogStartAction::Stop, true},
        {true, false, false, LogStartAction::Stop, true}, // the watchdog cut the link
        {true, true, true, LogStartAction::Stop, true},   // a log was opened into it
        {true, true, false, LogStartAction::Stop, true},  // both
        {false, true, true, LogStartAction::RefuseFileOpen, false},
        {false, true, false, LogStartAction::RefuseFileOpen, false},
    };
    for (const Case& c : cases) {
        LoggerState state;
        state.LoggerRecording = c.recording;
        state.LogFileOpen = c.fileOpen;
        EXPECT_EQ(DecideLogStart(state, c.link), c.action) << c.recording << c.fileOpen << c.link;
        EXPECT_EQ(ShiftTogglesRecording(state, c.link), c.shift)
            << c.recording << c.fileOpen << c.link;
    }
    // The refusal texts keep their leading and trailing spaces.
    EXPECT_EQ(LogStartRefusal(LogStartAction::RefuseNoEcu), " No E.C.U. CONNECTED ");
    EXPECT_EQ(LogStartRefusal(LogStartAction::RefuseFileOpen), " Data LOG File currently Open ");
}

} // namespace
} // namespace kv
