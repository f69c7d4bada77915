// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/tuning_time.h"

#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// The report starts with a blank line, ends every line with CRLF and puts a tab after each label.
// Start and finish use a 12-hour clock with no leading zero on the hour, while Time Taken is a
// zero-padded HH:MM:SS difference, so 10:05:00 minus 9:00:00 gives 01:05:00.
TEST(TuningTimeReport, OneHourFiveMinutesAfterANineOClockStart) {
    const DateTime start{2009, 6, 16, 9, 0, 0};
    const DateTime now{2009, 6, 16, 10, 5, 0};
    EXPECT_EQ(TuningTimeReport(start, now), "\r\n"
                                            "  Date - \tTuesday, June 16, 2009\r\n"
                                            "\r\n"
                                            "  Time Started  - \t9:00:00 AM\r\n"
                                            "  Time Finished - \t10:05:00 AM\r\n"
                                            "\r\n"
                                            "  Time Taken - \t01:05:00\r\n");
}

// The Date line takes its day from the finish time, June 17, and not from the start. The
// difference runs across midnight: 23:30:15 to 00:45:20 the next day is 1 h 15 min 5 s, shown as
// 01:15:05. Hour 0 prints as 12 AM.
TEST(TuningTimeReport, ASessionPastMidnightCountsOnFromTheStart) {
    const DateTime start{2009, 6, 16, 23, 30, 15};
    const DateTime now{2009, 6, 17, 0, 45, 20};
    EXPECT_EQ(TuningTimeReport(start, now), "\r\n"
                                            "  Date - \tWednesday, June 17, 2009\r\n"
                                            "\r\n"
                                            "  Time Started  - \t11:30:15 PM\r\n"
                                            "  Time Finished - \t12:45:20 AM\r\n"
                                            "\r\n"
                                            "  Time Taken - \t01:15:05\r\n");
}

// Hour 13 prints as 1 PM. Passing the same time as start and finish gives 00:00:00. Only the two
// lines are searched for, not the whole report.
TEST(TuningTimeReport, AfternoonHoursAndAZeroLengthSession) {
    const DateTime start{2009, 6, 16, 13, 2, 3};
    const std::string report = TuningTimeReport(start, start);
    EXPECT_NE(report.find("  Time Started  - \t1:02:03 PM\r\n"), std::string::npos);
    EXPECT_NE(report.find("  Time Taken - \t00:00:00\r\n"), std::string::npos);
}

} // namespace
} // namespace kv
