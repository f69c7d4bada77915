// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every request for the ECU's main map (table load, map text, 3D chart, map graph) goes this
// one way: MapDumpText is emptied and, while the port is open, the request is shown on the main
// window (RxData_Label, and LCD(1) on red), its key commands go to the ECU and the one shared
// map-dump wait runs. The requester then uses the dump while MapDumpReady is still set, and
// this request clears MapDumpReady after it: nowhere else is the flag cleared once a dump was
// used.

#include "link/console_state.h"
#include "shell/main_window_access.h"
#include "tables/map_dump_wait.h"

#include <functional>
#include <optional>
#include <string_view>

namespace kv {

struct MapDumpRequest {
    std::string_view rxCaption;  // RxData_Label while the dump comes
    std::string_view screenLine; // LCD(1) while the dump comes, on red
    std::string_view keys;       // the key commands, one character each, in order
};

// The matrix table load: the map dump in the grids' order.
inline constexpr MapDumpRequest kMatrixTableRequest{"Loading", "Loading Table...", "z"};
// The map text window: Home ("M"), then the map dump ("Z").
inline constexpr MapDumpRequest kMapTextRequest{"Prog", "UP Loading Maps.", "MZ"};
// The 3D chart window and the graph on the main window: the map dump only.
inline constexpr MapDumpRequest kMapChartRequest{"Loading", "Loading Chart...", "Z"};

// The key command that puts the ECU back on its map pages once a window has its dump.
inline constexpr std::string_view kLoadMapsKey = "t";

// How a request ended: nothing when the port was closed (nothing sent, nothing awaited), else
// how the wait ended.
using MapDumpOutcome = std::optional<MapDumpWaitResult>;

// Runs the request, then `use` with its outcome (MapDumpText holds whatever came), then clears
// MapDumpReady. While another request waits, nothing is cleared or sent, the request is refused
// with the wait's beep, `use` does not run, and false is returned. Once exit has begun nothing
// runs at all, and a wait that exit ended does not run `use`: false again.
bool RequestMapDump(ConsoleState& state, MainWindowAccess& mainWindow, MapDumpWait& wait,
                    const MapDumpRequest& request, const std::function<void(MapDumpOutcome)>& use);

} // namespace kv
