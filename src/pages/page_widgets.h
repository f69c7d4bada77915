// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's widgets that the function pages and REFs points drive: the programmer
// screen's lines and value field, the strip chart, the REFs panel and the grids' frames (whose
// colour follows the programmer's mode). What the centre shows a page asks of the main window's
// centre area.

#include <functional>

class QWidget;

namespace kv {

class CaptionLabel;
class RefsPanel;
class StripChart;

struct PageWidgets {
    CaptionLabel* LCD1 = nullptr;    // LCD(1), the first programmer-screen line
    CaptionLabel* LCD2 = nullptr;    // LCD(2)
    CaptionLabel* OutPUT1 = nullptr; // the value field of the programmer screen
    StripChart* Strip1 = nullptr;
    RefsPanel* REFs_Frame = nullptr;
    QWidget* TABLE_LOAD1 = nullptr;
    QWidget* TABLE_LOAD2 = nullptr;
    // The strip chart's cursor-moved handler of the main window (its read-out follows).
    std::function<void()> Strip1_CursorMoved;

    CaptionLabel* LCD(int index) const { return index == 1 ? LCD1 : LCD2; }
};

} // namespace kv
