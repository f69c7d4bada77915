// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compare's texts: the count of cells that differ, the largest change and a chosen cell
// named by RPM and load with their values, the difference as CSV (numbers with a point in any
// locale), and the three grids as the printer prints them.

#include "compare/compare_headers.h"
#include "compare/map_difference.h"

#include <string>

namespace kv {

// "12 of 256 cells differ: 9 up, 3 down" (", 1 with a value in one map only" where there
// are such); "No cell differs" for two maps the same.
std::string CountText(const MapDifference& difference);

// "Largest change: 3000 rpm, 15 Hg, 07.25 to 07.61 (+0.36, +5.0 %)", the largest of the view;
// "Largest change: none" where no value changed.
std::string LargestText(const MapDifference& difference, const MapHeaders& headers,
                        ChangeView view);

// A cell with both values and its change: "3000 rpm, 15 Hg: A 07.25, B 07.61, B - A +0.36
// (+5.0 %)".
std::string CellDetailText(const MapDifference& difference, const MapHeaders& headers,
                           CellPosition cell);

inline constexpr const char* kDifferenceCsvHeader = "RPM,Load,Row,Column,A,B,B - A,B - A %";

// One line per cell, row 1 first: the headers, the row and column, A and B ("07.25"), B - A
// ("0.36", "-1.20") and its percent ("5.0"); a field without value is empty. CR LF line ends.
std::string DifferenceCsv(const MapDifference& difference, const MapHeaders& headers);

// What the printer prints: the caption lines, then each grid under its title in two halves
// of 8 load columns as the main window's two grids hold them (so a line fits the page), then
// the count and the largest change. CR LF line ends.
struct ComparePrint {
    std::string caption;
    std::string titleA;
    std::string titleB;
    const MapDifference& difference;
    const MapHeaders& headers;
    ChangeView view;
};
std::string ComparePrintText(const ComparePrint& print);

// The title of the difference grid: "Difference B - A" or "Difference B - A in % of A".
std::string DifferenceTitle(ChangeView view);

} // namespace kv
