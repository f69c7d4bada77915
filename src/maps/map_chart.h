// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 3D map chart as the windows drive it: a 16 x 16 grid of values with row and column
// labels, a chart type and two view angles. The Qt Data Visualization implementation is
// qt_map_chart.h; tests use fake_map_chart.h, so no test needs OpenGL.

#include "link/console_state.h"
#include "maps/map_chart_labels.h"
#include "maps/map_dump.h"

#include <functional>
#include <memory>
#include <string_view>

class QWidget;

namespace kv {

enum class MapChartType { Line, Bar, Area, Step };

struct MapChartData {
    MapGrid values{};
    ChartLabels columnLabels = EmptyChartColumnLabels();
    ChartLabels rowLabels = ChartRowLabels();
};

class MapChart {
  public:
    virtual ~MapChart() = default;

    // The widget that shows the chart, to be placed in a window.
    virtual QWidget* widget() = 0;

    virtual void setData(const MapChartData& data) = 0;
    virtual const MapChartData& data() const = 0;
    virtual void setType(MapChartType type) = 0;
    virtual MapChartType type() const = 0;

    // Rotation about the vertical axis (0..360) and elevation (0..90), in degrees. The chart
    // may turn itself (the mouse), so the angles read back are where the view stands now.
    virtual void setView(double rotation, double elevation) = 0;
    virtual double rotation() const = 0;
    virtual double elevation() const = 0;

    // How close the camera stands, in percent of the chart's own distance (100).
    virtual void setZoom(int percent) = 0;

    // Marks point (column, row), both 1..16; (0, 0) clears the mark.
    virtual void setCurrentPoint(int column, int row) = 0;

    // Called when the user chooses a point of the chart (column, row, both 1..16).
    std::function<void(int column, int row)> onPointChosen;
    // Called when a mouse button goes down on the chart.
    std::function<void()> onPressed;
};

// Makes the chart a window shows, as a child of `parent`.
using MapChartFactory = std::function<std::unique_ptr<MapChart>(QWidget* parent)>;

// The chart data of a map dump, the column labels by StatusE: the point at row r, column c is
// cell r of map row c, so column c is the RPM row c of the grids and row r their load column
// 17 - r.
MapChartData MapChartFromDump(std::string_view dump, int statusE);

// Fills the chart's grid and column labels from MapDumpText and StatusE.
void FillMapChart(MapChart& chart, const ConsoleState& state);

} // namespace kv
