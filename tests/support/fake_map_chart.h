// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A map chart for tests: a plain widget that records what the window set, turns as the mouse
// would turn it, and lets a test choose a point or press on it. No OpenGL.

#include "maps/map_chart.h"

#include <QWidget>

namespace kv {

class FakeMapChart : public MapChart {
  public:
    explicit FakeMapChart(QWidget* parent) : widget_(new QWidget(parent)) {}

    QWidget* widget() override { return widget_; }
    void setData(const MapChartData& data) override {
        data_ = data;
        ++dataSets_;
    }
    const MapChartData& data() const override { return data_; }
    void setType(MapChartType type) override { type_ = type; }
    MapChartType type() const override { return type_; }
    void setView(double rotation, double elevation) override {
        rotation_ = rotation;
        elevation_ = elevation;
    }
    double rotation() const override { return rotation_; }
    double elevation() const override { return elevation_; }
    void setZoom(int percent) override { zoom_ = percent; }
    void setCurrentPoint(int column, int row) override { currentPoint_ = {column, row}; }

    // The user turns the chart with the mouse.
    void turnTo(double rotation, double elevation) { setView(rotation, elevation); }
    // The user clicks point (column, row), or presses anywhere on the chart.
    void choosePoint(int column, int row) {
        if (onPointChosen) {
            onPointChosen(column, row);
        }
    }
    void press() {
        if (onPressed) {
            onPressed();
        }
    }

    int dataSets() const { return dataSets_; }
    int zoom() const { return zoom_; }
    std::pair<int, int> currentPoint() const { return currentPoint_; }

  private:
    QWidget* widget_;
    MapChartData data_;
    MapChartType type_ = MapChartType::Line;
    double rotation_ = 0;
    double elevation_ = 0;
    int zoom_ = 100;
    int dataSets_ = 0;
    std::pair<int, int> currentPoint_{0, 0};
};

// A factory that makes fake charts and remembers the last one it made.
inline MapChartFactory FakeMapChartFactory(FakeMapChart** last) {
    return [last](QWidget* parent) -> std::unique_ptr<MapChart> {
        auto chart = std::make_unique<FakeMapChart>(parent);
        if (last != nullptr) {
            *last = chart.get();
        }
        return chart;
    };
}

} // namespace kv
