// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/map_chart.h"

namespace kv {

MapChartData MapChartFromDump(std::string_view dump, int statusE) {
    // A map row of the dump is an RPM row, its cells load columns (the grids show it so). The
    // chart's columns are labelled with the RPM sites and its rows stand for the loads, so map
    // row c goes down chart column c, and its cell r (counted from the right, grid load column
    // 17 - r) to chart row r, whose load read-out is load label 17 - r.
    const MapGrid map = MapGridFromDump(dump);
    MapChartData data;
    for (std::size_t row = 0; row < data.values.size(); ++row) {
        for (std::size_t column = 0; column < data.values[row].size(); ++column) {
            data.values[row][column] = map[column][row];
        }
    }
    data.columnLabels = ChartColumnLabels(statusE);
    return data;
}

void FillMapChart(MapChart& chart, const ConsoleState& state) {
    chart.setData(MapChartFromDump(state.receiver.MapDumpText, state.live.StatusE));
}

} // namespace kv
