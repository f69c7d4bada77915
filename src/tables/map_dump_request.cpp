// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/map_dump_request.h"

#include <QColor>
#include <string>

namespace kv {

namespace {

MapDumpOutcome FetchMapDump(ConsoleState& state, MainWindowAccess& mainWindow, MapDumpWait& wait,
                            const MapDumpRequest& request) {
    state.receiver.MapDumpText.clear();
    if (!mainWindow.PortOpen()) {
        return std::nullopt;
    }
    mainWindow.ShowRxDataCaption(std::string(request.rxCaption));
    mainWindow.ShowFirstScreenLine(std::string(request.screenLine), QColor(255, 0, 0));
    for (std::size_t i = 0; i < request.keys.size(); ++i) {
        mainWindow.SendKeyCommand(request.keys.substr(i, 1));
    }
    return wait.Wait();
}

} // namespace

bool RequestMapDump(ConsoleState& state, MainWindowAccess& mainWindow, MapDumpWait& wait,
                    const MapDumpRequest& request, const std::function<void(MapDumpOutcome)>& use) {
    if (mainWindow.ExitBegun()) {
        // The program is ending (a menu or key event still on its way): nothing runs.
        return false;
    }
    if (wait.Waiting()) {
        // Another request owns the dump on its way: nothing is cleared or sent, and this one is
        // refused by the wait itself.
        wait.Wait();
        return false;
    }
    const MapDumpOutcome outcome = FetchMapDump(state, mainWindow, wait, request);
    if (outcome == MapDumpWaitResult::Refused || mainWindow.ExitBegun()) {
        // Exit inside the wait: the goodbye closed the link, which ended the wait, and the
        // farewell has run. The program ends as soon as the wait's caller returns; its window
        // must not open now.
        return false;
    }
    use(outcome);
    state.receiver.MapDumpReady = false;
    return true;
}

} // namespace kv
