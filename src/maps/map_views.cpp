#include "maps/map_views.h"

#include "maps/form5.h"
#include "maps/qt_map_chart.h"
#include "tables/map_dump_request.h"

namespace kv {

MapViews::MapViews(MainWindowAccess& window, const MapGraphWidgets& graphWidgets,
                   ConsoleState& state, MapViewsPlatform platform)
    : window_(window), state_(state), platform_(std::move(platform)),
      graph_(window, graphWidgets, state, platform_.makeChart), hooks_(window.Hooks()) {
    hooks_.Set(&MainWindowHooks::SaveMap, [this] { RequestMapDump(); });
    hooks_.Set(&MainWindowHooks::Show3DChart, [this] { RequestChart(); });
    hooks_.Set(&MainWindowHooks::ShowMapGraph, [this] { RequestGraph(); });
}

void MapViews::RequestMapDump() {
    RequestWindow(kMapTextRequest, [this] {
        mapTextWindow_.Adopt(new Form2(state_, window_, platform_.mapText)).Form_Load();
    });
}

void MapViews::ShowMapText(std::string text) {
    mapTextWindow_.Adopt(new Form2(state_, window_, platform_.mapText))
        .Form_LoadWithText(std::move(text));
}

void MapViews::RequestChart() {
    RequestWindow(kMapChartRequest, [this] {
        chartWindow_.Adopt(new Form5(state_, window_, platform_.makeChart)).Form_Load();
    });
}

void MapViews::RequestWindow(const MapDumpRequest& request, const std::function<void()>& open) {
    // The window opens while MapDumpReady is still set; a refused request opens nothing (the
    // request already waiting owns the dump).
    if (kv::RequestMapDump(state_, window_, request, [&](MapDumpOutcome) { open(); })) {
        window_.SendKeyCommand(kLoadMapsKey);
    }
}

std::unique_ptr<MapViews> InstallMapViews(MainWindowAccess& window,
                                          const MapGraphWidgets& graphWidgets, ConsoleState& state,
                                          MapViewsPlatform platform) {
    return std::make_unique<MapViews>(window, graphWidgets, state, std::move(platform));
}

MapChartFactory QtMapChartFactory() {
    return [](QWidget* parent) -> std::unique_ptr<MapChart> {
        return std::make_unique<QtMapChart>(parent);
    };
}

} // namespace kv
