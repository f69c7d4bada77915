#pragma once
// The first half of every map view's request: MapDumpText is emptied and, while the port is
// open, the request is shown on the main window (RxData_Label, and LCD(1) on red), its key
// commands go to the ECU and the one shared map-dump wait runs. The requester then reads the
// dump and clears MapDumpReady.

#include "app/main_window_access.h"
#include "link/console_state.h"

#include <optional>
#include <string_view>

namespace kv {

struct MapDumpRequest {
    std::string_view rxCaption;  // RxData_Label while the dump comes
    std::string_view screenLine; // LCD(1) while the dump comes, on red
    std::string_view keys;       // the key commands, one character each, in order
};

// The map text window: Home ("M"), then the map dump ("Z").
inline constexpr MapDumpRequest kMapTextRequest{"Prog", "UP Loading Maps.", "MZ"};
// The 3D chart window and the graph on the main window: the map dump only.
inline constexpr MapDumpRequest kMapChartRequest{"Loading", "Loading Chart...", "Z"};

// The key command that puts the ECU back on its map pages once a window has its dump.
inline constexpr std::string_view kLoadMapsKey = "t";

// Runs the request. Nothing when the port is closed (nothing sent, nothing awaited), else how
// the wait ended. While another request waits, nothing is cleared or sent and the request is
// refused (with the wait's beep).
std::optional<MapDumpWaitResult> FetchMapDump(ConsoleState& state, MainWindowAccess& mainWindow,
                                              const MapDumpRequest& request);

} // namespace kv
