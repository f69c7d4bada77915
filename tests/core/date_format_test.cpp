// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/date_format.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Weekdays count from Sunday as 0, so by these comments Monday is 1 and Saturday is 6.
TEST(DateFormat, WeekdaysOfKnownDates) {
    EXPECT_EQ(WeekdayOf(2026, 3, 5), 4);   // Thursday
    EXPECT_EQ(WeekdayOf(2026, 12, 12), 6); // Saturday
    EXPECT_EQ(WeekdayOf(2000, 2, 29), 2);  // Tuesday
    EXPECT_EQ(WeekdayOf(1999, 12, 31), 5); // Friday
    EXPECT_EQ(WeekdayOf(2024, 1, 1), 1);   // Monday
}

struct DateCase {
    DateTime when;
    const char* pattern;
    const char* expected;
};

// With am/pm, hh is a 12-hour hour padded to two digits, and hour 0 shows as 12. Without am/pm, hh
// is the 24-hour hour, so 1 pm is 13. h is unpadded, and AM/PM keeps the pattern's case.
TEST(DateFormat, PatternsOfLogTitlesAndReports) {
    const DateCase cases[] = {
        {{2026, 3, 5, 14, 7, 9},
         "hh:mm:ss am/pm   dddd, mmmm d, yyyy",
         "02:07:09 pm   Thursday, March 5, 2026"},
        {{2026, 12, 12, 0, 5, 0},
         "hh:mm:ss am/pm   dddd, mmmm d, yyyy",
         "12:05:00 am   Saturday, December 12, 2026"},
        {{2026, 12, 12, 9, 0, 0}, "dddd, mmmm d, yyyy", "Saturday, December 12, 2026"},
        {{2026, 1, 1, 9, 0, 0}, "h:mm:ss AM/PM", "9:00:00 AM"},
        {{2026, 1, 1, 12, 0, 0}, "h:mm:ss AM/PM", "12:00:00 PM"},
        {{2026, 1, 1, 23, 59, 59}, "h:mm:ss AM/PM", "11:59:59 PM"},
        {{2026, 1, 1, 1, 5, 3}, "hh:mm:ss", "01:05:03"},
        {{2026, 1, 1, 13, 5, 3}, "hh:mm:ss", "13:05:03"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.when, c.pattern), c.expected) << c.pattern;
    }
}

// Seconds below 0 wrap into the end of the previous day, so -60 gives 23:59. A full day is
// dropped: 86400 + 3723 reads back as 3723, which is 1:02:03.
TEST(DateFormat, TimeOfDayWrapsAroundMidnight) {
    const DateTime t = TimeOfDayFromSeconds(-60);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(SecondsOfDay(TimeOfDayFromSeconds(24 * 3600 + 3723)), 3723);
}

} // namespace
} // namespace kv
