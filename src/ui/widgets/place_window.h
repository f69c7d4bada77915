// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PlaceWindow: places a top-level window on its screen by the placement rule.

class QWidget;

namespace kv {

void PlaceWindow(QWidget& window);

} // namespace kv
