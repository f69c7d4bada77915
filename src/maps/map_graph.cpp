#include "maps/map_graph.h"

#include "app/form1.h"
#include "maps/map_request.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace kv {

MapGraph::MapGraph(form1& window, ConsoleState& state, MapChartFactory makeChart)
    : window_(window), state_(state), makeChart_(std::move(makeChart)) {
    // MSChart1 spans the gauge frame and the right-hand gauges; RPM, load and water stay in
    // front of it and keep moving while the graph is shown.
    for (QWidget* gauge : {static_cast<QWidget*>(window_.Car5), static_cast<QWidget*>(window_.Car7),
                           static_cast<QWidget*>(window_.Car3), static_cast<QWidget*>(window_.led1),
                           static_cast<QWidget*>(window_.led2)}) {
        gauge->raise();
    }
    window_.MSChart1->installEventFilter(this);
}

MapGraph::~MapGraph() {
    window_.MSChart1->removeEventFilter(this);
}

void MapGraph::RequestGraph() {
    const auto result = FetchMapDump(state_, window_, kMapChartRequest);
    if (!result || *result == MapDumpWaitResult::Refused) {
        return; // port closed: nothing shown; refused: the waiting request owns the dump
    }
    if (*result == MapDumpWaitResult::Ready) {
        ShowGraph();
    }
    state_.receiver.MapDumpReady = false;
}

void MapGraph::ShowGraph() {
    if (!chart_) {
        chart_ = makeChart_(window_.MSChart1);
        chart_->widget()->setObjectName(QStringLiteral("MapGraphChart"));
        chart_->setType(kType);
        chart_->setZoom(kZoom);
        chart_->onPressed = [this] { MSChart1_Click(); };
        FitChart();
        chart_->widget()->show();
    }
    window_.Frame1->hide();
    window_.HELP_Label1->hide();
    window_.MSChart1->show();
    chart_->setView(kRotation, kElevation);
    chart_->setData(MapChartData{});
    FillMapChart(*chart_, state_);
}

void MapGraph::MSChart1_Click() {
    // After the chart has taken the press (and with it the focus), not before.
    QTimer::singleShot(0, &window_, [this] {
        window_.activateWindow();
        window_.Key_Pressed->setFocus();
    });
}

void MapGraph::FitChart() {
    if (!chart_) {
        return;
    }
    // The chart fills the part of MSChart1 that the gauges on the right leave open.
    const QRect area = window_.MSChart1->rect();
    const int open = window_.Car5->x() - window_.MSChart1->x();
    const int width = open > 0 && open < area.width() ? open : area.width();
    chart_->widget()->setGeometry(area.left() + 1, area.top() + 1, width - 2, area.height() - 2);
}

bool MapGraph::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_.MSChart1 && event->type() == QEvent::Resize) {
        FitChart();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kv
