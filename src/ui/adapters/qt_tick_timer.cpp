#include "ui/adapters/qt_tick_timer.h"

namespace kv {

QtTickTimer::QtTickTimer(int intervalMs) {
    timer_.setInterval(intervalMs);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

void QtTickTimer::arm() {
    // QTimer::start() would restart a running countdown.
    if (!timer_.isActive()) {
        timer_.start();
    }
}

} // namespace kv
