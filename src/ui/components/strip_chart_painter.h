// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout and drawing of a StripChart, apart from the widget's state and setters. The layout maps
// between widget points and (sample, value), so mouse handling and painting agree.

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace kv {

class StripChart;

struct StripChartLayout {
    QRectF plot;
    bool vertical = false; // samples run downwards
    // Displayed sample range: the window, or 0..span in wrap display.
    double first = 0;
    double last = 1;
    double bottom = 0; // value scale
    double top = 1;
    bool wrap = false;
    int span = 1;
    int latest = 0; // newest sample, the wrap sweep's position

    // Where along the sample axis a sample is shown (wrap display folds it into 0..span).
    double positionOf(double sample) const;
    QPointF pointAt(double position, double value) const;
    // The sample and value under a widget point (the newest pass of the sweep in wrap display).
    double sampleAt(QPointF point) const;
    double valueAt(QPointF point) const;
};

StripChartLayout LayoutStripChart(const StripChart& chart, QSize size);
void PaintStripChart(QPainter& painter, const StripChart& chart, QSize size);

} // namespace kv
