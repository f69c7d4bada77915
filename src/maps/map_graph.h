// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map graph on the main window: the map dump as a 3D chart in MSChart1, over the gauge
// frame, at elevation 10 and rotation 35. It stays until another view of the main window
// (function pages, matrix tables, connection states) hides MSChart1 and brings its own panel.
// The chart is made when the graph is first shown, so the window pays for no OpenGL before.

#include "link/console_state.h"
#include "maps/map_chart.h"
#include "shell/main_window_access.h"
#include "tables/map_dump_wait.h"

#include <QObject>
#include <memory>
#include <vector>

namespace kv {

// The main window's widgets the graph uses: its place MSChart1 (shown through the centre area)
// and the gauges that stay in front of it.
struct MapGraphWidgets {
    QWidget* MSChart1 = nullptr;
    // The RPM gauge: the chart ends where it begins.
    QWidget* Car5 = nullptr;
    // RPM, load and water gauges and the two LEDs, in front of the graph.
    std::vector<QWidget*> inFront;
};

class MapGraph : public QObject {
    Q_OBJECT

  public:
    static constexpr int kRotation = 35;
    static constexpr int kElevation = 10;
    // The chart type the main window's graph is set up with.
    static constexpr MapChartType kType = MapChartType::Area;
    // The graph's place is small: the camera stands closer than in the chart window.
    static constexpr int kZoom = 112;

    MapGraph(MainWindowAccess& window, MapDumpWait& wait, const MapGraphWidgets& widgets,
             ConsoleState& state, MapChartFactory makeChart);
    ~MapGraph() override;

    // "Graph 3D" and the G key: fetches a fresh dump and shows the graph once it is there.
    void RequestGraph();
    // Shows MSChart1 in place of the gauge frame and fills it from MapDumpText.
    void ShowGraph();
    // A click on the graph gives the keyboard back to the key-capture box.
    void MSChart1_Click();

    // The chart, once the graph has been shown.
    MapChart* Chart() const { return chart_.get(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FitChart();

    MainWindowAccess& window_;
    MapDumpWait& wait_;
    MapGraphWidgets widgets_;
    ConsoleState& state_;
    MapChartFactory makeChart_;
    std::unique_ptr<MapChart> chart_;
};

} // namespace kv
