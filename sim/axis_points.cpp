// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/axis_points.h"

#include <cmath>

namespace kv::sim {

namespace {

constexpr PointList kRpm12000 = {500,  1000, 1500, 2000, 2500, 3000,  3500,  4000,
                                 5000, 6000, 7000, 8000, 9000, 10000, 11000, 12000};
constexpr PointList kRpm10000 = {1000, 2000, 3000, 4000, 4500, 5000, 5500, 6000,
                                 6500, 7000, 7500, 8000, 8500, 9000, 9500, 10000};
constexpr PointList kRpm9000 = {500,  1000, 1500, 2000, 2500, 3000, 3500, 4000,
                                4500, 5000, 5500, 6000, 6500, 7000, 8000, 9000};

constexpr PointList kLoad41psi = {-30, -24, -16, -8, 0, 2, 6, 9, 13, 17, 21, 25, 29, 33, 37, 41};
constexpr PointList kLoad28psi = {-30, -24, -18, -12, -6, 0, 2, 4, 8, 10, 14, 16, 18, 20, 24, 28};
constexpr PointList kLoad20psi = {-30, -25, -20, -15, -10, -5, 0, 2, 4, 6, 8, 10, 14, 16, 18, 20};

constexpr ThrottleLoadPoints kThrottle41psi = {
    5, {0, 16, 32, 48, 64, 2, 6, 9, 13, 17, 21, 25, 29, 33, 37, 41}};
constexpr ThrottleLoadPoints kThrottle28psi = {
    7, {0, 16, 32, 48, 64, 80, 96, 4, 8, 10, 14, 16, 18, 20, 24, 28}};
constexpr ThrottleLoadPoints kThrottle20psi = {
    7, {0, 16, 32, 48, 64, 80, 96, 2, 4, 6, 8, 10, 14, 16, 18, 20}};

constexpr PointList kTemp = {124, 99, 82, 68, 60, 46, 38, 31, 24, 18, 11, 5, -1, -9, -17, -25};
constexpr PointList kBoost = {41, 42, 43, 44, 46, 47, 49, 50, 52, 54, 56, 57, 59, 61, 63, 65};

} // namespace

// Bit 2 is tested before bit 3, so a status E with both (12) still gets the 12000 rpm set; with
// neither bit the 9000 rpm set is returned.
PointList RpmPoints(int statusE) {
    if (statusE & 4) {
        return kRpm12000;
    }
    return (statusE & 8) ? kRpm10000 : kRpm9000;
}

// Bit 1 is tested before bit 0, so status E 3 gets the 41 psi set; with neither bit the 20 psi set
// is returned.
PointList LoadPoints(int statusE) {
    if (statusE & 2) {
        return kLoad41psi;
    }
    return (statusE & 1) ? kLoad28psi : kLoad20psi;
}

// The same bit order as LoadPoints, so the throttle/boost set always matches the load set chosen
// for that status E.
ThrottleLoadPoints ThrottleLoadPointsOf(int statusE) {
    if (statusE & 2) {
        return kThrottle41psi;
    }
    return (statusE & 1) ? kThrottle28psi : kThrottle20psi;
}

// The returned index counts over the whole 16-entry list, so boost points follow the throttle
// points. For example, status E 2 with load 10 searches entries 6 to 16 (2, 6, 9, 13, ...); 9 is
// nearest and 8 is returned.
int ThrottleLoadPoint(int statusE, double tps, double load) {
    const ThrottleLoadPoints set = ThrottleLoadPointsOf(statusE);
    // Scans only the half-open range [from, to) and keeps the earlier entry on a tie. For example,
    // tps 40 on the 41 psi set is 8 from both 32 and 48, so 32 wins and 3 is returned.
    const auto nearestIn = [&set](int from, int to, double value) {
        int best = from;
        for (int i = from + 1; i < to; ++i) {
            if (std::abs(set.values[i] - value) < std::abs(set.values[best] - value)) {
                best = i;
            }
        }
        return best + 1;
    };
    // Only a strictly positive load counts as boost; zero or vacuum falls back to the throttle
    // part.
    if (load > 0) {
        return nearestIn(set.throttleCount, static_cast<int>(set.values.size()), load);
    }
    return nearestIn(0, set.throttleCount, tps);
}

const PointList& TempPoints() {
    return kTemp;
}

const PointList& BoostPoints() {
    return kBoost;
}

// This is a linear scan, so it does not rely on order and also works on the descending temperature
// list. For example, 71 °C is nearest 68, the fourth entry, so 4 is returned.
int NearestPoint(const PointList& points, double value) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(points.size()); ++i) {
        if (std::abs(points[i] - value) < std::abs(points[best] - value)) {
            best = i;
        }
    }
    return best + 1;
}

} // namespace kv::sim
