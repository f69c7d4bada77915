// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/tuning_time.h"

#include "core/text.h"

namespace kv {

// The seconds-of-day difference goes negative past midnight: a start at 23:30:00 (84600 s) and now
// at 00:15:00 (900 s) give -83700, which wraps to 2700 s and reads 00:45:00.
std::string TuningTimeReport(const DateTime& programStart, const DateTime& now) {
    const DateTime taken = TimeOfDayFromSeconds(SecondsOfDay(now) - SecondsOfDay(programStart));
    std::string out;
    // The report opens with an empty line.
    out += kCrLf;
    out += "  Date - \t" + FormatDateTime(now, "dddd, mmmm d, yyyy");
    out += kCrLf;
    out += kCrLf;
    out += "  Time Started  - \t" + FormatDateTime(programStart, "h:mm:ss AM/PM");
    out += kCrLf;
    out += "  Time Finished - \t" + FormatDateTime(now, "h:mm:ss AM/PM");
    out += kCrLf;
    out += kCrLf;
    out += "  Time Taken - \t" + FormatDateTime(taken, "hh:mm:ss");
    out += kCrLf;
    return out;
}

} // namespace kv
