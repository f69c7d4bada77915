// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data gauges window on fakes: a main window that records whether it is shown, the
// shared state and log text the test fills, and timers on a virtual clock.

#include "fake_main_window.h"
#include "fake_timers.h"
#include "live/form3.h"
#include "paint_counts.h"
#include "ui/adapters/widget_look.h"

#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kv::test {

class GaugesWindowTest : public ::testing::Test {
  protected:
    // Opens the window on the log text as it stands.
    void Open() {
        window = std::make_unique<Form3>(mainWindow, state, log, timers);
        window->Form_Load();
    }

    // Timer1 ticks (Timer2 ticks on the same clock as it falls due).
    void Tick(int ticks = 1) { timers.advance(Form3::kTimer1Ms * ticks); }

    static std::string Text(const QLabel* label) { return Caption(label); }
    static std::string Text(const QPushButton* button) { return FromLatin1(button->text()); }
    std::string GaugeCaption(int car) const { return FromLatin1(window->Car(car)->caption()); }
    double GaugeValue(int car) const { return window->Car(car)->value(); }

    ConsoleState state;
    LogBuffer log;
    FakeTimerFactory timers;
    FakeMainWindow mainWindow;
    std::unique_ptr<Form3> window;
};

} // namespace kv::test
