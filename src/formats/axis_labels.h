// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels under the 16 REFs points and the REFs chart's 8 tick labels, per axis kind.

#include "link/console_state.h"

#include <array>
#include <string>
#include <string_view>

namespace kv {

using PointLabels = std::array<std::string, 16>; // points(1..16) at [0..15]
using TickLabels = std::array<std::string, 8>;

struct AxisLabels {
    PointLabels points;
    TickLabels ticks;
};

// Engine speed breakpoints, by StatusE (bit 2 first, then bit 3).
AxisLabels RpmAxis(int statusE);
// Water temperature breakpoints: "124° C" under the points, "99°C" on the chart.
AxisLabels TempAxis();
// Boost breakpoints of the auxiliary injector page.
AxisLabels BoostAxis();
// The chart ticks of a point list: its entries 2, 4, ..., 16 as they stand.
TickLabels EvenEntries(const PointLabels& points);

// The load breakpoints for StatusE (bit 1 first, then bit 0) and the page: throttle percent for
// the low part on pages "Z" and "T", manifold vacuum otherwise; boost for the high part.
PointLabels LoadAxisSet(int statusE, std::string_view pageLetter);

// Builds LoadAxisLabels once: nothing happens while LoadAxisValid is true, so a kept set is
// reused even by a page that would have chosen another.
void BuildLoadAxisLabels(PageLayoutState& page, int statusE, std::string_view pageLetter);

// The REFs chart title of an RPM page: FunctionName followed by " MAP", after completing the
// two names the 5-character field cuts short ("RPMwo" -> "RPMwot", "RPMcr" -> "RPMcrs").
// The completion is written back into `functionName`.
std::string RpmChartTitle(std::string& functionName);

} // namespace kv
