// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counts the paint events of a set of widgets while a step runs, so a window test can tell what
// one tick or one frame made repaint.

#include "flush_events.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>

namespace kv::test {

// Counts the paint events of a set of widgets while a step runs and the event loop catches up.
class PaintCounts : public QObject {
  public:
    explicit PaintCounts(std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets) {
            widget->installEventFilter(this);
            counts_[widget] = 0;
        }
    }

    // Paint events per widget caused by `step`, after everything pending before it was drawn.
    std::map<QWidget*, int> During(const std::function<void()>& step) {
        Flush();
        for (auto& entry : counts_) {
            entry.second = 0;
        }
        step();
        Flush();
        return counts_;
    }

    static void Flush() { test::FlushEvents(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto it = counts_.find(static_cast<QWidget*>(watched));
            if (it != counts_.end()) {
                ++it->second;
            }
        }
        return false;
    }

  private:
    std::map<QWidget*, int> counts_;
};

} // namespace kv::test
