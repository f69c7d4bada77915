// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small fixtures of the AFR analysis tests: the axes the grids show after a table load, log
// records as the logger writes them, and samples.

#include "analysis/afr_sample.h"
#include "analysis/analysis_axes.h"
#include "formats/axis_labels.h"
#include "formats/log_text.h"
#include "link/console_state.h"
#include "tables/matrix_dump.h"

#include <string>

namespace kv::test {

// The row headers a table load writes for `statusE`.
inline AxisLabels16 RowHeadersFor(int statusE) {
    AxisLabels16 rows;
    for (int row = 1; row <= 16; ++row) {
        rows.at(static_cast<std::size_t>(row - 1)) = RowHeaderCaption(statusE, row, false);
    }
    return rows;
}

// The axes after a table load with `statusE` on page `page` ("z" vacuum, "Z" throttle).
inline AnalysisAxes LoadedAxes(int statusE, const char* page = "z") {
    return AxesFromHeaders(RowHeadersFor(statusE), LoadAxisSet(statusE, page), statusE);
}

struct RecordValues {
    std::string rpm = "2500";
    std::string load = " 08psi";
    std::string tps = " 35%";
    std::string water = " 85\xB0"
                        "c";
    std::string afr = "14.7";
    std::string status = ".";
};

// One logger record line with the given fields and plain values in the others.
inline std::string Record(int number, const RecordValues& v) {
    return FormatLogRecord(number, {v.rpm, v.load, v.tps, "18\xB0", "2.38mS", v.water,
                                    " 32\xB0"
                                    "c",
                                    "13.75v", v.afr, ".", ".", v.status, "."});
}

// A sample that every filter lets through, in cell (row, column).
inline AfrSample GoodSample(int row, int column, float afr) {
    AfrSample sample;
    sample.row = static_cast<std::uint8_t>(row);
    sample.column = static_cast<std::uint8_t>(column);
    sample.framesInCell = 10;
    sample.water = 85;
    sample.rpm = 3000;
    sample.tps = 30;
    sample.afr = afr;
    sample.afrWhole = true;
    return sample;
}

// Live values of a warm engine on the map table page, in view mode, at `cell`.
inline LiveValues LiveAt(CellPosition cell, const char* afr = "14.7") {
    // Whole strings are assigned: GCC 12 warns falsely at assigning a short literal.
    LiveValues live;
    live.PageLetter = std::string("z");
    live.ScreenModeTag = std::string(" VW");
    live.LivePage = static_cast<std::int16_t>(cell.row);
    live.LiveRef = static_cast<std::int16_t>(cell.column);
    live.WaterTemp = 85;
    live.Rpm = 3000;
    live.Tps = 30;
    live.AfrText = std::string(afr);
    live.StatusA = 64;
    live.StatusB = 64;
    live.StatusWord = std::string(".");
    return live;
}

} // namespace kv::test
