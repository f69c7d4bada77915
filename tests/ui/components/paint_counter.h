// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the paint events a widget receives, so tests can tell whether a setter asked for a
// repaint. The widget is shown on the offscreen platform and pending updates are flushed before
// and after the action under test.

#include "paint_counts.h"

#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace kv::test {

class PaintCounter {
  public:
    explicit PaintCounter(QWidget& widget) : widget_(widget), counts_({&widget}) {
        widget_.show();
        if (!QTest::qWaitForWindowExposed(&widget_)) {
            ADD_FAILURE() << "widget was never exposed";
        }
        PaintCounts::Flush();
    }

    // Paint events caused by action, once the event loop has run.
    int PaintsDuring(const std::function<void()>& action) {
        return counts_.During(action).at(&widget_);
    }

    static void Flush() { PaintCounts::Flush(); }

  private:
    QWidget& widget_;
    PaintCounts counts_;
};

} // namespace kv::test
