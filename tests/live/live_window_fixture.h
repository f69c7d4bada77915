// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on fakes with the live display and the quick-log commands installed, active
// and connected on COM1, and a way to count the paints a step causes.

#include "form1_fixture.h"
#include "formats/log_buffer.h"
#include "live/live_display.h"
#include "live/quick_log_wiring.h"
#include "paint_counts.h"

#include <QApplication>
#include <QTest>

namespace kv::test {

class LiveWindowTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        liveDisplay = InstallLiveDisplay(*window, LiveDisplayWidgetsOf(*window), state, log);
        quickLog = InstallQuickLog(*window, state, log, clock, dialogs);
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
    std::unique_ptr<LiveDisplay> liveDisplay;
    std::unique_ptr<QuickLogCommands> quickLog;
};

} // namespace kv::test
