// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/engine_afr.h"

namespace kv::sim {

namespace {

constexpr double kDecelAfr = 19.5;     // fuel cut on a closed throttle
constexpr double kRpmCutAfr = 18.0;    // spark cut: unburnt air
constexpr double kRevLimitAfr = 17.5;  // fuel cut at the rev limiter
constexpr double kBoostCutAfr = 17.0;  // fuel cut at the boost limit
constexpr double kPumpsRicher = 2.5;   // acceleration enrichment at its start
constexpr double kWarmUpRicher = 0.03; // per degree below 70 degrees Celsius
constexpr double kWarmWater = 70;

struct LeanCell {
    int row;
    int column;
    double afr;
};

constexpr LeanCell kLeanCells[] = {
    {6, 4, 15.5}, {10, 10, 15.6}, {11, 11, 15.9}, {12, 12, 16.1}, {13, 12, 15.7},
};

AfrTable BuildDefaultTable() {
    AfrTable table{};
    ForEachCell([&](CellPosition cell) {
        const int r = cell.row;
        const int c = cell.column;
        double afr = 14.7 + 0.05 * ((3 * r + 5 * c) % 5 - 2); // a well-tuned map's ripple
        if (r <= 3 && c <= 6) {
            afr = 13.3 + 0.1 * ((r + c) % 3); // rich at idle
        } else if (r >= 7 && c >= 9) {
            afr = 13.0 + 0.05 * ((r + c) % 3); // rich on boost
        }
        At(table, cell) = afr;
    });
    for (const LeanCell& lean : kLeanCells) {
        At(table, {lean.row, lean.column}) = lean.afr;
    }
    return table;
}

} // namespace

const AfrTable& DefaultEngineAfrTable() {
    static const AfrTable table = BuildDefaultTable();
    return table;
}

double EngineAfr(const AfrTable& table, const EngineOutputs& out, const EngineValues& engine) {
    using namespace status;
    const int a = out.status[0];
    const int b = out.status[1];
    if (b & kDecel) {
        return kDecelAfr;
    }
    if (b & kRpmCut) {
        return kRpmCutAfr;
    }
    if (b & kRevLimit) {
        return kRevLimitAfr;
    }
    if (b & kBoostCut) {
        return kBoostCutAfr;
    }
    double afr = At(table, {out.row, out.column});
    if (a & kPumps) {
        afr -= kPumpsRicher * engine.pump;
    }
    if (engine.water < kWarmWater) {
        afr -= kWarmUpRicher * (kWarmWater - engine.water);
    }
    return afr;
}

} // namespace kv::sim
