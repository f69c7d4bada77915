// SPDX-License-Identifier: GPL-3.0-or-later
// The plotting library for the log explorer, chosen by measurement: 1,000,000 scatter points
// (2,000 logs of 500 records) drawn offscreen into an image by QCustomPlot and by Qt Charts,
// coloured in 16 bands of a third field as the explorer colours them. Target: at most 0.2 s.

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <qcustomplot.h>
#include <vector>

namespace {

constexpr int kBands = 16;

struct Points {
    std::vector<double> x, y;
    std::vector<int> band;
};

const Points& MillionPoints() {
    static const Points points = [] {
        Points p;
        const int n = 1000000;
        p.x.resize(n);
        p.y.resize(n);
        p.band.resize(n);
        for (int i = 0; i < n; ++i) {
            const double rpm = 800 + (i * 37 % 7000);
            p.x[i] = rpm;
            p.y[i] = 11 + 6 * std::sin(i * 0.001) + (i % 13) * 0.1;
            p.band[i] = (i / 11) % kBands;
        }
        return p;
    }();
    return points;
}

// The points in the order of their X, as the explorer keeps them (sorted once per X field).
const std::vector<std::uint32_t>& OrderByX() {
    static const std::vector<std::uint32_t> order = [] {
        const Points& p = MillionPoints();
        std::vector<std::uint32_t> o(p.x.size());
        for (std::uint32_t i = 0; i < o.size(); ++i) {
            o[i] = i;
        }
        std::stable_sort(o.begin(), o.end(), [&p](auto a, auto b) { return p.x[a] < p.x[b]; });
        return o;
    }();
    return order;
}

void FillCustomPlot(QCustomPlot& plot, const Points& p, bool sorted) {
    plot.clearGraphs();
    std::vector<QVector<QCPGraphData>> bands(kBands);
    for (auto& band : bands) {
        band.reserve(static_cast<qsizetype>(p.x.size() / kBands + 1));
    }
    if (sorted) {
        for (std::uint32_t i : OrderByX()) {
            bands[p.band[i]].append(QCPGraphData(p.x[i], p.y[i]));
        }
    } else {
        for (std::size_t i = 0; i < p.x.size(); ++i) {
            bands[p.band[i]].append(QCPGraphData(p.x[i], p.y[i]));
        }
    }
    for (int b = 0; b < kBands; ++b) {
        QCPGraph* graph = plot.addGraph();
        graph->setLineStyle(QCPGraph::lsNone);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDot));
        graph->setPen(QPen(QColor::fromHsv(240 - b * 15, 255, 220)));
        graph->data()->set(bands[b], sorted);
    }
    plot.xAxis->setRange(0, 8000);
    plot.yAxis->setRange(8, 20);
}

// Filling the graphs (sorting each band by X) and drawing into an image.
void BM_CustomPlotFillAndDraw(benchmark::State& state) {
    const Points& p = MillionPoints();
    QCustomPlot plot;
    plot.resize(900, 600);
    for (auto _ : state) {
        FillCustomPlot(plot, p, state.range(0) != 0);
        QImage image = plot.toPixmap(900, 600).toImage();
        benchmark::DoNotOptimize(image.bits());
    }
}
// 0: the graphs sort each band; 1: the points come in the order of X (sorted beforehand).
BENCHMARK(BM_CustomPlotFillAndDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sorting a million points by X, once per change of the X field.
void BM_SortByX(benchmark::State& state) {
    const Points& p = MillionPoints();
    for (auto _ : state) {
        std::vector<std::uint32_t> o(p.x.size());
        for (std::uint32_t i = 0; i < o.size(); ++i) {
            o[i] = i;
        }
        std::stable_sort(o.begin(), o.end(), [&p](auto a, auto b) { return p.x[a] < p.x[b]; });
        benchmark::DoNotOptimize(o.data());
    }
}
BENCHMARK(BM_SortByX)->Unit(benchmark::kMillisecond)->Iterations(5);

// Drawing alone, as after a change of colour or axis range.
void BM_CustomPlotRedraw(benchmark::State& state) {
    const Points& p = MillionPoints();
    QCustomPlot plot;
    plot.resize(900, 600);
    FillCustomPlot(plot, p, true);
    for (auto _ : state) {
        plot.xAxis->setRange(0, 7000 + state.iterations() % 2 * 1000);
        QImage image = plot.toPixmap(900, 600).toImage();
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_CustomPlotRedraw)->Unit(benchmark::kMillisecond)->Iterations(5);

// Qt Charts: a scatter series per band, the chart rendered into an image.
void BM_QtChartsFillAndDraw(benchmark::State& state) {
    const Points& p = MillionPoints();
    const std::size_t count = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        auto* chart = new QChart;
        std::vector<QList<QPointF>> bands(kBands);
        for (std::size_t i = 0; i < count; ++i) {
            bands[p.band[i]].append(QPointF(p.x[i], p.y[i]));
        }
        auto* xAxis = new QValueAxis;
        auto* yAxis = new QValueAxis;
        xAxis->setRange(0, 8000);
        yAxis->setRange(8, 20);
        chart->addAxis(xAxis, Qt::AlignBottom);
        chart->addAxis(yAxis, Qt::AlignLeft);
        for (int b = 0; b < kBands; ++b) {
            auto* series = new QScatterSeries;
            series->setMarkerSize(2);
            series->setPen(Qt::NoPen);
            series->setColor(QColor::fromHsv(240 - b * 15, 255, 220));
            series->replace(bands[b]);
            chart->addSeries(series);
            series->attachAxis(xAxis);
            series->attachAxis(yAxis);
        }
        QChartView view(chart);
        view.resize(900, 600);
        QImage image(900, 600, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        view.render(&painter);
        benchmark::DoNotOptimize(image.bits());
    }
    state.counters["points"] = static_cast<double>(count);
}
// A hundredth and a tenth of the million: already far beyond the target.
BENCHMARK(BM_QtChartsFillAndDraw)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
