#pragma once
// Counts the paint events a widget receives, so tests can tell whether a setter asked for a
// repaint. The widget is shown on the offscreen platform and pending updates are flushed before
// and after the action under test.

#include "flush_events.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace kv::test {

class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) : widget_(widget) {
        widget_.installEventFilter(this);
        widget_.show();
        if (!QTest::qWaitForWindowExposed(&widget_)) {
            ADD_FAILURE() << "widget was never exposed";
        }
        Flush();
    }

    // Paint events caused by action, once the event loop has run.
    int PaintsDuring(const std::function<void()>& action) {
        Flush();
        count_ = 0;
        action();
        Flush();
        return count_;
    }

    static void Flush() { test::FlushEvents(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &widget_ && event->type() == QEvent::Paint) {
            ++count_;
        }
        return false;
    }

  private:
    QWidget& widget_;
    int count_ = 0;
};

} // namespace kv::test
