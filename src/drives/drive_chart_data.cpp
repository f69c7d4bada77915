// SPDX-License-Identifier: GPL-3.0-or-later
#include "drives/drive_chart_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

namespace {

// The lowest and highest point of one column of one series.
struct ColumnRange {
    // Each extreme keeps its time, so the two can be emitted in the order they happened.
    ChartPoint low, high;
    bool any = false;

    void Add(std::int64_t ms, float value) {
        if (!any) {
            low = high = {ms, value};
            any = true;
            return;
        }
        // The comparisons are strict, so among equal values the earliest point is kept.
        if (value < low.value) {
            low = {ms, value};
        }
        if (value > high.value) {
            high = {ms, value};
        }
    }
    void FlushInto(std::vector<ChartPoint>& points) {
        if (!any) {
            return;
        }
        // For example, the values 5 at 10 ms, 9 at 20 ms and 2 at 30 ms give low (30, 2) and high
        // (20, 9), emitted as (20, 9) then (30, 2); a column of one frame gives one point.
        const bool lowFirst = low.ms <= high.ms;
        points.push_back(lowFirst ? low : high);
        if (low.ms != high.ms || low.value != high.value) {
            points.push_back(lowFirst ? high : low);
        }
        // The range is cleared so that the next column starts empty.
        any = false;
    }
};

} // namespace

DriveChartSeries DriveChartOf(const DriveFrames& frames, std::size_t columns) {
    DriveChartSeries series;
    const auto& all = frames.frames;
    if (all.empty() || columns == 0) {
        return series;
    }
    series.firstMs = all.front().ms;
    series.lastMs = all.back().ms;
    // The span is held to at least 1 ms, so a drive of one frame, or of equal times, does not
    // divide by zero.
    const double span =
        static_cast<double>(std::max<std::int64_t>(1, series.lastMs - series.firstMs));
    const double perColumn = span / static_cast<double>(columns);
    series.rpm.reserve(2 * columns);
    series.load.reserve(2 * columns);
    series.afr.reserve(2 * columns);

    ColumnRange rpm, load, afr;
    std::size_t column = 0;
    // Starting from the two infinities, the first real AFR sets both ends; with no AFR at all they
    // stay crossed, and the series keeps its zeros.
    float afrMin = std::numeric_limits<float>::infinity();
    float afrMax = -afrMin;
    for (const DriveFrame& f : all) {
        // A frame's column is its elapsed time divided by perColumn, capped at the last column.
        // For example, with a span of 1000 ms and 100 columns, perColumn is 10, and the last frame
        // (1000 ms) gives 100, which the cap makes 99.
        const auto at = std::min(
            columns - 1,
            static_cast<std::size_t>(static_cast<double>(f.ms - series.firstMs) / perColumn));
        // All three series flush together, so every column closes at the same frame.
        if (at != column) {
            rpm.FlushInto(series.rpm);
            load.FlushInto(series.load);
            afr.FlushInto(series.afr);
            column = at;
        }
        rpm.Add(f.ms, f.rpm);
        load.Add(f.ms, f.load);
        series.rpmMax = std::max(series.rpmMax, static_cast<float>(f.rpm));
        series.loadMin = std::min(series.loadMin, static_cast<float>(f.load));
        series.loadMax = std::max(series.loadMax, static_cast<float>(f.load));
        if (!std::isnan(f.afr)) {
            afr.Add(f.ms, f.afr);
            afrMin = std::min(afrMin, f.afr);
            afrMax = std::max(afrMax, f.afr);
        } else {
            // A gap: the line stops here.
            afr.FlushInto(series.afr);
            // One NaN marks each gap, and none is added before any AFR point or right after
            // another NaN; DrawSeries breaks the line at it.
            if (!series.afr.empty() && !std::isnan(series.afr.back().value)) {
                series.afr.push_back({f.ms, std::numeric_limits<float>::quiet_NaN()});
            }
        }
    }
    rpm.FlushInto(series.rpm);
    load.FlushInto(series.load);
    afr.FlushInto(series.afr);
    if (afrMin <= afrMax) {
        series.afrMin = afrMin;
        series.afrMax = afrMax;
    }
    return series;
}

DriveStretchTimes WholeDrive(const DriveFrames& frames) {
    if (frames.frames.empty()) {
        return {};
    }
    return {frames.frames.front().ms, frames.frames.back().ms};
}

DriveStretchTimes StretchOfDrag(double x0, double x1, double width, std::int64_t firstMs,
                                std::int64_t lastMs) {
    // A click, or a plot with no width, chooses the whole axis.
    if (std::abs(x1 - x0) < kMinDragPixels || width <= 0) {
        return {firstMs, lastMs};
    }
    const auto timeAt = [&](double x) {
        // The share is clamped, so a drag past either plot edge stops at the axis's ends. For
        // example, with width 500 and an axis of 0..60000 ms, x = 125 gives a share of 0.25, which
        // is 15000 ms.
        const double share = std::clamp(x / width, 0.0, 1.0);
        return firstMs + static_cast<std::int64_t>(
                             std::llround(share * static_cast<double>(lastMs - firstMs)));
    };
    return {timeAt(std::min(x0, x1)), timeAt(std::max(x0, x1))};
}

double XOfTime(std::int64_t ms, double width, std::int64_t firstMs, std::int64_t lastMs) {
    // A degenerate axis puts every time at the left edge.
    if (lastMs <= firstMs) {
        return 0;
    }
    return width * static_cast<double>(ms - firstMs) / static_cast<double>(lastMs - firstMs);
}

} // namespace kv
