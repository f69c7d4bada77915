// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inner blocks the ECU sends on request: the REFs values of a function page (16 fields of
// the page's width, nothing between them) and the map dump (16 rows of 80 characters, row 1
// first; each row holds the 16 load columns left to right as 5-character cells).

#include "sim/ecu_tables.h"
#include "sim/field_format.h"

#include <string>

namespace kv::sim {

inline constexpr std::size_t kMapDumpLength = 16 * 80;

// 16 fields of FieldWidth(style) characters.
std::string BuildRefsBlock(FieldStyle style, const PointList& values);
// The 16 cells of one main map row in map cell fields, as the fuel table page sends them.
std::string BuildMapRowBlock(const EcuTables& tables, int row);
// The whole main map: 1280 characters.
std::string BuildMapDump(const EcuTables& tables);

} // namespace kv::sim
