// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The labels of the 3D map chart and its read-outs, and the steps of its view angles.
// Columns are the 16 RPM sites, rows R1 .. R16 the load sites (row 1 the highest load).

#include <array>
#include <string>

namespace kv {

using ChartLabels = std::array<std::string, 16>; // column or row 1..16 at [0..15]

// The column labels of the chart before a map has arrived.
const ChartLabels& EmptyChartColumnLabels();
// "R1" .. "R16".
const ChartLabels& ChartRowLabels();

// The RPM column labels of a filled chart, by StatusE: bit 2 tested first, then bit 3.
const ChartLabels& ChartColumnLabels(int statusE);

// The RPM read-out of column `column` (1..16): the same sites, but bit 3 of StatusE tested
// first, and "IDLE" / "LOAD" in capitals. Throws std::out_of_range outside 1..16.
const std::string& RpmReadout(int statusE, int column);

// The load read-out of row `row` (1..16): entry 17 - row of the load axis labels, so row 1
// shows the highest load. Throws std::out_of_range outside 1..16.
const std::string& LoadReadout(const std::array<std::string, 16>& loadAxisLabels, int row);

// The view angles the chart opens with, and the step of the rotate and elevate buttons.
inline constexpr int kChartStartRotation = 45;
inline constexpr int kChartStartElevation = 15;
inline constexpr int kChartAngleStep = 15;

// The next rotation after `present` (degrees, as read back from the chart): 15 more, rounded
// to a whole number with halves to even; above 360 it starts again at 0.
int NextRotation(double present);
// The same for the elevation, which starts again at 0 above 90.
int NextElevation(double present);

// The captions of the two view buttons once they have been used: "&Rotation = 60°".
std::string RotationCaption(int degrees);
std::string ElevationCaption(int degrees);

} // namespace kv
