// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/map_views.h"

#include "maps/form5.h"
#include "maps/qt_map_chart.h"
#include "shell/menu_places.h"
#include "tables/map_dump_request.h"

namespace kv {

// graph_ is built from platform_.makeChart after platform_ has been moved in; this works because
// platform_ is declared before graph_.
MapViews::MapViews(MainWindowAccess& window, MapDumpWait& wait, const MapGraphWidgets& graphWidgets,
                   ConsoleState& state, MapViewsPlatform platform)
    : window_(window), wait_(wait), state_(state), platform_(std::move(platform)),
      graph_(window, wait, graphWidgets, state, platform_.makeChart),
      mapTextWindow_(WindowLife::FreshEachOpening,
                     [&dialogs = platform_.mapText.dialogs](const std::string& question) {
                         // The unsaved-notes question goes to the platform's dialogs, held by
                         // reference inside platform_, which lives as long as this object.
                         return dialogs.askYesNo(question);
                     }) {
    AddMenuItems();
}

void MapViews::AddMenuItems() {
    CommandRegistry& menus = window_.Menus();
    // Each item calls a member function through a pointer. registered_ keeps every registration,
    // so the items and the G key go away with the views.
    const auto add = [&](const char* name, const char* caption, const char* menu, int place,
                         void (MapViews::*request)()) {
        menus.Add(MenuItem(name, caption, menu, place, [this, request] { (this->*request)(); }),
                  registered_);
    };
    add("LoadMap", "Save Map", "file", menu_place::file::SaveMap, &MapViews::RequestMapDump);
    add("Graph3D", "Graph 3D", "Main_Functions", menu_place::functions::Graph3D,
        &MapViews::RequestGraph);
    add("Chart3d", " &3D Chart", "", menu_place::bar::Chart3d, &MapViews::RequestChart);
    menus.OnKey(
        KeyAction::ShowMapGraph, [this] { RequestGraph(); }, registered_);
}

void MapViews::RequestMapDump() {
    // A map text with unsaved notes stays unless the user lets it go; nothing is asked of the
    // ECU then.
    if (!mapTextWindow_.Close()) {
        // The kept window is brought forward, so the user sees what stopped the request.
        mapTextWindow_.BringToFront();
        return;
    }
    // The window slot makes a fresh Form2 on each opening, and Form_Load reads the dump just
    // fetched.
    RequestWindow(kMapTextRequest, [this] {
        mapTextWindow_.Open([this] { return new Form2(state_, window_, platform_.mapText); },
                            [](Form2& window) { window.Form_Load(); });
    });
}

bool MapViews::ShowMapText(std::string text) {
    // A null result from Replace means the open map text was kept, so the function returns false.
    return mapTextWindow_.Replace(
               [this] { return new Form2(state_, window_, platform_.mapText); },
               [&text](Form2& window) { window.Form_LoadWithText(std::move(text)); }) != nullptr;
}

void MapViews::RequestChart() {
    // The chart window has no notes to protect, so it is closed without asking before a new dump
    // is fetched.
    chartWindow_.Close();
    RequestWindow(kMapChartRequest, [this] {
        chartWindow_.Open([this] { return new Form5(state_, window_, platform_.makeChart); },
                          [](Form5& window) { window.Form_Load(); });
    });
}

void MapViews::RequestWindow(const MapDumpRequest& request, const std::function<void()>& open) {
    // The window opens while MapDumpReady is still set; a refused request opens nothing (the
    // request already waiting owns the dump).
    if (kv::RequestMapDump(state_, window_, wait_, request, [&](MapDumpOutcome) { open(); })) {
        // The map-pages key is sent only when RequestMapDump's result is true.
        window_.SendKeyCommand(kLoadMapsKey);
    }
}

std::unique_ptr<MapViews> InstallMapViews(MainWindowAccess& window, MapDumpWait& wait,
                                          const MapGraphWidgets& graphWidgets, ConsoleState& state,
                                          MapViewsPlatform platform) {
    return std::make_unique<MapViews>(window, wait, graphWidgets, state, std::move(platform));
}

MapChartFactory QtMapChartFactory() {
    // Each call makes a new QtMapChart under the given parent, handed to the caller through a
    // unique_ptr.
    return [](QWidget* parent) -> std::unique_ptr<MapChart> {
        return std::make_unique<QtMapChart>(parent);
    };
}

} // namespace kv
