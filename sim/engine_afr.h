// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The air/fuel ratio the engine runs at: a table over the main map's cells (how well each cell
// of the map is tuned), changed by what the ECU is doing at the moment: fuel cut on
// deceleration and at the limiters leans the mixture out, acceleration enrichment (fading while
// the ECU reports "Pumps") and warm-up enrichment make it rich. The status bytes that report those
// states come with these values, so the console's AFR analysis has something to filter out.

#include "analysis/afr_table_csv.h"
#include "sim/ecu_outputs.h"
#include "sim/engine_motion.h"

#include <string>

namespace kv::sim {

// The default table: 14.7 within a tenth where the map is well tuned, a rich region at idle
// and low speed in vacuum (about 13.4), a rich boost region (13.0), and a few lean cells: one
// at the top of the cruise load (3000 rpm, 15 Hg on the 20 psi set: 15.5) and four on the
// path of the full-throttle pull (15.6 to 16.1).
const AfrTable& DefaultEngineAfrTable();

// The AFR the engine runs at in the cell the ECU runs (out.row, out.column) with its status.
double EngineAfr(const AfrTable& table, const EngineOutputs& out, const EngineValues& engine);

} // namespace kv::sim
