// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The photograph of the splash window, drawn at run time: a twin throttle body. (Its logo
// banner is the wordmark of logo_art.h.)

#include <QPixmap>
#include <QSize>

namespace kv {

// A twin throttle body on a studio background: two bores with their butterflies, the fuel
// rail with its injectors, the linkage and the throttle position sensor.
QPixmap DrawThrottleBodies(QSize size);

} // namespace kv
