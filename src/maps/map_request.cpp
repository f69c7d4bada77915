/*
 * Runs the common start of every map-dump request. A request already waiting is checked before
 * MapDumpText is cleared, so the dump it owns is not wiped. Otherwise the function shows the
 * captions, sends the keys and waits.
 */
#include "maps/map_request.h"

#include <QColor>
#include <string>

namespace kv {

std::optional<MapDumpWaitResult> FetchMapDump(ConsoleState& state, MainWindowAccess& mainWindow,
                                              const MapDumpRequest& request) {
    if (mainWindow.WaitingForMapDump()) {
        // Another request owns the dump on its way: nothing is cleared or sent.
        return mainWindow.WaitForMapDump();
    }
    // Cleared before the port check, so a closed port still leaves MapDumpText empty.
    state.receiver.MapDumpText.clear();
    if (!mainWindow.PortOpen()) {
        return std::nullopt;
    }
    mainWindow.ShowRxDataCaption(std::string(request.rxCaption));
    mainWindow.ShowFirstScreenLine(std::string(request.screenLine), QColor(255, 0, 0));
    // One command per character: "MZ" sends "M", then "Z".
    for (std::size_t i = 0; i < request.keys.size(); ++i) {
        mainWindow.SendKeyCommand(request.keys.substr(i, 1));
    }
    return mainWindow.WaitForMapDump();
}

} // namespace kv
