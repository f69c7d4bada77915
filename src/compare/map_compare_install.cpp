// SPDX-License-Identifier: GPL-3.0-or-later
#include "compare/map_compare_install.h"

#include "shell/menu_places.h"

namespace kv {

MapCompareOwner::MapCompareOwner(MainWindowAccess& window, MapCompareContext context)
    : context_(std::move(context)), main_(window) {
    // Choosing the menu item calls Show on this owner; the registration is held in registered_.
    window.Menus().Add(MenuItem("MapCompare", "Map &Compare", "Main_Functions",
                                menu_place::functions::MapCompare, [this] { Show(); }),
                       registered_);
}

void MapCompareOwner::Show() {
    // The window is built from a copy of context_, so a folder chosen in one window's dialogs is
    // not passed on to a later window.
    MapCompareWindow& window = window_.Open([this] { return new MapCompareWindow(context_); });
    main_.KeepActiveBeside(window);
    window.Show();
}

std::unique_ptr<MapCompareOwner> InstallMapCompare(MainWindowAccess& window,
                                                   MapCompareContext context) {
    return std::make_unique<MapCompareOwner>(window, std::move(context));
}

} // namespace kv
