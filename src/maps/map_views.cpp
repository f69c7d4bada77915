#include "maps/map_views.h"

#include "app/form1.h"
#include "maps/form5.h"
#include "maps/map_request.h"
#include "maps/qt_map_chart.h"

namespace kv {

MapViews::MapViews(form1& window, ConsoleState& state, MapViewsPlatform platform)
    : window_(window), state_(state), platform_(std::move(platform)),
      graph_(window, state, platform_.makeChart) {
    Form1Hooks& hooks = window_.Hooks();
    hooks.SaveMap = [this] { RequestMapDump(); };
    hooks.Show3DChart = [this] { RequestChart(); };
    hooks.ShowMapGraph = [this] { RequestGraph(); };
}

MapViews::~MapViews() {
    Form1Hooks& hooks = window_.Hooks();
    hooks.SaveMap = nullptr;
    hooks.Show3DChart = nullptr;
    hooks.ShowMapGraph = nullptr;
    delete mapTextWindow_.data();
    delete chartWindow_.data();
}

void MapViews::RequestMapDump() {
    RequestWindow(kMapTextRequest, [this] {
        mapTextWindow_ = new Form2(state_, window_, platform_.mapText);
        mapTextWindow_->Form_Load();
    });
}

void MapViews::ShowMapText(std::string text) {
    mapTextWindow_ = new Form2(state_, window_, platform_.mapText);
    mapTextWindow_->Form_LoadWithText(std::move(text));
}

void MapViews::RequestChart() {
    RequestWindow(kMapChartRequest, [this] {
        chartWindow_ = new Form5(state_, window_, platform_.makeChart);
        chartWindow_->Form_Load();
    });
}

void MapViews::RequestWindow(const MapDumpRequest& request, const std::function<void()>& open) {
    const auto result = FetchMapDump(state_, window_, request);
    if (result == MapDumpWaitResult::Refused) {
        return; // the request already waiting owns the dump
    }
    open(); // while MapDumpReady is still set
    state_.receiver.MapDumpReady = false;
    window_.SendKeyCommand(kLoadMapsKey);
}

std::unique_ptr<MapViews> InstallMapViews(form1& window, ConsoleState& state,
                                          MapViewsPlatform platform) {
    return std::make_unique<MapViews>(window, state, std::move(platform));
}

MapChartFactory QtMapChartFactory() {
    return [](QWidget* parent) -> std::unique_ptr<MapChart> {
        return std::make_unique<QtMapChart>(parent);
    };
}

} // namespace kv
