// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/map_graph.h"

#include "tables/map_dump_request.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace kv {

MapGraph::MapGraph(MainWindowAccess& window, MapDumpWait& wait, const MapGraphWidgets& widgets,
                   ConsoleState& state, MapChartFactory makeChart)
    : window_(window), wait_(wait), widgets_(widgets), state_(state),
      makeChart_(std::move(makeChart)) {
    // MSChart1 spans the gauge frame and the right-hand gauges; RPM, load and water stay in
    // front of it and keep moving while the graph is shown.
    for (QWidget* gauge : widgets_.inFront) {
        gauge->raise();
    }
    widgets_.MSChart1->installEventFilter(this);
}

MapGraph::~MapGraph() {
    widgets_.MSChart1->removeEventFilter(this);
}

void MapGraph::RequestGraph() {
    // Shown only when a dump came: not with the port closed, not when the request was refused
    // (the waiting request owns the dump), not after a wait without a dump.
    kv::RequestMapDump(state_, window_, wait_, kMapChartRequest, [this](MapDumpOutcome outcome) {
        if (outcome == MapDumpWaitResult::Ready) {
            ShowGraph();
        }
    });
}

void MapGraph::ShowGraph() {
    if (!chart_) {
        chart_ = makeChart_(widgets_.MSChart1);
        chart_->widget()->setObjectName(QStringLiteral("MapGraphChart"));
        chart_->setType(kType);
        chart_->setZoom(kZoom);
        chart_->onPressed = [this] { MSChart1_Click(); };
        FitChart();
        chart_->widget()->show();
    }
    window_.Centre().Show(CentreView::MapGraph);
    chart_->setView(kRotation, kElevation);
    chart_->setData(MapChartData{});
    FillMapChart(*chart_, state_);
}

void MapGraph::MSChart1_Click() {
    // After the chart has taken the press (and with it the focus), not before.
    QTimer::singleShot(0, widgets_.MSChart1, [this] { window_.GiveKeysBack(); });
}

void MapGraph::FitChart() {
    if (!chart_) {
        return;
    }
    // The chart fills the part of MSChart1 that the gauges on the right leave open.
    const QRect area = widgets_.MSChart1->rect();
    const int open = widgets_.Car5->x() - widgets_.MSChart1->x();
    const int width = open > 0 && open < area.width() ? open : area.width();
    chart_->widget()->setGeometry(area.left() + 1, area.top() + 1, width - 2, area.height() - 2);
}

bool MapGraph::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widgets_.MSChart1 && event->type() == QEvent::Resize) {
        FitChart();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kv
