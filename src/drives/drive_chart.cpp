// SPDX-License-Identifier: GPL-3.0-or-later
#include "drives/drive_chart.h"

#include "core/numeric.h"
#include "drives/drive_summary.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace kv {

namespace {

// PlotRect is the widget's rectangle less these margins; the legend's baseline sits at kTop - 5
// and the time texts sit below the plot, inside kBottom.
constexpr int kLeft = 8;
constexpr int kRight = 8;
constexpr int kTop = 20;    // the legend
constexpr int kBottom = 18; // the times

const QColor kRpmColour(200, 40, 40);
const QColor kLoadColour(30, 90, 200);
const QColor kAfrColour(20, 140, 60);

// The lines of one series on its own scale low..high, broken where a point is NaN, drawn as
// polylines with a cosmetic pen (a path would be stroked as one shape: many times slower for
// the thousands of points of an hour).
void DrawSeries(QPainter& painter, const std::vector<ChartPoint>& points, const QRect& plot,
                std::int64_t firstMs, std::int64_t lastMs, float low, float high) {
    // A flat series (high == low) would divide by zero here; with a range of 1, every point lands
    // at `low`, on the plot's bottom edge.
    const double range = high > low ? high - low : 1.0;
    std::vector<QPointF> line;
    line.reserve(points.size());
    // A run is drawn only when it holds two or more points, since a single point makes no line;
    // the run is then emptied for the next stretch of values.
    const auto flush = [&] {
        if (line.size() > 1) {
            painter.drawPolyline(line.data(), static_cast<int>(line.size()));
        }
        line.clear();
    };
    for (const ChartPoint& p : points) {
        if (std::isnan(p.value)) {
            flush();
            continue;
        }
        // Qt's y grows downward, so `low` maps to the bottom edge and `high` to the top. For
        // example, with low 0, high 6000, value 3000 and a height of 160, the point sits 80 px
        // above the bottom.
        line.emplace_back(plot.left() + XOfTime(p.ms, plot.width(), firstMs, lastMs),
                          plot.bottom() - (p.value - low) / range * plot.height());
    }
    flush();
}

QString Number(double value, int decimals) {
    return QString::fromStdString(FixedDecimal(value, decimals));
}

} // namespace

DriveChart::DriveChart(QWidget* parent) : QWidget(parent) {
    setObjectName("Chart");
    // With tracking off, move events arrive only while a button is held, which is the only time
    // mouseMoveEvent acts.
    setMouseTracking(false);
    setCursor(Qt::CrossCursor);
    setToolTip("Drag over the chart to choose a stretch; a click chooses the whole drive");
}

void DriveChart::SetSeries(DriveChartSeries series) {
    series_ = std::move(series);
    // A new series resets the shaded stretch to its whole time axis.
    stretch_ = {series_.firstMs, series_.lastMs};
    update();
}

void DriveChart::SetEmptyText(QString text) {
    emptyText_ = std::move(text);
    update();
}

void DriveChart::SetStretch(DriveStretchTimes stretch) {
    stretch_ = stretch;
    update();
}

QRect DriveChart::PlotRect() const {
    return rect().adjusted(kLeft, kTop, -kRight, -kBottom);
}

void DriveChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRect plot = PlotRect();
    // A widget smaller than its margins shows only the background.
    if (plot.width() <= 0 || plot.height() <= 0) {
        return;
    }
    painter.setPen(palette().mid().color());
    painter.drawRect(plot);
    // DriveChartOf adds an RPM point for every frame, so an empty RPM series means there are no
    // frames to show.
    if (series_.rpm.empty()) {
        painter.setPen(palette().text().color());
        painter.drawText(plot, Qt::AlignCenter, emptyText_);
        return;
    }
    const std::int64_t first = series_.firstMs;
    const std::int64_t last = series_.lastMs;

    // The stretch chosen (or being dragged).
    double x0 = XOfTime(stretch_.fromMs, plot.width(), first, last);
    double x1 = XOfTime(stretch_.toMs, plot.width(), first, last);
    // During a drag, its two ends, already in plot pixels, replace the stored stretch and are
    // ordered so either drag direction works.
    if (dragFrom_) {
        x0 = std::min(*dragFrom_, dragTo_);
        x1 = std::max(*dragFrom_, dragTo_);
    }
    // The width is held to at least 1 px, so a zero-length stretch still shows as a line.
    painter.fillRect(QRectF(plot.left() + x0, plot.top(), std::max(1.0, x1 - x0), plot.height()),
                     QColor(255, 220, 120, 110));

    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto draw = [&](const std::vector<ChartPoint>& points, const QColor& colour, float low,
                          float high) {
        QPen pen(colour, 1);
        pen.setCosmetic(true);
        painter.setPen(pen);
        DrawSeries(painter, points, plot, first, last, low, high);
    };
    // Drawn in this order, RPM lies on top of AFR, and AFR on top of load.
    draw(series_.load, kLoadColour, series_.loadMin, series_.loadMax);
    draw(series_.afr, kAfrColour, series_.afrMin, series_.afrMax);
    // The RPM scale starts at 0, and its top is at least 1, so a drive whose RPM is always 0 still
    // gets a range.
    draw(series_.rpm, kRpmColour, 0, std::max(1.0f, series_.rpmMax));
    painter.setRenderHint(QPainter::Antialiasing, false);

    // Legend: each series with its scale.
    const QFontMetrics metrics(font());
    int x = plot.left();
    const int baseline = kTop - 5;
    const auto legend = [&](const QColor& colour, const QString& text) {
        painter.setPen(colour);
        painter.drawText(x, baseline, text);
        x += metrics.horizontalAdvance(text) + 14;
    };
    legend(kRpmColour, "RPM 0.." + QString::number(series_.rpmMax, 'f', 0));
    legend(kLoadColour, "Load " + Number(series_.loadMin, 0) + ".." + Number(series_.loadMax, 0));
    // DriveChartOf leaves afrMax at 0 when no frame had an AFR, which is what this tests.
    legend(kAfrColour, series_.afrMax > 0
                           ? "AFR " + Number(series_.afrMin, 1) + ".." + Number(series_.afrMax, 1)
                           : QString("AFR: none"));

    // Times under the plot: the drive's start and end, the stretch's ends.
    painter.setPen(palette().text().color());
    // The text baseline is one ascent plus 3 px below the plot, so the times sit within the
    // kBottom margin.
    const int timeLine = plot.bottom() + metrics.ascent() + 3;
    const auto time = [&](std::int64_t ms) { return QString::fromStdString(DurationText(ms)); };
    painter.drawText(plot.left(), timeLine, time(first));
    const QString end = time(last);
    // The end time is right-aligned by its measured width so that it ends at the plot's right
    // edge.
    painter.drawText(plot.right() - metrics.horizontalAdvance(end), timeLine, end);
}

void DriveChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The drag is kept in plot coordinates (pixels from the plot's left edge), the same ones
    // XOfTime returns and StretchOfDrag takes.
    dragFrom_ = event->position().x() - PlotRect().left();
    dragTo_ = *dragFrom_;
    update();
}

void DriveChart::mouseMoveEvent(QMouseEvent* event) {
    if (dragFrom_) {
        dragTo_ = event->position().x() - PlotRect().left();
        update();
    }
}

void DriveChart::mouseReleaseEvent(QMouseEvent* event) {
    // A release with another button, or with no drag begun, changes nothing.
    if (!dragFrom_ || event->button() != Qt::LeftButton) {
        return;
    }
    dragTo_ = event->position().x() - PlotRect().left();
    // StretchOfDrag turns a drag shorter than kMinDragPixels into the whole drive.
    const DriveStretchTimes chosen =
        StretchOfDrag(*dragFrom_, dragTo_, PlotRect().width(), series_.firstMs, series_.lastMs);
    // The drag is cleared before repainting, so the paint shows `stretch_` and not the drag's
    // pixels.
    dragFrom_.reset();
    stretch_ = chosen;
    update();
    // The callback runs only when set, and after the widget's own stretch is already updated.
    if (onStretch) {
        onStretch(chosen);
    }
}

} // namespace kv
