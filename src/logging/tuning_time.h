// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tuning-time report: today's date, when the program started, the time now and the time
// taken since the start.

#include "core/date_format.h"

#include <string>

namespace kv {

// The report's text. Only the time of day of `programStart` counts; the time taken is the
// time of day now minus the start, modulo 24 hours, so a session past midnight still reads
// right (as long as it is shorter than a day).
std::string TuningTimeReport(const DateTime& programStart, const DateTime& now);

} // namespace kv
