// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What changed from map A to map B: each cell's change (B - A, in hundredths and in percent of
// A), the cells that differ counted, the largest change, and the texts and colours the grids
// show them with.

#include "compare/map_compare.h"

#include <optional>
#include <string>

namespace kv {

enum class ChangeView { Difference, Percent };

struct CellChange {
    std::optional<int> a; // hundredths
    std::optional<int> b;
    // The values differ, or one map has a value where the other has none.
    bool differs = false;
    // B - A in hundredths, where both have a value.
    std::optional<int> change;
    // 100 (B - A) / A, where both have a value and A is not 0 (a cell of 0 in both is 0 %).
    std::optional<double> percent;
};

struct MapDifference {
    CompareCells<CellChange> cells{};
    int differing = 0;
    int up = 0;       // B above A
    int down = 0;     // B below A
    int oneSided = 0; // a value in one map only
    // The cell of the largest change in size, up or down; of equal ones the first, row by row.
    std::optional<CellPosition> largest;
    // The same by percent (cells whose A is 0 have none).
    std::optional<CellPosition> largestPercent;
};

MapDifference DifferenceOf(const CompareMap& a, const CompareMap& b);

// The largest of the view, or nothing where no cell changed.
std::optional<CellPosition> LargestOf(const MapDifference& difference, ChangeView view);

// What the difference grid shows in a cell: "+0.36", "-1.20", "0.00"; in percent "+5.0",
// "-12.5", "0.0", "n/a" where A is 0 and B is not; "--.--" where a map has no value.
std::string ChangeText(const CellChange& cell, ChangeView view);

// An RGB colour.
struct CompareRgb {
    int r = 255;
    int g = 255;
    int b = 255;
    bool operator==(const CompareRgb&) const = default;
};

inline constexpr CompareRgb kUnchangedColour{255, 255, 255};
inline constexpr CompareRgb kOneSidedColour{192, 192, 192}; // a value in one map only
inline constexpr CompareRgb kLowestColour{33, 102, 172};    // the scale's end below 0 (blue)
inline constexpr CompareRgb kHighestColour{178, 24, 43};    // the scale's end above 0 (red)

// The size of change the scale's ends stand for: the largest in the map (hundredths, or
// percent), at least 1 so an unchanged map has a scale.
double ScaleEnd(const MapDifference& difference, ChangeView view);

// A point of the diverging scale: white at 0, towards red above and blue below, full at `end`.
CompareRgb ScaleColour(double value, double end);

// The colour of a cell of the difference grid: white unchanged, grey with a value in one map
// only, on the scale otherwise (a change with no percent at the scale's end on its side).
CompareRgb ChangeColour(const CellChange& cell, ChangeView view, double end);

// The figure of a change as its legend and texts show it: "+0.36" or "+5.0 %".
std::string ScaleFigure(double value, ChangeView view);

} // namespace kv
