// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/map_chart_labels.h"

#include "core/numeric.h"
#include "core/text.h"
#include "formats/map_rpm_sites.h"

#include <stdexcept>

namespace kv {

namespace {

// Copies the 16 RPM sites of one set, entry i to column i + 1.
ChartLabels Labels(const MapRpmSites& sites) {
    ChartLabels labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i] = sites[i];
    }
    return labels;
}

// The RPM sites in their three sets; "Idle" and "Load" are spelt as the chart shows them.
const ChartLabels kRpm12000 = Labels(kMapRpmTo12000);
const ChartLabels kRpm10000 = Labels(kMapRpmTo10000);
const ChartLabels kRpm9000 = Labels(kMapRpmTo9000);

// Only labels exactly "Idle" or "Load" change; the rest stay as they are.
ChartLabels InCapitals(ChartLabels labels) {
    for (std::string& label : labels) {
        if (label == "Idle") {
            label = "IDLE";
        } else if (label == "Load") {
            label = "LOAD";
        }
    }
    return labels;
}

const ChartLabels kReadout12000 = InCapitals(kRpm12000);
const ChartLabels kReadout10000 = InCapitals(kRpm10000);
const ChartLabels kReadout9000 = InCapitals(kRpm9000);

// StatusE 12 (binary 1100) has bits 2 and 3 set: ChartColumnLabels then gives the 12000 set,
// RpmReadout the 10000 set.
bool Bit(int value, int bit) {
    return ((value >> bit) & 1) != 0;
}

// Turns a 1-based column or row into an array index: 1 gives 0, 16 gives 15; anything else throws.
std::size_t Index(int oneBased) {
    if (oneBased < 1 || oneBased > 16) {
        throw std::out_of_range("chart column or row " + std::to_string(oneBased));
    }
    return static_cast<std::size_t>(oneBased - 1);
}

// The sum is rounded to a whole number before the test: 345 gives 360, which is kept; 350 gives
// 365, which becomes 0.
int Step(double present, int wrapAbove) {
    const int next = RoundToInt16(present + kChartAngleStep);
    return next > wrapAbove ? 0 : next;
}

} // namespace

const ChartLabels& EmptyChartColumnLabels() {
    static const ChartLabels labels = {"IDLE", "1000", "1500", "2000", "2500", "3000",
                                       "3500", "LOAD", "4500", "5000", "5500", "6000",
                                       "6500", "7000", "8000", "9000"};
    return labels;
}

// Built once, on the first call, and shared by every later call.
const ChartLabels& ChartRowLabels() {
    static const ChartLabels labels = [] {
        ChartLabels rows;
        for (int r = 1; r <= 16; ++r) {
            rows[Index(r)] = std::string("R").append(std::to_string(r));
        }
        return rows;
    }();
    return labels;
}

// Bit 2 picks the 12000 set; otherwise bit 3 picks the 10000 set; with neither set, the 9000 set.
const ChartLabels& ChartColumnLabels(int statusE) {
    if (Bit(statusE, 2)) {
        return kRpm12000;
    }
    return Bit(statusE, 3) ? kRpm10000 : kRpm9000;
}

const std::string& RpmReadout(int statusE, int column) {
    const std::size_t at = Index(column);
    if (Bit(statusE, 3)) {
        return kReadout10000[at];
    }
    return Bit(statusE, 2) ? kReadout12000[at] : kReadout9000[at];
}

// Row 1 reads index 15, the last load label; row 16 reads index 0.
const std::string& LoadReadout(const std::array<std::string, 16>& loadAxisLabels, int row) {
    return loadAxisLabels[Index(17 - row)];
}

int NextRotation(double present) {
    return Step(present, 360);
}

int NextElevation(double present) {
    return Step(present, 90);
}

std::string RotationCaption(int degrees) {
    return "&Rotation = " + std::to_string(degrees) + kDegreeSign;
}

std::string ElevationCaption(int degrees) {
    return "&Elevation = " + std::to_string(degrees) + kDegreeSign;
}

} // namespace kv
