// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on the fakes with every subsystem the program installs, fed arbitrary bytes
// through its receive handler: the window fuzz target and the regression test of its findings
// drive it the same way.

#include "app/form1.h"
#include "app/subsystems.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_help_viewer.h"
#include "fake_map_chart.h"
#include "fake_printer.h"
#include "fake_serial_port.h"
#include "fake_sound.h"
#include "fake_timers.h"
#include "formats/log_buffer.h"
#include "link/console_state.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/help_viewer.h"
#include "ui/adapters/sound.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::fuzz {

class WindowFeed {
  public:
    // Bytes go to the window in slices of at most this many, with the display tick's 50 ms
    // passing after each, so the live display runs for the frames as the program would.
    static constexpr std::size_t kSlice = 96;

    WindowFeed() {
        window_.Form_Load();
        window_.show();
        window_.Form_Activate();
    }

    // Connects afresh, so every input starts from a fresh link state, then feeds the bytes,
    // and lets Qt handle what the window posted meanwhile (shows, repaints, deletions) as the
    // program's event loop would. A run of millions of inputs keeps nothing of the inputs before:
    // neither Qt's queue of posted events nor what the fakes recorded (port events, boxes,
    // beeps and sounds).
    void Feed(const std::uint8_t* data, std::size_t size) {
        window_.COM1_Click();
        port_.clearRecords();
        dialogs_.clearRecords();
        sound_.clear();
        printer_.clearRecords();
        for (std::size_t at = 0; at < size; at += kSlice) {
            const std::size_t n = std::min(kSlice, size - at);
            port_.feedReceived(std::string_view(reinterpret_cast<const char*>(data + at), n));
            timers_.advance(50);
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    const ConsoleState& State() const { return state_; }
    const FakeDialogs& Dialogs() const { return dialogs_; }

  private:
    ConsoleState state_;
    LogBuffer log_;
    FakeSerialPort port_;
    FakeDialogs dialogs_;
    FakeSound sound_;
    FakeClock clock_;
    FakeTimerFactory timers_;
    FakeHelpViewer help_;
    WindowPlatform platform_{port_, dialogs_, sound_, clock_, timers_, help_, "/nonexistent"};
    form1 window_{state_, platform_};
    FakePrinter printer_;
    FakeMapChart* lastChart_ = nullptr;
    InstalledSubsystems subsystems_{
        window_, state_, log_, {platform_, printer_, FakeMapChartFactory(&lastChart_)}};
};

} // namespace kv::fuzz
