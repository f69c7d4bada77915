// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine speeds of the main map's 16 rows, in the ECU's three speed ranges, as the grids'
// row headers and the map charts label them ("Idle" and "Load" where the ECU has those sites).
// StatusE picks the range: bit 2 up to 12000 rpm, else bit 3 up to 10000 rpm, else 9000 rpm.

#include <array>

namespace kv {

using MapRpmSites = std::array<const char*, 16>;

inline constexpr MapRpmSites kMapRpmTo12000 = {"Idle", "1000",  "1500",  "2000", "2500", "3000",
                                               "3500", "Load",  "5000",  "6000", "7000", "8000",
                                               "9000", "10000", "11000", "12000"};
inline constexpr MapRpmSites kMapRpmTo10000 = {"1000", "2000", "3000", "4000", "4500", "5000",
                                               "5500", "Load", "6500", "7000", "7500", "8000",
                                               "8500", "9000", "9500", "10000"};
inline constexpr MapRpmSites kMapRpmTo9000 = {"Idle", "1000", "1500", "2000", "2500", "3000",
                                              "3500", "Load", "4500", "5000", "5500", "6000",
                                              "6500", "7000", "8000", "9000"};

} // namespace kv
