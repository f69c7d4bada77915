// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small chart of a recorded drive: RPM, load and AFR over time, brought down to a few
// points per pixel column (the lowest and highest of each column, in the order they came, so a
// spike stays visible), and the stretch the mouse chooses on it.

#include "logging/drive_frames.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv {

struct ChartPoint {
    std::int64_t ms = 0;
    float value = 0;
};

struct DriveChartSeries {
    std::int64_t firstMs = 0; // the time axis: the first frame's time ...
    std::int64_t lastMs = 0;  // ... to the last's
    std::vector<ChartPoint> rpm, load, afr;
    float rpmMax = 0;               // the axes' ranges
    float loadMin = 0, loadMax = 0; //
    float afrMin = 0, afrMax = 0;   // no AFR: both 0
};

// At most two points per column of `columns` for each series; frames without an AFR leave
// the AFR line out there.
DriveChartSeries DriveChartOf(const DriveFrames& frames, std::size_t columns);

struct DriveStretchTimes {
    std::int64_t fromMs = 0;
    std::int64_t toMs = 0;
    bool operator==(const DriveStretchTimes&) const = default;
};

// The whole drive: its first frame to its last.
DriveStretchTimes WholeDrive(const DriveFrames& frames);

// The stretch a drag on the chart's plot from x0 to x1 (either way; pixels from the plot's
// left edge, `width` pixels wide, the axis running firstMs..lastMs) chooses: the times under
// both ends, held to the axis. A drag shorter than kMinDragPixels is a click: the whole axis.
inline constexpr double kMinDragPixels = 3;
DriveStretchTimes StretchOfDrag(double x0, double x1, double width, std::int64_t firstMs,
                                std::int64_t lastMs);

// Where a time stands on the plot (the inverse of the above).
double XOfTime(std::int64_t ms, double width, std::int64_t firstMs, std::int64_t lastMs);

} // namespace kv
