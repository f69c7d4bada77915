#pragma once
// The map views plugged into the main window: "Save Map" (the map text window), " &3D Chart"
// (the 3D chart window) and "Graph 3D" / G (the graph on the main window). Each fetches a fresh
// map dump through the one shared wait before it shows it.

#include "link/console_state.h"
#include "maps/map_chart.h"
#include "maps/form5.h"
#include "maps/map_graph.h"

#include <QPointer>
#include <memory>

namespace kv {

class form1;

class MapViews {
  public:
    MapViews(form1& window, ConsoleState& state, MapChartFactory makeChart);
    ~MapViews();
    MapViews(const MapViews&) = delete;
    MapViews& operator=(const MapViews&) = delete;

    // " &3D Chart": fetches the dump ("Z"), opens Form5 while MapDumpReady is still set, then
    // clears it and sends "t".
    void RequestChart();
    void RequestGraph() { graph_.RequestGraph(); }

    // The window opened last, while it is open.
    Form5* ChartWindow() const { return chartWindow_; }
    MapGraph& Graph() { return graph_; }

  private:
    form1& window_;
    ConsoleState& state_;
    MapChartFactory makeChart_;
    MapGraph graph_;
    QPointer<Form5> chartWindow_;
};

// Installs the hooks Show3DChart and ShowMapGraph; removing the views empties them again.
std::unique_ptr<MapViews> InstallMapViews(form1& window, ConsoleState& state,
                                          MapChartFactory makeChart);

// The chart the running program shows: Qt Data Visualization.
MapChartFactory QtMapChartFactory();

} // namespace kv
