// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/window_slot.h"

#include "ui/widgets/place_window.h"

namespace kv {

// The window is shown before the main window is hidden, and PlaceWindow then runs on the shown
// window.
void OpenSecondaryWindow(QWidget& window, MainWindowSwitch& main) {
    window.show();
    main.HideMainWindow();
    PlaceWindow(window);
}

// The main window is shown again, while the closing window is left to its own close event.
void CloseSecondaryWindow(MainWindowSwitch& main) {
    main.ShowMainWindow();
}

} // namespace kv
