// SPDX-License-Identifier: GPL-3.0-or-later
// Statistics captions and the statistics block, byte for byte.

#include "logging/log_statistics.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(LogStatistics, CaptionsDifferFromTheCursorOnlyInTheAfrDecimals) {
    // Stored values are scaled: RPM 65 shows as 6500, and AFR 73.5 divided by 5 shows as 14.7. The
    // cursor caption differs only in giving AFR two decimals.
    EXPECT_EQ(StatisticCaption(kChannelRpm, 65), "RPM 6500");
    EXPECT_EQ(StatisticCaption(kChannelBattery, 9.5), "Batt 09.50v");
    EXPECT_EQ(StatisticCaption(kChannelAfr, 73.5), "AFR 14.7");
    EXPECT_EQ(CursorCaption(kChannelAfr, 73.5), "AFR 14.70");
    EXPECT_EQ(StatisticSlotText(LogStatistic::Maximum), "(MAX)");
    EXPECT_EQ(StatisticSlotText(LogStatistic::Minimum), "(MIN)");
    EXPECT_EQ(StatisticSlotText(LogStatistic::Average), "(AVG)");
}

TEST(LogStatistics, BlockByteForByte) {
    LogStatistics s;
    // Each channel entry holds maximum, minimum and average, in the order the block prints them.
    s[kChannelRpm] = {65, 9, 31.234};
    s[kChannelLoad] = {8, -12, -2.4};
    s[kChannelTps] = {99, 0, 35.5};
    s[kChannelTiming] = {34, 10, 18};
    s[kChannelInjector] = {55.5, 11, 23.8};
    s[kChannelWater] = {101, 45, 85.25};
    s[kChannelAir] = {40, 20, 32};
    s[kChannelBattery] = {14.2, 9.5, 13.75};
    s[kChannelAfr] = {80, 55, 73.5};
    // Worked scalings: RPM 31.234 gives 3123, injector 23.8 gives 2.38mS, and AFR 80 gives 16.0.
    // TPS 35.5 rounds to 36%, and load -2.4 prints as -02. Battery shows 9.50v here but 09.50v in
    // the caption.
    const std::string expected = "DataLOG STATISTICS - \t02:05:09 pm   Tuesday, June 16, 2009\r\n"
                                 "RPM\tMax 6500\t\tMin 900\t\tAvg 3123\r\n"
                                 "LOAD\tMax 08\t\tMin -12\t\tAvg -02\r\n"
                                 "TPS \tMax 99%\t\tMin 00%\t\tAvg 36%\r\n"
                                 "IGN \tMax 34\xB0\t\tMin 10\xB0\t\tAvg 18\xB0\r\n"
                                 "INJmS\tMax 5.55mS\t\tMin 1.10mS\t\tAvg 2.38mS\r\n"
                                 "Wat \tMax 101\xB0"
                                 "c\t\tMin 45\xB0"
                                 "c\t\tAvg 85\xB0"
                                 "c\r\n"
                                 "Air \tMax 40\xB0"
                                 "c\t\tMin 20\xB0"
                                 "c\t\tAvg 32\xB0"
                                 "c\r\n"
                                 "Batt \tMax 14.20v\t\tMin 9.50v\t\tAvg 13.75v\r\n"
                                 "AFR \tMax 16.0a/f\t\tMin 11.0a/f\t\tAvg 14.7a/f\r\n";
    // Hour 14 prints as 02 pm, followed by the weekday and long date.
    EXPECT_EQ(BuildStatisticsBlock(s, DateTime{2009, 6, 16, 14, 5, 9}), expected);
}

} // namespace
} // namespace kv
