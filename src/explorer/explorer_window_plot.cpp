// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the log explorer's plot with QCustomPlot: the scatter in colour bands of a field (or
// one graph per source), the map's grid lines, the histogram with its statistics, the hover
// and the pictures.

#include "explorer/explorer_window.h"
#include "ui/adapters/widget_look.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <qcustomplot.h>

namespace kv {

namespace {

// The colour scale of a field: so many bands, each one graph.
constexpr int kColourBands = 24;
// How near (pixels) the pointer must be to a point to name it.
constexpr double kHoverPixels = 6;

// jet gradient cut into kColourBands discrete levels, so the colour scale shows the same 24 steps
// that DrawScatter uses as graphs.
QCPColorGradient ColourScale() {
    QCPColorGradient gradient(QCPColorGradient::gpJet);
    gradient.setLevelCount(kColourBands);
    return gradient;
}

// A point of the scatter: a small disc drawn once, then copied for every point (a disc drawn
// as a path for each of a million points takes seconds).
QPixmap Dot(const QColor& colour) {
    // A cross of a 2×4 and a 4×2 rectangle fills a 4×4 pixmap except its four corners, giving a
    // tiny round-looking dot on a transparent background.
    QPixmap dot(4, 4);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRect(1, 0, 2, 4);
    painter.drawRect(0, 1, 4, 2);
    return dot;
}

// NaN shows as "-". Other values get at most six significant digits, e.g. 1234.5678 becomes
// "1234.57". Commas are replaced because snprintf uses the C locale's decimal separator.
std::string Value(float v) {
    if (std::isnan(v)) {
        return "-";
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(v));
    std::string text = buffer;
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// QString::number uses a dot and a fixed count of decimals whatever the locale, e.g.
// Number(14.678, 2) gives "14.68".
std::string Number(double v, int decimals) {
    std::string text = QString::number(v, 'f', decimals).toStdString();
    return text;
}

} // namespace

// Caches every shown sample that has a non-NaN X as a PlotPoint, sorted by X. It returns at once
// while orderValid_ is set, so the cache stays until something clears that flag. The Y field is
// left 0 here and filled in DrawScatter.
void LogExplorerWindow::SortByX() {
    if (orderValid_) {
        return;
    }
    orderByX_.clear();
    // A first pass counts the samples of shown sources so the vector is allocated once.
    std::size_t total = 0;
    for (const Shown& s : sources_) {
        total += s.shown ? s.data.samples.size() : 0;
    }
    orderByX_.reserve(total);
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (!sources_[i].shown) {
            continue;
        }
        const std::vector<float>& x = sources_[i].data.samples.Column(x_);
        for (std::size_t j = 0; j < x.size(); ++j) {
            if (!std::isnan(x[j])) {
                orderByX_.push_back(
                    {x[j], 0, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)});
            }
        }
    }
    // Stable: points of equal X keep the order of their sources and records.
    std::stable_sort(orderByX_.begin(), orderByX_.end(),
                     [](const PlotPoint& a, const PlotPoint& b) { return a.x < b.x; });
    orderValid_ = true;
}

// Clears the graphs, bars and items such as grid lines and histogram marks. It also removes the
// colour scale from the layout; simplify() then drops the emptied column, so the plot takes the
// full width again. points_ is emptied so hovering never finds a point from the previous drawing.
// The queued replot merges several redraws into one repaint.
void LogExplorerWindow::Redraw() {
    if (Plot == nullptr) {
        return;
    }
    Plot->clearGraphs();
    Plot->clearPlottables();
    Plot->clearItems();
    if (colourScale_ != nullptr) {
        Plot->plotLayout()->remove(colourScale_);
        colourScale_ = nullptr;
        Plot->plotLayout()->simplify();
    }
    points_.clear();
    if (view_ == ExplorerView::Scatter) {
        DrawScatter();
    } else {
        DrawHistogram();
    }
    Plot->replot(QCustomPlot::rpQueuedReplot);
}

void LogExplorerWindow::DrawScatter() {
    SortByX();
    Plot->xAxis->setLabel(Latin1(SampleFieldTitle(x_)));
    Plot->yAxis->setLabel(Latin1(SampleFieldTitle(y_)));
    Plot->yAxis2->setVisible(false);
    // By source, one graph per colour: sources that share a colour share a graph.
    std::vector<QRgb> colours;
    std::vector<std::uint32_t> groupOfSource(sources_.size(), 0);
    if (!colour_) {
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            const QRgb rgb = sources_[i].colour.rgb();
            const auto at = std::find(colours.begin(), colours.end(), rgb);
            groupOfSource[i] = static_cast<std::uint32_t>(at - colours.begin());
            if (at == colours.end()) {
                colours.push_back(rgb);
            }
        }
    }
    const std::size_t groups = colour_ ? kColourBands : colours.size();
    std::vector<QVector<QCPGraphData>> data(groups);
    float low = 0;
    float high = 0;
    // The colour range spans the kept, non-NaN colour values of every source in sources_; any
    // marks the first value so it seeds both low and high.
    if (colour_) {
        bool any = false;
        for (const Shown& s : sources_) {
            const std::vector<float>& c = s.data.samples.Column(*colour_);
            for (std::size_t j = 0; j < c.size(); ++j) {
                if (s.kept.size() > j && s.kept[j] != 0 && !std::isnan(c[j])) {
                    low = any ? std::min(low, c[j]) : c[j];
                    high = any ? std::max(high, c[j]) : c[j];
                    any = true;
                }
            }
        }
    }
    // span is 1 when all values are equal or none exist, so the band division never divides by
    // zero.
    const float span = high > low ? high - low : 1.0f;
    // First the points and their groups, then each group's graph data filled at its size.
    points_.reserve(shownSamples_);
    groupOf_.clear();
    groupOf_.reserve(shownSamples_);
    std::vector<int> sizes(groups, 0);
    for (const PlotPoint& point : orderByX_) {
        const std::uint32_t source = point.source;
        const std::uint32_t sample = point.sample;
        const Shown& s = sources_[source];
        if (s.kept[sample] == 0) {
            continue;
        }
        const SampleColumns& c = s.data.samples;
        const float y = c.Value(y_, sample);
        if (std::isnan(y)) {
            continue;
        }
        std::size_t group = groupOfSource[source];
        if (colour_) {
            const float v = c.Value(*colour_, sample);
            if (std::isnan(v)) {
                continue;
            }
            // Band = (v - low) / span × 24, clamped. For example, with low 10 and high 20, v = 15
            // gives band 12, and v = 20 gives 24, which is clamped to 23.
            group = std::min<std::size_t>(
                kColourBands - 1, static_cast<std::size_t>((v - low) / span * kColourBands));
        }
        ++sizes[group];
        groupOf_.push_back(static_cast<std::uint32_t>(group));
        points_.push_back({point.x, y, source, sample});
    }
    // This is a counting pass: sizes held each group's count, and it is reset to 0 here so it
    // serves as each group's write position below. Filling in points_ order keeps each group
    // sorted by X.
    for (std::size_t g = 0; g < groups; ++g) {
        data[g].resize(sizes[g]);
        sizes[g] = 0;
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const std::uint32_t g = groupOf_[i];
        QCPGraphData& d = data[g][sizes[g]++];
        d.key = points_[i].x;
        d.value = points_[i].y;
    }
    QCPColorGradient gradient = ColourScale();
    for (std::size_t g = 0; g < groups; ++g) {
        if (data[g].isEmpty()) {
            continue;
        }
        QCPGraph* graph = Plot->addGraph();
        graph->setLineStyle(QCPGraph::lsNone);
        QColor colour;
        if (colour_) {
            colour =
                QColor::fromRgb(gradient.color((g + 0.5) / kColourBands, QCPRange(0, 1), false));
        } else {
            colour = QColor::fromRgb(colours[g]);
        }
        graph->setPen(QPen(colour));
        graph->setScatterStyle(QCPScatterStyle(Dot(colour)));
        // The true flag tells the graph the keys are already sorted, which the X-ordered fill
        // above guarantees, so no sort is done.
        graph->data()->set(data[g], true);
    }
    if (colour_) {
        // The scale goes in layout column 1 beside the axis rect. Its range low to low + span
        // matches the band computation, so each colour label lines up with its band.
        colourScale_ = new QCPColorScale(Plot);
        colourScale_->setType(QCPAxis::atRight);
        colourScale_->setGradient(gradient);
        colourScale_->setDataRange(QCPRange(low, low + span));
        colourScale_->axis()->setLabel(Latin1(SampleFieldTitle(*colour_)));
        Plot->plotLayout()->addElement(0, 1, colourScale_);
        colourScale_->setMinimumMargins(QMargins(6, 0, 6, 0));
    }
    // By source, the sources list shows each one's colour.
    Plot->legend->setVisible(false);
    // The grid lines are added last, as items over the points.
    DrawMapGrid();
}

void LogExplorerWindow::DrawMapGrid() {
    if (!MapGridBox->isChecked()) {
        return;
    }
    QPen pen(QColor(90, 90, 90, 160), 1, Qt::DashLine);
    // A straight-line item is infinite through its two points, so (at, 0)–(at, 1) draws a
    // full-height line at X = at, and the horizontal case draws a full-width one.
    const auto line = [this, &pen](bool vertical, double at) {
        auto* item = new QCPItemStraightLine(Plot);
        item->setPen(pen);
        if (vertical) {
            item->point1->setCoords(at, 0);
            item->point2->setCoords(at, 1);
        } else {
            item->point1->setCoords(0, at);
            item->point2->setCoords(1, at);
        }
    };
    // RPM takes the RPM sites. Load takes the load sites whose kind is not Throttle, and TPS takes
    // only the Throttle ones. Any other field gets no lines.
    const auto sites = [this](SampleField field) {
        std::vector<double> at;
        if (field == SampleField::Rpm) {
            at.assign(axes_.rpmSites.begin(), axes_.rpmSites.end());
        } else if (field == SampleField::Load || field == SampleField::Tps) {
            for (const LoadSite& site : axes_.loadSites) {
                if ((site.kind == LoadKind::Throttle) == (field == SampleField::Tps)) {
                    at.push_back(site.value);
                }
            }
        }
        return at;
    };
    for (double at : sites(x_)) {
        line(true, at);
    }
    for (double at : sites(y_)) {
        line(false, at);
    }
}

void LogExplorerWindow::DrawHistogram() {
    // Collects the histogram field's value of every kept sample in all sources and hands them to
    // MakeHistogram with the chosen bin count.
    std::vector<float> values;
    values.reserve(shownSamples_);
    for (const Shown& s : sources_) {
        const std::vector<float>& c = s.data.samples.Column(histogramField_);
        for (std::size_t j = 0; j < c.size(); ++j) {
            if (s.kept[j] != 0) {
                values.push_back(c[j]);
            }
        }
    }
    histogram_ = MakeHistogram(std::move(values), bins_);
    const Histogram& h = histogram_;
    auto* bars = new QCPBars(Plot->xAxis, Plot->yAxis);
    // A zero bin width falls back to 1. Bars are drawn at 95% of the width to leave gaps between
    // them.
    const double width = h.width > 0 ? h.width : 1;
    bars->setWidth(width * 0.95);
    bars->setPen(QPen(QColor(40, 70, 140)));
    bars->setBrush(QColor(90, 130, 210));
    QVector<double> keys;
    QVector<double> counts;
    std::uint64_t most = 0;
    for (std::size_t b = 0; b < h.counts.size(); ++b) {
        // Bars sit at bin centres, e.g. low 10 with width 2 gives 11, 13, 15 and so on.
        keys.append(h.low + width * (static_cast<double>(b) + 0.5));
        counts.append(static_cast<double>(h.counts[b]));
        most = std::max(most, h.counts[b]);
    }
    bars->setData(keys, counts, true);
    Plot->xAxis->setLabel(Latin1(SampleFieldTitle(histogramField_)));
    Plot->yAxis->setLabel(QStringLiteral("Count"));
    Plot->yAxis2->setVisible(true);
    Plot->yAxis2->setLabel(QStringLiteral("Percent"));
    Plot->legend->setVisible(false);
    // The percent axis follows the count axis.
    disconnect(Plot->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), nullptr, nullptr);
    // An empty histogram uses 1 to avoid dividing by zero. For example, with 200 samples a count
    // range of 0–55 shows as 0–27.5 percent.
    const double total = h.total > 0 ? static_cast<double>(h.total) : 1.0;
    connect(Plot->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), Plot,
            [this, total](const QCPRange& range) {
                // The connection stays after switching to the scatter, so this check makes it
                // inert there.
                if (view_ == ExplorerView::Histogram) {
                    Plot->yAxis2->setRange(range.lower * 100 / total, range.upper * 100 / total);
                }
            });
    // The range leaves 10% headroom above the tallest bar, plus 1 so the range is never 0–0 when
    // all counts are zero.
    Plot->yAxis->setRange(0, static_cast<double>(most) * 1.1 + 1);
    const auto mark = [this](double at, const QColor& colour, const char* name) {
        auto* line = new QCPItemStraightLine(Plot);
        line->setPen(QPen(colour, 2, Qt::DashLine));
        line->point1->setCoords(at, 0);
        line->point2->setCoords(at, 1);
        auto* text = new QCPItemText(Plot);
        text->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->position->setTypeX(QCPItemPosition::ptPlotCoords);
        text->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        // Labels are measured from the top of the axis rect and staggered: 5th and 95th at 0.02,
        // the median at 0.07 and the mean at 0.12, so neighbouring marks do not print over each
        // other.
        text->position->setCoords(at, 0.02 + 0.05 * (std::string_view(name) == "median") +
                                          0.1 * (std::string_view(name) == "mean"));
        text->setText(QString::fromLatin1(name));
        text->setColor(colour);
    };
    // The percentile and mean marks appear only when there are samples; the statistics line is
    // written either way.
    if (h.total > 0) {
        mark(h.p5, QColor(120, 120, 120), "5th");
        mark(h.median, QColor(200, 30, 30), "median");
        mark(h.mean, QColor(20, 140, 40), "mean");
        mark(h.p95, QColor(120, 120, 120), "95th");
    }
    const std::string unit = SampleFieldUnit(histogramField_);
    StatsLabel->setText(Latin1(SampleFieldName(histogramField_) + ": " + std::to_string(h.total) +
                               " samples, mean " + Number(h.mean, 2) + ", median " +
                               Number(h.median, 2) + ", 5th " + Number(h.p5, 2) + ", 95th " +
                               Number(h.p95, 2) + (unit.empty() ? "" : " " + unit)));
}

// Sums the points held by all graphs, i.e. those actually drawn. Histogram bars are not graphs, so
// the histogram view gives 0.
std::size_t LogExplorerWindow::ScatterPoints() const {
    std::size_t n = 0;
    for (int g = 0; g < Plot->graphCount(); ++g) {
        n += static_cast<std::size_t>(Plot->graph(g)->dataCount());
    }
    return n;
}

void LogExplorerWindow::ResetZoom() {
    // rescaleAxes(true) fits only visible plottables. The histogram then restarts the count axis
    // at 0 with 10% headroom, while the scatter widens both ranges by 5% around their centres.
    Plot->rescaleAxes(true);
    if (view_ == ExplorerView::Histogram) {
        const double top = Plot->yAxis->range().upper;
        Plot->yAxis->setRange(0, top * 1.1 + 1);
    } else {
        Plot->xAxis->scaleRange(1.05);
        Plot->yAxis->scaleRange(1.05);
    }
    Plot->replot(QCustomPlot::rpQueuedReplot);
}

std::string LogExplorerWindow::PointTextAt(QPointF pixel) const {
    if (view_ != ExplorerView::Scatter || points_.empty()) {
        return {};
    }
    const QCPAxis* xa = Plot->xAxis;
    const QCPAxis* ya = Plot->yAxis;
    // Converts a band of 6 pixels either side of the pointer into X coordinates; min and max cover
    // a reversed axis.
    const double x0 = xa->pixelToCoord(pixel.x() - kHoverPixels);
    const double x1 = xa->pixelToCoord(pixel.x() + kHoverPixels);
    // The points lie in the order of X: only those near the pointer's X are looked at.
    const auto from = std::lower_bound(points_.begin(), points_.end(), std::min(x0, x1),
                                       [](const PlotPoint& p, double x) { return p.x < x; });
    // Starting at 6² limits matches to a 6-pixel radius. Because <= is used, among equally near
    // points the later one wins.
    double best = kHoverPixels * kHoverPixels;
    const PlotPoint* nearest = nullptr;
    for (auto it = from; it != points_.end() && it->x <= std::max(x0, x1); ++it) {
        const double dx = xa->coordToPixel(it->x) - pixel.x();
        const double dy = ya->coordToPixel(it->y) - pixel.y();
        const double d = dx * dx + dy * dy;
        if (d <= best) {
            best = d;
            nearest = &*it;
        }
    }
    if (nearest == nullptr) {
        return {};
    }
    const ExplorerSource& s = sources_[nearest->source].data;
    // The text is the source name and record number, then each other field that is not NaN, then
    // the fault text when there is any.
    std::string text =
        s.name + ", record " + Value(s.samples.Value(SampleField::Record, nearest->sample)) + ":";
    for (SampleField field : kSampleFields) {
        if (field == SampleField::Record) {
            continue;
        }
        const float v = s.samples.Value(field, nearest->sample);
        if (!std::isnan(v)) {
            text += ' ';
            text += SampleFieldName(field);
            text += ' ';
            text += Value(v);
        }
    }
    const std::string& fault = s.samples.FaultText(nearest->sample);
    if (!fault.empty()) {
        text += " Faults " + fault;
    }
    return text;
}

void LogExplorerWindow::MouseMoved(QPointF pixel) {
    // An empty result clears both the label and the tooltip.
    hover_ = PointTextAt(pixel);
    HoverLabel->setText(Latin1(hover_));
    Plot->setToolTip(Latin1(hover_));
}

std::string LogExplorerWindow::HoverText() const {
    return hover_;
}

bool LogExplorerWindow::SavePlot(const std::string& path) {
    // The extension is lower-cased so ".SVG" and ".svg" match. Anything other than .svg or .pdf is
    // written as PNG.
    std::string suffix = std::filesystem::path(path).extension().string();
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The caption line above the plot while it is written.
    Plot->plotLayout()->insertRow(0);
    auto* title = new QCPTextElement(Plot, Latin1(Caption()), QFont(font().family(), 9));
    Plot->plotLayout()->addElement(0, 0, title);
    if (colourScale_ != nullptr) {
        // This gives column 1, which holds the colour scale, almost no stretch, so the plot's
        // column takes the width.
        Plot->plotLayout()->setColumnStretchFactor(1, 0.01);
    }
    // Pictures are at least 900×600 pixels, however small the widget is.
    const int width = std::max(Plot->width(), 900);
    const int height = std::max(Plot->height(), 600);
    const QString file = QString::fromStdString(path);
    bool saved = false;
    if (suffix == ".svg") {
        QSvgGenerator svg;
        svg.setFileName(file);
        svg.setSize(QSize(width, height));
        svg.setViewBox(QRect(0, 0, width, height));
        svg.setTitle(Latin1(Caption()));
        QCPPainter painter;
        if (painter.begin(&svg)) {
            Plot->toPainter(&painter, width, height);
            saved = painter.end();
        }
        // The SVG counts as saved only when the painter ended successfully and the file exists.
        saved = saved && std::filesystem::exists(path);
    } else if (suffix == ".pdf") {
        saved = Plot->savePdf(file, width, height, QCP::epNoCosmetic, QStringLiteral("Korvadyne"),
                              Latin1(Caption()));
    } else {
        saved = Plot->savePng(file, width, height);
    }
    // The title is removed and the layout simplified whatever the outcome, so the window's plot
    // returns to its former layout.
    Plot->plotLayout()->remove(title);
    Plot->plotLayout()->simplify();
    Plot->replot(QCustomPlot::rpQueuedReplot);
    return saved;
}

} // namespace kv
