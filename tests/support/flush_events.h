// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Lets the event loop deliver what is pending (posted events, then the paints they cause), a
// few rounds, so a test can count what one action made happen.

#include <QApplication>

namespace kv::test {

inline void FlushEvents() {
    for (int i = 0; i < 3; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

} // namespace kv::test
