// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/qt_tick_timer.h"

namespace kv {

QtTickTimer::QtTickTimer(int intervalMs) {
    timer_.setInterval(intervalMs);
    // A coarse timer may fire up to 5 % of its interval early or late, so Qt can let it share a
    // wakeup with another timer (the serial port's read tick) instead of waking for it alone.
    timer_.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

void QtTickTimer::arm() {
    // QTimer::start() would restart a running countdown.
    if (!timer_.isActive()) {
        timer_.start();
    }
}

} // namespace kv
