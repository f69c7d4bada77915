// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small chart of a recorded drive: RPM, load and AFR over time, each on a scale of its
// own, the stretch chosen shaded. Dragging over the plot chooses a stretch; a click chooses
// the whole drive.

#include "drives/drive_chart_data.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace kv {

class DriveChart : public QWidget {
    Q_OBJECT

  public:
    explicit DriveChart(QWidget* parent = nullptr);

    void SetSeries(DriveChartSeries series);
    void SetStretch(DriveStretchTimes stretch);
    const DriveChartSeries& Series() const { return series_; }
    // The plot area inside the widget (the axes' texts lie outside it).
    QRect PlotRect() const;

    // What the plot says while it has no frames to show.
    void SetEmptyText(QString text);
    // A drag on the plot from one x to another (widget coordinates): the stretch it chooses.
    std::function<void(DriveStretchTimes)> onStretch;

    QSize sizeHint() const override { return {560, 200}; }
    QSize minimumSizeHint() const override { return {240, 120}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    DriveChartSeries series_;
    DriveStretchTimes stretch_;
    QString emptyText_ = "Select a drive above to see its chart";
    std::optional<double> dragFrom_; // plot x where the drag began
    double dragTo_ = 0;
};

} // namespace kv
