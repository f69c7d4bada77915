// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Date and time texts with English names, for log titles and the tuning-time report.

#include <string>
#include <string_view>

namespace kv {

// A local date and time of day as the clock adapter reports it.
struct DateTime {
    int year = 2000;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

// Day of the week, 0 = Sunday .. 6 = Saturday (proleptic Gregorian calendar).
int WeekdayOf(int year, int month, int day);

// Formats with the patterns the console uses:
//   "hh" two-digit hour, "h" hour without leading zero, "mm" two-digit minute (after an hour),
//   "ss" two-digit second, "am/pm" / "AM/PM" 12-hour clock with that marker,
//   "dddd" weekday name, "mmmm" month name, "d" day without leading zero, "yyyy" year.
// Any other character is copied. E.g. "hh:mm:ss am/pm   dddd, mmmm d, yyyy",
// "dddd, mmmm d, yyyy", "h:mm:ss AM/PM", "hh:mm:ss".
std::string FormatDateTime(const DateTime& when, std::string_view pattern);

// Seconds since midnight, and back (modulo one day).
int SecondsOfDay(const DateTime& when);
DateTime TimeOfDayFromSeconds(int seconds);

} // namespace kv
