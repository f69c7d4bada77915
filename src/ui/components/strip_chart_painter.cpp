// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/strip_chart_painter.h"

#include "ui/components/strip_chart.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace kv {

namespace {

// Pixels left around the whole picture.
constexpr double kMargin = 4;

struct Tick {
    double at = 0; // display position or value
    QString label;
};

QFont ChartFont(QSize size, bool bold = false, int extra = 0) {
    QFont font;
    // The font is 4% of the height, clamped to 9..12 px, plus `extra`. A height of 250 gives 10
    // px.
    font.setPixelSize(std::clamp(static_cast<int>(size.height() * 0.04), 9, 12) + extra);
    font.setBold(bold);
    return font;
}

// 1, 2 or 5 times a power of ten, so that about `count` steps cover range.
double NiceStep(double range, double count) {
    // A non-positive or NaN range, or fewer than one step, gives a step of 1.
    if (!(range > 0) || !(count >= 1)) {
        return 1;
    }
    const double raw = range / count;
    // Example: range 73 over 5 steps gives raw 14.6 and power 10. The first factor reaching 14.6
    // is 2, so the step is 20.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10 * power;
}

QString NumberLabel(double value, double step) {
    // Decimals follow the step: 0.05 gives 2. The 1e-9 stops an exact power such as 0.1 from
    // rounding up to 2 decimals.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    QString text = QString::number(value, 'f', std::clamp(decimals, 0, 4));
    // A value that rounds to zero loses its minus sign, so "-0.00" becomes "0.00".
    if (text.startsWith('-') && text.toDouble() == 0) {
        text.remove(0, 1);
    }
    return text;
}

std::vector<Tick> NumberTicks(double from, double to, double step) {
    std::vector<Tick> ticks;
    // An empty or inverted range, or more than 200 ticks, gives no ticks at all.
    if (!(to > from) || !(step > 0) || (to - from) / step > 200) {
        return ticks;
    }
    // Ticks are the multiples of step within from..to. The tolerances keep ticks that land exactly
    // on an end. For example, 0..100 with step 20 gives 0, 20, ..., 100.
    for (double k = std::ceil(from / step - 1e-9); k * step <= to + step * 1e-9; k += 1) {
        const double at = k * step;
        ticks.push_back({at, NumberLabel(at, step)});
    }
    return ticks;
}

std::vector<Tick> ValueTicks(const StripChartLayout& layout, double axisPixels, double spacing) {
    // Aim for one tick per `spacing` pixels, and at least one step.
    const double step = NiceStep(layout.top - layout.bottom, std::max(1.0, axisPixels / spacing));
    return NumberTicks(layout.bottom, layout.top, step);
}

std::vector<Tick> SampleTicks(const StripChart& chart, const StripChartLayout& layout,
                              double axisPixels, double spacing) {
    const QStringList& custom = chart.xTickLabels();
    if (!custom.isEmpty()) {
        std::vector<Tick> ticks;
        const double range = layout.last - layout.first;
        for (qsizetype k = 0; k < custom.size(); ++k) {
            // Custom labels are spread evenly, with the k-th at (k+1)/n of the range. Four labels
            // over 0..100 stand at 25, 50, 75 and 100, so none sits at the first sample.
            ticks.push_back({layout.first + range * static_cast<double>(k + 1) /
                                                static_cast<double>(custom.size()),
                             custom[k]});
        }
        return ticks;
    }
    const double step =
        std::max(1.0, NiceStep(layout.last - layout.first, std::max(1.0, axisPixels / spacing)));
    return NumberTicks(layout.first, layout.last, step);
}

double WidestLabel(const std::vector<Tick>& ticks, const QFontMetricsF& metrics) {
    double widest = 0;
    for (const Tick& tick : ticks) {
        widest = std::max(widest, metrics.horizontalAdvance(tick.label));
    }
    return widest;
}

struct CaptionItem {
    QString text;
    QColor colour;
};

// Non-empty caption slots in slot order; with none, the legend of the named visible channels.
std::vector<CaptionItem> CaptionItems(const StripChart& chart) {
    std::vector<CaptionItem> items;
    // Captions take priority: channel names are listed only when every caption slot is empty.
    for (int s = 0; s < StripChart::kCaptionSlots; ++s) {
        if (!chart.caption(s).isEmpty()) {
            items.push_back({chart.caption(s), chart.captionColour(s)});
        }
    }
    if (items.empty()) {
        for (int c = 0; c < chart.channelCount(); ++c) {
            if (chart.channelVisible(c) && !chart.channelName(c).isEmpty()) {
                items.push_back({chart.channelName(c), chart.channelColour(c)});
            }
        }
    }
    return items;
}

// Caption items flowed into lines across `width`; each item is placed at an x offset.
struct CaptionLine {
    std::vector<std::pair<double, CaptionItem>> items;
};

std::vector<CaptionLine> FlowCaptions(const std::vector<CaptionItem>& items,
                                      const QFontMetricsF& metrics, double width) {
    std::vector<CaptionLine> lines;
    double x = 0;
    for (const CaptionItem& item : items) {
        // An item's width includes one line height as the gap before the next item.
        const double itemWidth = metrics.horizontalAdvance(item.text) + metrics.height();
        // A new line starts only after at least one item has been placed, so an item wider than
        // the band gets a line to itself.
        if (lines.empty() || (x + itemWidth > width && x > 0)) {
            lines.emplace_back();
            x = 0;
        }
        lines.back().items.emplace_back(x, item);
        x += itemWidth;
    }
    return lines;
}

struct FullLayout {
    StripChartLayout map;
    QRectF titleBand;
    QRectF captionBand;
    std::vector<CaptionLine> captionLines;
    std::vector<Tick> valueTicks;
    std::vector<Tick> sampleTicks;
};

FullLayout Layout(const StripChart& chart, QSize size) {
    FullLayout full;
    StripChartLayout& map = full.map;
    const StripChartData& data = chart.data();
    // In wrap display the sample axis is fixed at 0..span, and positionOf folds sample numbers
    // into it.
    map.vertical = chart.orientation() == StripChart::kVertical;
    map.wrap = chart.displayMode() == StripChart::kDisplayWrap;
    map.span = data.span();
    map.latest = data.pointCount();
    if (map.wrap) {
        map.first = 0;
        map.last = data.span();
    } else {
        map.first = data.lowerBound();
        map.last = data.upperBound();
    }
    // Empty or NaN ranges are widened by 1, so pointAt never divides by zero.
    if (!(map.last > map.first)) {
        map.last = map.first + 1;
    }
    map.bottom = std::min(chart.scaleBottom(), chart.scaleTop());
    // The scale may be given upside down; bottom is always the smaller end.
    map.top = std::max(chart.scaleBottom(), chart.scaleTop());
    if (!(map.top > map.bottom)) {
        map.top = map.bottom + 1;
    }

    const QFontMetricsF metrics(ChartFont(size));
    const QFontMetricsF titleMetrics(ChartFont(size, true, 1));
    const double line = metrics.height();
    QRectF area(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);

    // The title band carries the title and the corner axis name, which is the y name when
    // horizontal and the x name when vertical.
    if (!chart.title().isEmpty() || !chart.yAxisTitle().isEmpty() ||
        (map.vertical && !chart.xAxisTitle().isEmpty())) {
        full.titleBand = QRectF(area.left(), area.top(), area.width(), titleMetrics.height());
        area.setTop(full.titleBand.bottom() + 2);
    }
    // The caption band keeps at least one line even while every read-out is empty, so the plot
    // does not jump up and down as read-outs are cleared and filled again.
    full.captionLines = FlowCaptions(CaptionItems(chart), metrics, area.width() - 8);
    // Space is taken from the bottom upwards: the caption band, then the bottom axis name, then
    // the bottom tick labels.
    const std::size_t bandLines = std::max<std::size_t>(1, full.captionLines.size());
    const double height = static_cast<double>(bandLines) * line + 4;
    full.captionBand = QRectF(area.left(), area.bottom() - height, area.width(), height);
    area.setBottom(full.captionBand.top() - 3);
    // Axis names under the bottom tick labels: the sample axis name when samples run across,
    // the value axis name when they run down (the other one sits in the title band).
    const QString bottomName = map.vertical ? QString() : chart.xAxisTitle();
    if (!bottomName.isEmpty()) {
        area.setBottom(area.bottom() - line);
    }
    area.setBottom(area.bottom() - line - 3); // bottom tick labels

    // Tick labels of both axes, estimated on the area before the left labels take their width.
    const double acrossPixels = area.width();
    const double downPixels = area.height();
    if (map.vertical) {
        // Across the plot the spacing comes from label width, and down the plot from line height.
        full.valueTicks = ValueTicks(map, acrossPixels, metrics.horizontalAdvance("-0000") + 12);
        full.sampleTicks = SampleTicks(chart, map, downPixels, line * 2.2);
    } else {
        full.valueTicks = ValueTicks(map, downPixels, line * 2.2);
        full.sampleTicks =
            SampleTicks(chart, map, acrossPixels, metrics.horizontalAdvance("00000") + 12);
    }
    const auto& leftTicks = map.vertical ? full.sampleTicks : full.valueTicks;
    const auto& bottomTicks = map.vertical ? full.valueTicks : full.sampleTicks;
    // The left labels take their width from the plot. The right side keeps half of the widest
    // bottom label so that the last centred label fits.
    area.setLeft(area.left() + WidestLabel(leftTicks, metrics) + 5);
    area.setRight(area.right() - WidestLabel(bottomTicks, metrics) / 2 - 1);
    // Half a line at the top keeps the top tick label, centred on its tick, inside the picture.
    area.setTop(area.top() + line / 2);
    map.plot = area;
    return full;
}

QPolygonF MarkerShapePolygon(int shape, QPointF at, double size) {
    const double h = size / 2;
    switch (shape) {
    case static_cast<int>(MarkerShape::Triangle):
        // The triangle points down at the value.
        return QPolygonF({at + QPointF(-h, -h), at + QPointF(h, -h), at + QPointF(0, h)});
    case static_cast<int>(MarkerShape::Diamond):
        return QPolygonF(
            {at + QPointF(0, -h), at + QPointF(h, 0), at + QPointF(0, h), at + QPointF(-h, 0)});
    case static_cast<int>(MarkerShape::Square):
        return QPolygonF(QRectF(at.x() - h, at.y() - h, size, size));
    default:
        // Circle and Cross are drawn directly by DrawMarkerShape; other unknown shapes give an
        // empty polygon.
        return {};
    }
}

struct PlacedMarker {
    StripMarker marker;
    QPointF at;
};

void DrawMarkerShape(QPainter& painter, const StripMarker& marker, QPointF at, double size) {
    const QColor colour = QColor::fromRgb(marker.rgb);
    painter.setPen(QPen(colour, 1.5));
    painter.setBrush(colour);
    if (marker.shape == static_cast<int>(MarkerShape::Circle)) {
        painter.drawEllipse(at, size / 2, size / 2);
    } else if (marker.shape == static_cast<int>(MarkerShape::Cross)) {
        const double h = size / 2;
        painter.drawLine(at + QPointF(-h, -h), at + QPointF(h, h));
        painter.drawLine(at + QPointF(-h, h), at + QPointF(h, -h));
    } else {
        painter.drawPolygon(MarkerShapePolygon(marker.shape, at, size));
    }
}

// Each kind of marker is drawn once into a picture that is then copied to every place: a view
// full of markers costs copies of a few pixels, not an antialiased shape each.
void DrawMarkers(QPainter& painter, const std::vector<PlacedMarker>& placed, double size) {
    // The pixmaps follow the device pixel ratio so markers stay sharp on high-density screens.
    const qreal ratio = painter.device() != nullptr ? painter.device()->devicePixelRatioF() : 1.0;
    // Two pixels on each side leave room for the 1.5 px pen and its antialiasing.
    const int side = static_cast<int>(std::ceil(size + 4));
    const QPointF centre(side / 2.0, side / 2.0);
    std::map<std::pair<std::uint32_t, int>, QPixmap> pictures;
    for (const PlacedMarker& m : placed) {
        // One picture per colour and shape. Text is drawn per marker, since it is not part of the
        // picture.
        QPixmap& picture = pictures[{m.marker.rgb, m.marker.shape}];
        if (picture.isNull()) {
            picture = QPixmap(QSize(side, side) * ratio);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter shape(&picture);
            shape.setRenderHint(QPainter::Antialiasing);
            DrawMarkerShape(shape, m.marker, centre, size);
        }
        painter.drawPixmap(m.at - centre, picture);
        if (!m.marker.text.empty()) {
            painter.setPen(QColor::fromRgb(m.marker.rgb));
            painter.drawText(m.at + QPointF(size, size / 2),
                             QString::fromLatin1(m.marker.text.c_str()));
        }
    }
}

// A window bound as a sample number within lo..hi.
int SampleNumber(double bound, int lo, int hi) {
    // A NaN bound gives lo. Clamping before the cast keeps huge bounds out of the cast's undefined
    // range.
    if (std::isnan(bound)) {
        return lo;
    }
    return static_cast<int>(std::clamp(bound, static_cast<double>(lo), static_cast<double>(hi)));
}

double SampleAxisPixels(const StripChartLayout& map) {
    return map.vertical ? map.plot.height() : map.plot.width();
}

// Runs of samples from..to that fall on one pixel column each, at display positions
// sample - offset: fn(first, last, position of the first).
template <typename Fn>
void ForEachColumn(const StripChartLayout& map, int from, int to, int offset, Fn fn) {
    // Example: window 0..10000 across 500 px gives 20 samples per pixel. Column k then covers
    // positions (k-0.5)*20 to (k+0.5)*20.
    const double perPixel = (map.last - map.first) / std::max(1.0, SampleAxisPixels(map));
    // The first sample at or after the left edge of column k (columns centred on the pixels).
    const auto columnStart = [&](long k) {
        return static_cast<int>(
            std::clamp(std::ceil((static_cast<double>(k) - 0.5) * perPixel + map.first + offset),
                       static_cast<double>(from), static_cast<double>(to) + 1));
    };
    const long firstColumn = std::lround((from - offset - map.first) / perPixel);
    const long lastColumn = std::lround((to - offset - map.first) / perPixel);
    for (long k = firstColumn; k <= lastColumn; ++k) {
        // The first and last columns take from and to exactly, so every sample falls in exactly
        // one column even after rounding.
        const int a = k == firstColumn ? from : columnStart(k);
        const int b = k == lastColumn ? to : columnStart(k + 1) - 1;
        if (a <= b) {
            fn(a, b, static_cast<double>(a - offset));
        }
    }
}

// Samples from..to of one channel at display positions sample - offset, as a polyline broken
// where the channel has no finite value.
void DrawSamples(QPainter& painter, const StripChartLayout& map, const StripChartData& data,
                 int channel, int from, int to, int offset) {
    // Few samples across the plot (a REFs curve of 16 points): mark each one with a dot.
    const bool dots = SampleAxisPixels(map) / (map.last - map.first) >= 12;
    const double dotRadius = painter.pen().widthF() + 1.2;
    QPolygonF run;
    // This draws the current unbroken run, a single point when it has one sample, then starts a
    // new run.
    const auto flush = [&] {
        if (run.size() > 1) {
            painter.drawPolyline(run);
        } else if (run.size() == 1) {
            painter.drawPoint(run.front());
        }
        if (dots) {
            painter.save();
            painter.setBrush(painter.pen().color());
            painter.setPen(Qt::NoPen);
            for (const QPointF& point : run) {
                painter.drawEllipse(point, dotRadius, dotRadius);
            }
            painter.restore();
        }
        run.clear();
    };
    // Reads the source block once, so that valueAt below finds the samples in the cache instead of
    // reading one at a time.
    data.holdSamples(from, to);
    for (int s = from; s <= to; ++s) {
        const std::optional<double> v = data.valueAt(channel, s);
        if (v && std::isfinite(*v)) {
            // Far-off values are clamped to a million past the scale, so their lines stay bounded
            // and the clip cuts them.
            run << map.pointAt(s - offset, std::clamp(*v, map.bottom - 1e6, map.top + 1e6));
        } else {
            flush();
        }
    }
    flush();
}

// Many more samples than pixels (a whole long log across the plot): each pixel column shows
// the range of its samples as one stroke, joined to its neighbours. Separate short strokes
// cost far less to draw than one long zig-zag polyline, and a column of a long log's source
// is one fold the source keeps, not its samples.
void DrawFolded(QPainter& painter, const StripChartLayout& map, const StripChartData& data,
                int channel, int from, int to, int offset) {
    std::vector<QLineF> lines;
    lines.reserve(static_cast<std::size_t>(2 * SampleAxisPixels(map)) + 2);
    bool joined = false; // the previous column continues into this one
    double previousPosition = 0;
    double previousLast = 0;
    // An empty column breaks the trace. Otherwise a line joins the previous column's last value to
    // this column's first, then a stroke spans the column's low to high.
    ForEachColumn(map, from, to, offset, [&](int first, int last, double position) {
        const StripFold fold = data.fold(channel, first, last);
        if (fold.empty) {
            joined = false;
            return;
        }
        if (joined) {
            lines.emplace_back(map.pointAt(previousPosition, previousLast),
                               map.pointAt(position, fold.first));
        }
        lines.emplace_back(map.pointAt(position, fold.low), map.pointAt(position, fold.high));
        previousPosition = position;
        previousLast = fold.last;
        joined = true;
    });
    // Square ends: round ones cost a curve at both ends of every stroke, thousands per paint.
    QPen pen = painter.pen();
    pen.setCapStyle(Qt::SquareCap);
    painter.save();
    painter.setPen(pen);
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.restore();
}

bool Folded(const StripChartLayout& map, int from, int to) {
    // This switches to folding once there are more than two samples per pixel.
    return to - from + 1 > 2 * SampleAxisPixels(map);
}

void DrawRun(QPainter& painter, const StripChartLayout& map, const StripChartData& data,
             int channel, int from, int to, int offset) {
    if (to < from) {
        return;
    }
    if (Folded(map, from, to)) {
        DrawFolded(painter, map, data, channel, from, to, offset);
    } else {
        DrawSamples(painter, map, data, channel, from, to, offset);
    }
}

// The samples from..to in passes of the wrap display's sweep: fn(first, last, offset).
template <typename Fn> void ForEachPass(const StripChartLayout& map, int from, int to, Fn fn) {
    for (int start = from; start <= to;) {
        // Example: span 50 with samples 40..120 gives passes (40, 50, 0), (51, 100, 50) and (101,
        // 120, 100). Samples 1..50 fall in pass 0.
        const int pass = (start - 1) / map.span;
        const int end = std::min(to, (pass + 1) * map.span);
        fn(start, end, pass * map.span);
        start = end + 1;
    }
}

void DrawChannel(QPainter& painter, const StripChartLayout& map, const StripChartData& data,
                 int channel) {
    const int lastHeld = data.channelPointCount(channel);
    // A source's samples are all to be had; of those added, the ones still held.
    const int firstHeld = data.sourcedCount() > 0 ? 1 : data.firstSample(channel);
    // A channel with no samples draws nothing.
    if (lastHeld < firstHeld) {
        return;
    }
    if (!map.wrap) {
        // The window is clamped to the channel's samples. A window entirely past them gives from >
        // to, and DrawRun then returns.
        const int from = SampleNumber(std::floor(map.first), firstHeld, lastHeld + 1);
        const int to = SampleNumber(std::ceil(map.last), firstHeld - 1, lastHeld);
        DrawRun(painter, map, data, channel, from, to, 0);
        return;
    }
    // Wrap display: the last `span` samples, folded into passes of the sweep.
    ForEachPass(map, std::max(firstHeld, map.latest - map.span + 1), lastHeld,
                [&](int first, int last, int offset) {
                    DrawRun(painter, map, data, channel, first, last, offset);
                });
}

// The markers of samples from..to at positions sample - offset: each of them, or in a view far
// wider than the plot one of each kind per pixel column.
void PlaceMarkerRun(const StripChartLayout& map, const StripChartData& data, int from, int to,
                    int offset, std::vector<PlacedMarker>& placed) {
    if (to < from) {
        return;
    }
    // A folded run places one marker of each kind per pixel column, at the column's position.
    // Otherwise every marker in range is placed if its position falls in the window.
    if (Folded(map, from, to)) {
        ForEachColumn(map, from, to, offset, [&](int first, int last, double position) {
            for (StripMarker& marker : data.markerKindsBetween(first, last)) {
                const QPointF at = map.pointAt(position, marker.value);
                placed.push_back({std::move(marker), at});
            }
        });
        return;
    }
    for (StripMarker& marker : data.markersBetween(from, to)) {
        const double position = marker.sample - offset;
        if (position >= map.first && position <= map.last) {
            const QPointF at = map.pointAt(position, marker.value);
            placed.push_back({std::move(marker), at});
        }
    }
}

// Only the markers of the samples in view; in wrap display only those of the samples still
// shown, not of earlier passes.
void DrawMarkersInView(QPainter& painter, const StripChartLayout& map, const StripChartData& data) {
    std::vector<PlacedMarker> placed;
    if (!map.wrap) {
        // The bounds are clamped to -1..latest+1, so markers at sample 0 (added to an empty chart)
        // can show.
        PlaceMarkerRun(map, data, SampleNumber(std::floor(map.first), -1, map.latest + 1),
                       SampleNumber(std::ceil(map.last), -1, map.latest + 1), 0, placed);
    } else {
        // Starting at 0 rather than 1 keeps markers at sample 0 in the first pass.
        ForEachPass(map, std::max(0, map.latest - map.span + 1), map.latest,
                    [&](int first, int last, int offset) {
                        PlaceMarkerRun(map, data, first, last, offset, placed);
                    });
    }
    DrawMarkers(painter, placed, 7);
}

void DrawTextBand(QPainter& painter, const StripChart& chart, const FullLayout& full, QSize size) {
    if (full.titleBand.isEmpty()) {
        return;
    }
    painter.setPen(chart.textColour());
    painter.setFont(ChartFont(size));
    // The corner holds the axis name that Layout does not place under the bottom labels.
    const QString cornerName = full.map.vertical ? chart.xAxisTitle() : chart.yAxisTitle();
    painter.drawText(full.titleBand, Qt::AlignLeft | Qt::AlignVCenter, cornerName);
    painter.setFont(ChartFont(size, true, 1));
    painter.drawText(full.titleBand, Qt::AlignHCenter | Qt::AlignVCenter, chart.title());
}

void DrawAxes(QPainter& painter, const StripChart& chart, const FullLayout& full, QSize size) {
    const StripChartLayout& map = full.map;
    const QRectF& plot = map.plot;
    const QFontMetricsF metrics(ChartFont(size));
    painter.setFont(ChartFont(size));

    // Grid lines, then the tick labels beside the plot.
    painter.setPen(QPen(chart.gridColour(), 1));
    // Grid lines are drawn first, under the labels and, since painting later clips the traces over
    // them, under the traces too.
    for (const Tick& tick : full.valueTicks) {
        const QPointF a = map.pointAt(map.first, tick.at);
        const QPointF b = map.pointAt(map.last, tick.at);
        painter.drawLine(a, b);
    }
    for (const Tick& tick : full.sampleTicks) {
        painter.drawLine(map.pointAt(tick.at, map.bottom), map.pointAt(tick.at, map.top));
    }

    painter.setPen(chart.textColour());
    const double line = metrics.height();
    const auto leftLabel = [&](double y, const QString& text) {
        // Left labels are right-aligned in the strip from the picture's edge to 4 px left of the
        // plot.
        painter.drawText(QRectF(0, y - line / 2, plot.left() - 4, line),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    };
    const auto bottomLabel = [&](double x, const QString& text) {
        const double w = metrics.horizontalAdvance(text) + 2;
        painter.drawText(QRectF(x - w / 2, plot.bottom() + 2, w, line), Qt::AlignCenter, text);
    };
    for (const Tick& tick : full.valueTicks) {
        const QPointF at = map.pointAt(map.first, tick.at);
        // Value ticks label the bottom edge when vertical and the left edge when horizontal;
        // sample ticks take the other edge.
        map.vertical ? bottomLabel(at.x(), tick.label) : leftLabel(at.y(), tick.label);
    }
    for (const Tick& tick : full.sampleTicks) {
        const QPointF at = map.pointAt(tick.at, map.bottom);
        map.vertical ? leftLabel(at.y(), tick.label) : bottomLabel(at.x(), tick.label);
    }
    if (!map.vertical && !chart.xAxisTitle().isEmpty()) {
        painter.drawText(QRectF(plot.left(), plot.bottom() + 2 + line, plot.width(), line),
                         Qt::AlignCenter, chart.xAxisTitle());
    }
    if (map.vertical && !chart.yAxisTitle().isEmpty()) {
        painter.drawText(QRectF(plot.left(), plot.bottom() + 2 + line, plot.width(), line),
                         Qt::AlignCenter, chart.yAxisTitle());
    }
}

void DrawLevels(QPainter& painter, const StripChart& chart, const StripChartLayout& map) {
    // Equal levels turn the level lines off. Otherwise each level is drawn only when it lies
    // within the scale.
    if (chart.upperLevel() == chart.lowerLevel()) {
        return;
    }
    painter.setPen(QPen(QColor(200, 110, 0), 1.2, Qt::DashLine));
    for (double level : {chart.upperLevel(), chart.lowerLevel()}) {
        if (level >= map.bottom && level <= map.top) {
            painter.drawLine(map.pointAt(map.first, level), map.pointAt(map.last, level));
        }
    }
}

void DrawCursor(QPainter& painter, const StripChartData& data, const StripChartLayout& map) {
    // In wrap display the cursor's sample is folded into the sweep, so it can stand in the current
    // pass.
    const double position = map.positionOf(data.cursor());
    if (!(position >= map.first && position <= map.last)) {
        return;
    }
    const QPointF a = map.pointAt(position, map.bottom);
    const QPointF b = map.pointAt(position, map.top);
    painter.setPen(QPen(QColor(170, 0, 0), 1));
    painter.drawLine(a, b);
    const double h = 4;
    // A small filled flag marks the cursor's end at the top of the value scale.
    const QPolygonF flag = map.vertical ? QPolygonF({b, b + QPointF(h, -h), b + QPointF(h, h)})
                                        : QPolygonF({b, b + QPointF(-h, -h), b + QPointF(h, -h)});
    painter.setBrush(QColor(170, 0, 0));
    painter.drawPolygon(flag);
}

void DrawWrapSweep(QPainter& painter, const StripChartLayout& map) {
    // In wrap display a dotted line shows where the newest sample was written.
    if (!map.wrap || map.latest == 0) {
        return;
    }
    const double position = map.positionOf(map.latest);
    painter.setPen(QPen(QColor(0, 0, 0, 110), 1, Qt::DotLine));
    painter.drawLine(map.pointAt(position, map.bottom), map.pointAt(position, map.top));
}

void DrawCaptions(QPainter& painter, const StripChart& chart, const FullLayout& full, QSize size) {
    // The captions stand on the plot colour, where the trace colours were chosen to show.
    painter.setPen(QPen(chart.plotColour().darker(150), 1));
    painter.setBrush(chart.plotColour());
    painter.drawRect(full.captionBand);
    const QFont font = ChartFont(size);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    // Lines are laid out in the order and at the offsets FlowCaptions gave them, one line height
    // apart.
    double y = full.captionBand.top() + 2;
    for (const CaptionLine& line : full.captionLines) {
        for (const auto& [x, item] : line.items) {
            painter.setPen(item.colour);
            painter.drawText(QPointF(full.captionBand.left() + 4 + x, y + metrics.ascent()),
                             item.text);
        }
        y += metrics.height();
    }
}

} // namespace

double StripChartLayout::positionOf(double sample) const {
    // Example: span 50 and sample 120 give fmod(119, 50) + 1 = 20. Samples at or below 0 are left
    // as they are.
    if (!wrap || sample <= 0) {
        return sample;
    }
    return std::fmod(sample - 1, span) + 1;
}

QPointF StripChartLayout::pointAt(double position, double value) const {
    // Horizontal: samples run left to right and values bottom to top. Vertical: samples run top to
    // bottom and values left to right.
    const double along = (position - first) / (last - first);
    const double up = (value - bottom) / (top - bottom);
    if (vertical) {
        return {plot.left() + up * plot.width(), plot.top() + along * plot.height()};
    }
    return {plot.left() + along * plot.width(), plot.bottom() - up * plot.height()};
}

double StripChartLayout::sampleAt(QPointF point) const {
    const double along = vertical ? (point.y() - plot.top()) / plot.height()
                                  : (point.x() - plot.left()) / plot.width();
    // A point outside the plot is clamped to its edge first.
    const double position = first + std::clamp(along, 0.0, 1.0) * (last - first);
    if (!wrap || latest == 0) {
        return position;
    }
    const double sweep = positionOf(latest);
    // In wrap display, positions at or before the sweep belong to the current pass and later ones
    // to the previous pass. With span 50 and latest 120 the sweep is at 20, so position 15 gives
    // 115 and position 30 gives 80.
    return latest - (position <= sweep ? sweep - position : sweep + span - position);
}

double StripChartLayout::valueAt(QPointF point) const {
    const double up = vertical ? (point.x() - plot.left()) / plot.width()
                               : (plot.bottom() - point.y()) / plot.height();
    // This inverts pointAt's value axis; it is not clamped to the plot.
    return bottom + up * (top - bottom);
}

StripChartLayout LayoutStripChart(const StripChart& chart, QSize size) {
    // This uses the same layout the painter draws, so positions picked with the mouse match what
    // is shown.
    return Layout(chart, size).map;
}

void PaintStripChart(QPainter& painter, const StripChart& chart, QSize size) {
    const FullLayout full = Layout(chart, size);
    const StripChartLayout& map = full.map;
    const StripChartData& data = chart.data();

    // The picture is painted in layers: background, plot area, title band and axes, then the
    // clipped traces, markers and cursor, and last the frame and captions.
    painter.fillRect(QRect(QPoint(0, 0), size), chart.backgroundColour());
    painter.fillRect(map.plot, chart.plotColour());
    painter.setRenderHint(QPainter::TextAntialiasing);
    DrawTextBand(painter, chart, full, size);
    DrawAxes(painter, chart, full, size);

    painter.save();
    // The clip is one pixel larger than the plot so strokes along its edges are not cut in half.
    painter.setClipRect(map.plot.adjusted(-1, -1, 1, 1));
    painter.setRenderHint(QPainter::Antialiasing);
    DrawLevels(painter, chart, map);
    painter.setBrush(Qt::NoBrush);
    for (int c = 0; c < chart.channelCount(); ++c) {
        if (chart.channelVisible(c)) {
            // Each visible channel gets its own colour and width. DrawFolded swaps the round caps
            // for square ones.
            painter.setPen(QPen(chart.channelColour(c), chart.channelLineWidth(c), Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
            DrawChannel(painter, map, data, c);
        }
    }
    painter.setFont(ChartFont(size));
    DrawMarkersInView(painter, map, data);
    DrawWrapSweep(painter, map);
    DrawCursor(painter, data, map);
    painter.restore();

    painter.setPen(QPen(chart.textColour(), 1));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn after the clip is restored, over the ends of the traces.
    painter.drawRect(map.plot);
    DrawCaptions(painter, chart, full, size);
}

} // namespace kv
