// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/date_format.h"

#include <array>
#include <cstdio>

namespace kv {

namespace {

// Index 0 is Sunday, matching the 0..6 result of WeekdayOf.
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
// Indexed by month - 1.
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// Pads to at least two digits; wider numbers are written in full, so 5 gives "05" and 123 gives
// "123".
std::string TwoDigits(int n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

// substr clamps at the end, so a token that would run past the end of the text simply does not
// match.
bool StartsWith(std::string_view text, std::size_t at, std::string_view token) {
    return text.substr(at, token.size()) == token;
}

} // namespace

int WeekdayOf(int year, int month, int day) {
    // Sakamoto's method.
    static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year, so a leap day falls at the end of
    // the counted year; the offsets table is built for that shift.
    if (month < 3) {
        year -= 1;
    }
    // Example 2000-01-01: the year becomes 1999, and 1999 + 499 - 19 + 4 + 0 + 1 = 2484, with 2484
    // % 7 = 6, which is Saturday.
    const int w = (year + year / 4 - year / 100 + year / 400 + offsets[(month - 1) % 12] + day) % 7;
    // For negative years the remainder can be negative; adding 7 brings it into 0..6.
    return w < 0 ? w + 7 : w;
}

std::string FormatDateTime(const DateTime& when, std::string_view pattern) {
    // The 12-hour choice is made once for the whole pattern, so an "h" written before the marker
    // still prints the 12-hour value.
    const bool twelveHour = pattern.find("am/pm") != std::string_view::npos ||
                            pattern.find("AM/PM") != std::string_view::npos;
    int hour = when.hour;
    if (twelveHour) {
        // Hour 0 becomes 12, 13 becomes 1, and 12 stays 12.
        hour = hour % 12 == 0 ? 12 : hour % 12;
    }
    const bool pm = when.hour >= 12;

    std::string out;
    std::size_t i = 0;
    // Longer tokens are tried before their prefixes ("mmmm" before "mm", "hh" before "h", "dddd"
    // before "d"). "mm" is always read as minutes, wherever it stands.
    while (i < pattern.size()) {
        if (StartsWith(pattern, i, "am/pm")) {
            out += pm ? "pm" : "am";
            i += 5;
        } else if (StartsWith(pattern, i, "AM/PM")) {
            out += pm ? "PM" : "AM";
            i += 5;
        } else if (StartsWith(pattern, i, "dddd")) {
            out += kWeekdays[static_cast<std::size_t>(WeekdayOf(when.year, when.month, when.day))];
            i += 4;
        } else if (StartsWith(pattern, i, "mmmm")) {
            // The modulo keeps the index within 0..11 for an out-of-range month: month 13 gives
            // January and month 0 gives December.
            out += kMonths[static_cast<std::size_t>((when.month - 1 + 12) % 12)];
            i += 4;
        } else if (StartsWith(pattern, i, "yyyy")) {
            out += std::to_string(when.year);
            i += 4;
        } else if (StartsWith(pattern, i, "hh")) {
            out += TwoDigits(hour);
            i += 2;
        } else if (StartsWith(pattern, i, "h")) {
            out += std::to_string(hour);
            i += 1;
        } else if (StartsWith(pattern, i, "mm")) {
            out += TwoDigits(when.minute);
            i += 2;
        } else if (StartsWith(pattern, i, "ss")) {
            out += TwoDigits(when.second);
            i += 2;
        } else if (StartsWith(pattern, i, "d")) {
            out += std::to_string(when.day);
            i += 1;
        } else {
            // Any unmatched character is copied, including a lone "m" or "y".
            out += pattern[i];
            i += 1;
        }
    }
    return out;
}

int SecondsOfDay(const DateTime& when) {
    // For example, 13:05:30 gives 46800 + 300 + 30 = 47130.
    return when.hour * 3600 + when.minute * 60 + when.second;
}

DateTime TimeOfDayFromSeconds(int seconds) {
    constexpr int kDay = 24 * 3600;
    // C++ % keeps the sign of the dividend, so -1 stays -1; adding a day gives 86399, which is
    // 23:59:59.
    seconds %= kDay;
    if (seconds < 0) {
        seconds += kDay;
    }
    // Only the time fields are set; the date keeps its defaults.
    DateTime t;
    t.hour = seconds / 3600;
    t.minute = seconds / 60 % 60;
    t.second = seconds % 60;
    return t;
}

} // namespace kv
