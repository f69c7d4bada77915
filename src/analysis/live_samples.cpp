// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/live_samples.h"

#include "analysis/afr_filters.h"
#include "analysis/analysis_grid.h"
#include "tables/matrix_grid_update.h"

#include <string_view>

namespace kv {

namespace {

// The page letters whose REF points are the main map's load columns.
constexpr std::string_view kLoadPages = "ZztTm";
constexpr std::string_view kProgrammingModeTag = " PG";

} // namespace

bool EcuReportsEngineCell(const LiveValues& live) {
    // The page text must be exactly one character from kLoadPages; an empty or longer page text
    // never counts.
    return live.PageLetter.size() == 1 &&
           kLoadPages.find(live.PageLetter[0]) != std::string_view::npos &&
           live.ScreenModeTag != kProgrammingModeTag;
}

std::optional<AfrSample> LiveSample(const LiveValues& live, CellSettling& settling) {
    const CellPosition cell = LiveCell(live);
    // Before the first frame, or on a cell outside 1..16, no sample is made and `settling` is not
    // advanced.
    if (!IsMapCell(cell)) {
        return std::nullopt;
    }
    AfrSample sample;
    sample.row = static_cast<std::uint8_t>(cell.row);
    sample.column = static_cast<std::uint8_t>(cell.column);
    // The flags read from the two status bytes and from the status word are merged by OR.
    sample.status = static_cast<std::uint8_t>(StatusFlagsOfBytes(live.StatusA, live.StatusB) |
                                              StatusFlagsOfWord(live.StatusWord));
    sample.framesInCell = settling.Next(cell.row, cell.column);
    // The sample is made whether or not the cell is the engine's; this flag records which case it
    // is.
    sample.engineCell = EcuReportsEngineCell(live);
    sample.water = live.WaterTemp;
    sample.rpm = SampleRpm(live.Rpm);
    sample.tps = SampleTps(live.Tps);
    const AfrReading afr = AfrOfText(live.AfrText);
    sample.afr = afr.afr;
    sample.afrWhole = afr.whole;
    return sample;
}

} // namespace kv
