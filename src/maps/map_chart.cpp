#include "maps/map_chart.h"

namespace kv {

MapChartData MapChartFromDump(std::string_view dump, int statusE) {
    MapChartData data;
    data.values = MapGridFromDump(dump);
    data.columnLabels = ChartColumnLabels(statusE);
    return data;
}

void FillMapChart(MapChart& chart, const ConsoleState& state) {
    chart.setData(MapChartFromDump(state.receiver.MapDumpText, state.live.StatusE));
}

} // namespace kv
