// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's own flags that features read: whether it is the active window (the live
// display and the quick log run only then) and whether the mouse holds its strip chart.

namespace kv {

struct WindowFlags {
    bool MainWindowActive = false;
    bool ChartHeld = false;
};

} // namespace kv
