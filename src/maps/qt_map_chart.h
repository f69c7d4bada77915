// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 3D map chart on Qt Data Visualization. The four chart types use the series that show a
// map best:
//   Line  - a surface drawn as its wireframe only: the lines along every RPM and load site;
//   Bar   - bars, one per cell, coloured by height;
//   Area  - a filled surface, coloured by height;
//   Step  - bars without gaps, so every load row reads as a staircase over the RPM sites.
// The bar and surface graphs are made when a type first needs them (each holds an OpenGL
// context) and kept while the chart lives. Ctrl and the left mouse button turn the chart, as
// the right button does; a click without Ctrl chooses a point.

#include "maps/map_chart.h"

#include <QObject>

class Q3DCamera;
class QStackedLayout;
class QWidget;

namespace kv {

class MapBarsGraph;
class MapSurfaceGraph;

class QtMapChart : public QObject, public MapChart {
    Q_OBJECT

  public:
    explicit QtMapChart(QWidget* parent);
    ~QtMapChart() override;

    QWidget* widget() override { return container_; }
    void setData(const MapChartData& data) override;
    const MapChartData& data() const override { return data_; }
    void setType(MapChartType type) override;
    MapChartType type() const override { return type_; }
    void setView(double rotation, double elevation) override;
    double rotation() const override;
    double elevation() const override;
    void setZoom(int percent) override;
    void setCurrentPoint(int column, int row) override;

    // Called after the chart has drawn a frame on the screen (for the benchmark).
    std::function<void()> onFrameShown;

  private:
    void EnsureGraph(MapChartType type);
    void ApplyData();
    void ApplyView();
    Q3DCamera* Camera() const;
    void KeepZoom();
    void PointChosen(int column, int row);
    bool UsesBars() const { return type_ == MapChartType::Bar || type_ == MapChartType::Step; }

    QWidget* container_;
    QStackedLayout* stack_;
    MapBarsGraph* bars_ = nullptr;
    QWidget* barsHost_ = nullptr;
    MapSurfaceGraph* surface_ = nullptr;
    QWidget* surfaceHost_ = nullptr;
    MapChartData data_;
    MapChartType type_ = MapChartType::Line;
    double rotation_ = kChartStartRotation;
    double elevation_ = kChartStartElevation;
    float zoom_ = 100.0f;
    bool choosing_ = false; // a point is being marked by the program, not chosen by the user
};

} // namespace kv
