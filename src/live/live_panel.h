// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the live DATA panel, the gauges and the bars show for the last decoded frame: the texts
// of the live labels, the gauge scales, the AFR and TPS bar levels and the fault text.

#include "link/live_values.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The AFR bar level 0..16 of an AFR text: a rich mixture lights the whole bar, 14.7 half of it,
// anything above 17 none. An empty or non-numeric text reads as 0 and lights the whole bar.
int AfrBarLevel(std::string_view afrText);

// The TPS bar level: Tps / 5 with the fraction dropped, plus 1; 0 in TPS calibration mode.
int TpsBarLevel(const LiveValues& live);

// "Ok" when SensorFaults is exactly 64, otherwise the decoded fault name.
std::string FaultText(const LiveValues& live);

// A live label of the DATA panel and the text it shows.
struct LiveLabelText {
    const char* name;
    std::string text;
    bool writeEveryTime = false; // written even when unchanged
};

// The live labels in panel order (without Errors_Label, Current_Status and RxData_Label, which
// are written by their own steps).
std::vector<LiveLabelText> LiveLabelTexts(const LiveValues& live);

// Column titles of the DATA panel, per block, left to right.
std::span<const char* const> DataPanelTitles(int block);

// Capture label and the live label it copies, in the order a capture copies them.
struct CapturePair {
    const char* capture;
    const char* live;
};
std::span<const CapturePair> CapturePairs();

// A dial gauge's fixed scale.
struct GaugeScale {
    const char* name;
    double minimum;
    double maximum;
    double majorTick;
    int minorTicks;
    double zoneMark1;
    double zoneMark2;
};
std::span<const GaugeScale> MainGaugeScales();
// The scale of one gauge by name; throws std::out_of_range for a name not in the table.
const GaugeScale& MainGaugeScale(std::string_view name);

// Scale maxima switched by StatusE: RPM (x 1000) 12 with bit 2, else 10; load 40 with bit 1,
// else 30.
double RpmGaugeMaximum(int statusE);
double LoadGaugeMaximum(int statusE);

} // namespace kv
