#pragma once
// The map graph on the main window: the map dump as a 3D chart in MSChart1, over the gauge
// frame, at elevation 10 and rotation 35. It stays until another view of the main window
// (function pages, matrix tables, connection states) hides MSChart1 and brings its own panel.
// The chart is made when the graph is first shown, so the window pays for no OpenGL before.

#include "link/console_state.h"
#include "maps/map_chart.h"

#include <QObject>
#include <memory>

namespace kv {

class form1;

class MapGraph : public QObject {
    Q_OBJECT

  public:
    static constexpr int kRotation = 35;
    static constexpr int kElevation = 10;
    // The chart type the main window's graph is set up with.
    static constexpr MapChartType kType = MapChartType::Area;
    // The graph's place is small: the camera stands closer than in the chart window.
    static constexpr int kZoom = 112;

    MapGraph(form1& window, ConsoleState& state, MapChartFactory makeChart);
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

    form1& window_;
    ConsoleState& state_;
    MapChartFactory makeChart_;
    std::unique_ptr<MapChart> chart_;
};

} // namespace kv
