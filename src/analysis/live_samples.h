// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The AFR sample of a complete data frame: the AFR goes to the cell the ECU reports as the one
// the engine runs in (LivePage, LiveRef), exactly, with no interpolation.

#include "analysis/afr_sample.h"
#include "link/live_values.h"

#include <optional>

namespace kv {

// True when the ECU's live cell is the engine's cell of the main map: in view mode, on a page
// whose REF points are the map's load columns (the map table "Z", "z", the fuel table "t",
// "T" and the load ignition page "m"). In programming mode, and on pages over RPM, temperature
// or nothing, LiveRef is the cursor's or another axis's point.
bool EcuReportsEngineCell(const LiveValues& live);

// The sample of the frame whose values `live` holds, or nothing while the reported cell is
// outside the map (before the first frame). `settling` counts the frames in one cell.
std::optional<AfrSample> LiveSample(const LiveValues& live, CellSettling& settling);

} // namespace kv
