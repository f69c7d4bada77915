// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map views in the program: "Save Map" (the map text window), " &3D Chart" (the 3D chart
// window) and "Graph 3D" / G (the graph on the main window). Each fetches a fresh map dump
// through the one shared wait before it shows it.

#include "link/console_state.h"
#include "maps/form2.h"
#include "maps/form5.h"
#include "maps/map_chart.h"
#include "maps/map_graph.h"
#include "shell/main_window_access.h"
#include "tables/map_dump_request.h"
#include "tables/map_dump_wait.h"

#include <functional>
#include <memory>

namespace kv {

struct MapViewsPlatform {
    MapTextPlatform mapText;
    MapChartFactory makeChart;
};

class MapViews {
  public:
    MapViews(MainWindowAccess& window, MapDumpWait& wait, const MapGraphWidgets& graphWidgets,
             ConsoleState& state, MapViewsPlatform platform);
    MapViews(const MapViews&) = delete;
    MapViews& operator=(const MapViews&) = delete;

    // "Save Map": fetches the dump ("M", "Z"), opens Form2, then clears MapDumpReady and sends
    // "t".
    void RequestMapDump();
    // " &3D Chart": fetches the dump ("Z"), opens Form5 while MapDumpReady is still set, then
    // clears it and sends "t".
    void RequestChart();
    void RequestGraph() { graph_.RequestGraph(); }
    // Opens Form2 on a map text made elsewhere (the AFR analysis's suggested map) without
    // asking the ECU for anything. An open map text with unsaved notes is replaced only if
    // the user agrees; false when it stays.
    bool ShowMapText(std::string text);

    // The open window of each kind (never two), while it is open.
    Form2* MapTextWindow() const { return mapTextWindow_.get(); }
    Form5* ChartWindow() const { return chartWindow_.get(); }
    MapGraph& Graph() { return graph_; }

  private:
    // Fetches the dump, opens a window on it, then clears MapDumpReady and sends "t".
    void RequestWindow(const MapDumpRequest& request, const std::function<void()>& open);
    void AddMenuItems();

    MainWindowAccess& window_;
    MapDumpWait& wait_;
    ConsoleState& state_;
    MapViewsPlatform platform_;
    MapGraph graph_;
    WindowSlot<Form2> mapTextWindow_;
    WindowSlot<Form5> chartWindow_;
    Registrations registered_;
};

// Registers "Save Map", " &3D Chart", "Graph 3D" and G; removing the views takes them back.
[[nodiscard]] std::unique_ptr<MapViews> InstallMapViews(MainWindowAccess& window, MapDumpWait& wait,
                                                        const MapGraphWidgets& graphWidgets,
                                                        ConsoleState& state,
                                                        MapViewsPlatform platform);

// The chart the running program shows: Qt Data Visualization.
MapChartFactory QtMapChartFactory();

} // namespace kv
