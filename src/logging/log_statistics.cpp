// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/log_statistics.h"

#include "core/picture_format.h"
#include "core/text.h"
#include "formats/log_text.h"

namespace kv {

namespace {

// One line of the statistics block per channel.
struct StatisticsLine {
    // The label at the start of the channel's line in the statistics block; `pattern` is the
    // picture the unscaled value is formatted with, and `unit` is appended right after it with no
    // space between.
    const char* name;
    const char* pattern;
    const char* unit;
};

// Indexed by channel number through `at()`, as `BuildStatisticsBlock` walks it with the same index
// as `LogStatistics`, so its order is the channel order.
const std::array<StatisticsLine, kLogChannelCount> kLines = {{
    {"RPM", "##000", ""},
    {"LOAD", "00", ""},
    {"TPS ", "00", "%"},
    {"IGN ", "00", "\xB0"},
    {"INJmS", "#0.00", "mS"},
    {"Wat ", "#00",
     "\xB0"
     "c"},
    {"Air ", "#00",
     "\xB0"
     "c"},
    {"Batt ", "#0.00", "v"},
    {"AFR ", "#0.0", "a/f"},
}};

// Scales the stored value back with `UnscaledValue`, formats it with the channel's picture and
// appends the unit; for Battery that is the `"#0.00"` picture followed by `"v"`.
std::string BlockValue(int channel, double stored) {
    // `at()` throws `std::out_of_range` for a channel outside the table.
    const StatisticsLine& line = kLines.at(static_cast<std::size_t>(channel));
    return FormatPicture(UnscaledValue(channel, stored), line.pattern) + line.unit;
}

} // namespace

std::string_view StatisticSlotText(LogStatistic statistic) {
    switch (statistic) {
    case LogStatistic::Average:
        return "(AVG)";
    case LogStatistic::Maximum:
        return "(MAX)";
    case LogStatistic::Minimum:
        return "(MIN)";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

std::string StatisticCaption(int channel, double stored) {
    // AFR is divided by 5 and given one decimal instead of the cursor caption: a stored 74 gives
    // `"AFR 14.8"`.
    if (channel == kChannelAfr) {
        return "AFR " + FormatPicture(stored / 5, "0.0");
    }
    return CursorCaption(channel, stored);
}

std::string BuildStatisticsBlock(const LogStatistics& statistics, const DateTime& now) {
    std::string block = "DataLOG STATISTICS - \t" + FormatDateTime(now, kLogDateTimePattern);
    block += kCrLf;
    // One line per channel in table order, each closed by CR LF.
    for (int c = 0; c < kLogChannelCount; ++c) {
        const LogChannelStatistics& s = statistics.at(static_cast<std::size_t>(c));
        block += kLines.at(static_cast<std::size_t>(c)).name;
        block += "\tMax " + BlockValue(c, s.maximum);
        block += "\t\tMin " + BlockValue(c, s.minimum);
        block += "\t\tAvg " + BlockValue(c, s.mean);
        block += kCrLf;
    }
    return block;
}

} // namespace kv
