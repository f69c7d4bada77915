// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/clock.h"

#include <QDateTime>

namespace kv {

DateTime QtClock::now() const {
    // The current time is read once, so the date and the time come from one instant and cannot
    // straddle midnight.
    const QDateTime current = QDateTime::currentDateTime();
    const QDate date = current.date();
    const QTime time = current.time();
    return DateTime{date.year(), date.month(),  date.day(),
                    time.hour(), time.minute(), time.second()};
}

} // namespace kv
