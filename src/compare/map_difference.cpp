// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/map_difference.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kv {

namespace {

// Formats the magnitude and then prefixes the sign, so a value that rounds to all zeros carries no
// sign: -0.004 at 2 decimals gives "0.00", not "-0.00", while -0.36 gives "-0.36".
std::string Signed(double value, int decimals) {
    std::string text = FixedDecimal(std::abs(value), decimals);
    if (text.find_first_not_of("0.") == std::string::npos) {
        return text; // no sign on nothing
    }
    return (value < 0 ? "-" : "+") + text;
}

// Linear blend rounded to the nearest integer: share 0 gives from, share 1 gives to.
int Mix(int from, int to, double share) {
    return static_cast<int>(std::lround(from + (to - from) * share));
}

} // namespace

// Walks every cell once. Both values missing counts as equal and is skipped; a value in one map
// only counts as differing and one-sided but not as up or down. Example: A 200, B 236 gives change
// 36 and percent 18. The largest trackers start at -1 so the first real change always wins, and
// the strict > keeps the first of equal sizes in visiting order.
MapDifference DifferenceOf(const CompareMap& a, const CompareMap& b) {
    MapDifference difference;
    int largest = -1;
    double largestPercent = -1;
    ForEachCompareCell([&](CellPosition position) {
        CellChange& cell = CellOf(difference.cells, position);
        cell.a = CellOf(a, position);
        cell.b = CellOf(b, position);
        cell.differs = cell.a != cell.b;
        if (cell.a && cell.b) {
            cell.change = *cell.b - *cell.a;
            if (*cell.a != 0) {
                cell.percent = 100.0 * *cell.change / *cell.a;
            } else if (*cell.b == 0) {
                cell.percent = 0.0;
            }
        }
        if (!cell.differs) {
            return;
        }
        ++difference.differing;
        if (!cell.change) {
            ++difference.oneSided;
            return;
        }
        ++(*cell.change > 0 ? difference.up : difference.down);
        if (std::abs(*cell.change) > largest) {
            largest = std::abs(*cell.change);
            difference.largest = position;
        }
        if (cell.percent && std::abs(*cell.percent) > largestPercent) {
            largestPercent = std::abs(*cell.percent);
            difference.largestPercent = position;
        }
    });
    return difference;
}

std::optional<CellPosition> LargestOf(const MapDifference& difference, ChangeView view) {
    return view == ChangeView::Percent ? difference.largestPercent : difference.largest;
}

std::string ChangeText(const CellChange& cell, ChangeView view) {
    if (!cell.change) {
        return "--.--";
    }
    if (view == ChangeView::Difference) {
        return Signed(*cell.change / 100.0, 2);
    }
    return cell.percent ? Signed(*cell.percent, 1) : "n/a";
}

// In the difference view values are taken in whole units (hundredths / 100), with a floor of 0.01;
// in the percent view the floor is 1.0, so an unchanged map still has a nonzero scale.
double ScaleEnd(const MapDifference& difference, ChangeView view) {
    double end = 0;
    ForEachCompareCell([&](CellPosition position) {
        const CellChange& cell = CellOf(difference.cells, position);
        if (view == ChangeView::Difference && cell.change) {
            end = std::max(end, std::abs(*cell.change / 100.0));
        } else if (view == ChangeView::Percent && cell.percent) {
            end = std::max(end, std::abs(*cell.percent));
        }
    });
    const double least = view == ChangeView::Percent ? 1.0 : 0.01;
    return std::max(end, least);
}

// The share is capped at 1, and shown runs from 0.12 to 1. Example: value 0.5, end 2 gives share
// 0.25 and shown 0.34, so red is Mix(255, 178, 0.34) = lround(228.82) = 229.
CompareRgb ScaleColour(double value, double end) {
    if (value == 0 || end <= 0) {
        return kUnchangedColour;
    }
    const double share = std::min(std::abs(value) / end, 1.0);
    const CompareRgb& far = value > 0 ? kHighestColour : kLowestColour;
    // A change as small as can be is still told from none.
    const double shown = 0.12 + 0.88 * share;
    return {Mix(kUnchangedColour.r, far.r, shown), Mix(kUnchangedColour.g, far.g, shown),
            Mix(kUnchangedColour.b, far.b, shown)};
}

CompareRgb ChangeColour(const CellChange& cell, ChangeView view, double end) {
    if (!cell.differs) {
        return kUnchangedColour;
    }
    if (!cell.change) {
        return kOneSidedColour;
    }
    if (view == ChangeView::Difference) {
        return ScaleColour(*cell.change / 100.0, end);
    }
    if (!cell.percent) {
        // Where A is 0 and B is not there is no percent, so the cell is painted at the full end of
        // the scale on the side of its change.
        return ScaleColour(*cell.change > 0 ? end : -end, end);
    }
    return ScaleColour(*cell.percent, end);
}

std::string ScaleFigure(double value, ChangeView view) {
    return view == ChangeView::Difference ? Signed(value, 2) : Signed(value, 1) + " %";
}

} // namespace kv
