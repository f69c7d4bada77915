#pragma once
// The main window on fakes with the live display and the quick-log commands installed, active
// and connected on COM1, and a way to count the paints a step causes.

#include "../support/flush_events.h"
#include "form1_fixture.h"
#include "live/live_display.h"
#include "live/quick_log_wiring.h"
#include "logging/log_buffer.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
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

class LiveWindowTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        InstallLiveDisplay(*window, state, log);
        InstallQuickLog(*window, state, log, clock, dialogs);
        window->Form_Activate();
        Connect(1);
    }

    // One frame from the ECU, then the display tick that follows it.
    void Frame(const TestFrame& frame) {
        Feed(frame.Wire());
        Advance(50);
    }

    std::string Text(const char* label) const { return Caption(window->DataFRAME->Label(label)); }
    std::string RxData() const { return Caption(window->DataFRAME->RxData_Label); }

    LogBuffer log;
};

} // namespace kv::test
