// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logger's strip chart as data, free of Qt: the nine channels with their check boxes,
// colours and scaling, the values a record or the live values give them, the status and error
// markers, the cursor read-out captions, and the paging of the visible window.
//
// Channel values are stored scaled so that all nine fit one scale: RPM / 100, injector x 10,
// AFR x 5, the rest as they are.

#include "link/live_values.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

inline constexpr int kLogChannelCount = 9;
inline constexpr int kLogPageSamples = 50;

enum LogChannel : int {
    kChannelRpm = 0,
    kChannelLoad,
    kChannelTps,
    kChannelTiming,
    kChannelInjector,
    kChannelWater,
    kChannelAir,
    kChannelBattery,
    kChannelAfr,
};

struct LogChannelInfo {
    const char* boxName; // objectName of the check box
    const char* caption; // its caption, with the mnemonic
    std::uint32_t rgb;   // text colour of the box and colour of the trace, 0xRRGGBB
    bool initiallyChecked;
    double scale;       // stored value = engineering value x scale
    const char* legend; // what the trace shows, for the chart's legend
};

const std::array<LogChannelInfo, kLogChannelCount>& LogChannels();

// The two check boxes of fields that are never plotted.
struct AuxBoxInfo {
    const char* boxName;
    const char* caption;
    std::uint32_t rgb;
};
const std::array<AuxBoxInfo, 2>& AuxBoxes();

// The order the window applies the channel boxes when it opens: A&FR, &Air, &Battery,
// I&Gnition, LOA&D, INJ &mS, &RPM, &T.P.S., &Wat.
inline constexpr std::array<int, kLogChannelCount> kChannelBoxOpenOrder = {
    kChannelAfr,      kChannelAir, kChannelBattery, kChannelTiming, kChannelLoad,
    kChannelInjector, kChannelRpm, kChannelTps,     kChannelWater};

// The order a live sample is added to the channels.
inline constexpr std::array<int, kLogChannelCount> kLiveSampleOrder = {
    kChannelBattery, kChannelAir, kChannelWater, kChannelTps,     kChannelAfr,
    kChannelTiming,  kChannelRpm, kChannelLoad,  kChannelInjector};

using LogSample = std::array<double, kLogChannelCount>;

// Stored (scaled) values of one moment of the live values.
LogSample LiveLogSample(const LiveValues& live);

// Stored value of a record field (field k of channel k): its number rounded to single
// precision, then scaled.
double RecordFieldValue(int channel, std::string_view field);

// The engineering value of a stored value.
double UnscaledValue(int channel, double stored);

// "RPM 2500", "Load 08", "TPS 35%", "IGN 18\xB0", "2.38mS", "Wat 085\xB0" "c", ...
std::string CursorCaption(int channel, double stored);
inline constexpr std::string_view kCursorSlotText = "(Cursor)";

// A marker the status and error texts of a sample give.
struct LogMarker {
    double value = 0;
    std::uint32_t rgb = 0;
    int shape = 0; // 0 the first marker shape, 1 the second
};
inline constexpr std::uint32_t kStatusMarkerRgb = 0x000000;
inline constexpr std::uint32_t kErrorMarkerRgb = 0xFF0000;
inline constexpr LogMarker kStatusMarker{-16, kStatusMarkerRgb, 0};
inline constexpr LogMarker kErrorMarker{-20, kErrorMarkerRgb, 1};
// A status text of 3 or more characters marks black at -16; an error text of more than 2 red
// at -20. So "." never marks.
std::vector<LogMarker> StampMarkers(std::string_view status, std::string_view errors);

// The chart's view: point count, visible window and cursor.
struct LogChartView {
    int count = 0;
    double lower = 0;
    double upper = kLogPageSamples;
    double cursor = 0;
    bool operator==(const LogChartView&) const = default;
};

// Page Down / Down arrow: 50 samples back.
void PageBack(LogChartView& view);
// Page Up / Up arrow: 50 samples forward, the last page at most.
void PageForward(LogChartView& view);
// Home and End: first and last page, when there are more than 50 samples.
void FirstPage(LogChartView& view);
void LastPage(LogChartView& view);
// Left and Right arrows: one sample, paging when the cursor leaves the window.
void CursorBack(LogChartView& view);
void CursorForward(LogChartView& view);
// After a clear or a redraw: a cursor that stood on a sample stays on the samples the chart
// holds, 1 to N (the nearest end), or becomes 0, no cursor, when it holds none. A cursor not
// placed yet (below 1) stays unplaced, so the first Right arrow goes to sample 1. A cursor kept
// from a longer log would read and select samples that are not there.
void ClampCursor(LogChartView& view);
// True when the cursor stands on a sample the chart holds (its read-out means something).
inline bool CursorOnSample(const LogChartView& view) {
    return view.count > 0 && view.cursor >= 1 && view.cursor <= view.count;
}

// The record of number n in a log text for the cursor: the selection from just after the first
// "# " + n's "#" up to and including the first "'" after it (0-based start, length).
struct ByteRange {
    std::size_t start = 0;
    std::size_t length = 0;
};
std::optional<ByteRange> FindCursorRecord(std::string_view text, int n);

} // namespace kv
