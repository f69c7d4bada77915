// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The map compare in the program: "Map &Compare" in the Functions menu opens its window beside
// the main window, which stays active and keeps its live display going. Each opening starts
// afresh; nothing is sent to the ECU.

#include "compare/map_compare_window.h"
#include "shell/main_window_access.h"

#include <memory>

namespace kv {

class MapCompareOwner {
  public:
    MapCompareOwner(MainWindowAccess& window, MapCompareContext context);
    MapCompareOwner(const MapCompareOwner&) = delete;
    MapCompareOwner& operator=(const MapCompareOwner&) = delete;

    // Opens the window or brings it to the front.
    void Show();
    // The window while it is open, else nullptr.
    MapCompareWindow* Window() const { return window_.get(); }

  private:
    MapCompareContext context_;
    MainWindowAccess& main_;
    WindowSlot<MapCompareWindow> window_;
    Registrations registered_;
};

[[nodiscard]] std::unique_ptr<MapCompareOwner> InstallMapCompare(MainWindowAccess& window,
                                                                 MapCompareContext context);

} // namespace kv
