// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PlaceWindow: places a top-level window on its screen by the placement rule. PlaceBeside and
// PlaceBesideMainWindow: where a window that works beside the main window opens.
#include <QRect>
#include <QSize>

class QWidget;

namespace kv {

void PlaceWindow(QWidget& window);

// Where a window opens beside the main window: on the side with room for at least `minimum`
// (preferred width where the room allows), else at the screen edge on the side with more
// room, at its minimum width, where it covers the least of the main window. Frames included.
QRect PlaceBeside(const QRect& screen, const QRect& main, QSize preferred, QSize minimum, int gap);

// Moves and sizes `window` by PlaceBeside on the main window's screen (the primary screen
// without a main window), its sizes given without the frame the window manager adds.
void PlaceBesideMainWindow(QWidget& window, QWidget* main, QSize preferred, QSize minimum, int gap);

} // namespace kv
