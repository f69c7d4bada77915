#include "maps/map_views.h"

#include "app/form1.h"
#include "maps/form5.h"
#include "maps/map_request.h"
#include "maps/qt_map_chart.h"

namespace kv {

MapViews::MapViews(form1& window, ConsoleState& state, MapChartFactory makeChart)
    : window_(window), state_(state), makeChart_(makeChart), graph_(window, state, makeChart) {
    Form1Hooks& hooks = window_.Hooks();
    hooks.Show3DChart = [this] { RequestChart(); };
    hooks.ShowMapGraph = [this] { RequestGraph(); };
}

MapViews::~MapViews() {
    Form1Hooks& hooks = window_.Hooks();
    hooks.Show3DChart = nullptr;
    hooks.ShowMapGraph = nullptr;
    delete chartWindow_.data();
}

void MapViews::RequestChart() {
    const auto result = FetchMapDump(state_, window_, kMapChartRequest);
    if (result == MapDumpWaitResult::Refused) {
        return; // the request already waiting owns the dump
    }
    chartWindow_ = new Form5(state_, window_, makeChart_);
    chartWindow_->Form_Load();
    state_.receiver.MapDumpReady = false;
    window_.SendKeyCommand(kLoadMapsKey);
}

std::unique_ptr<MapViews> InstallMapViews(form1& window, ConsoleState& state,
                                          MapChartFactory makeChart) {
    return std::make_unique<MapViews>(window, state, std::move(makeChart));
}

MapChartFactory QtMapChartFactory() {
    return [](QWidget* parent) -> std::unique_ptr<MapChart> {
        return std::make_unique<QtMapChart>(parent);
    };
}

} // namespace kv
