// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window on fakes: a serial port the test feeds, message boxes that are recorded,
// beeps that are counted, and timers on a virtual clock that tick only when the test moves
// the time on. The window is loaded and shown, as at program start, at time 0.

#include "app/form1.h"
#include "app/subsystems.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_help_viewer.h"
#include "fake_serial_port.h"
#include "fake_sound.h"
#include "fake_timers.h"
#include "test_frame.h"
#include "ui/adapters/widget_look.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kv::test {

class Form1Test : public ::testing::Test {
  protected:
    Form1Test()
        : platform{port,
                   dialogs,
                   sound,
                   clock,
                   timers,
                   help,
                   QDir::tempPath().toStdString() + "/kv-form1-test-no-such-folder"} {}

    void SetUp() override {
        clock.set(DateTime{2024, 5, 17, 9, 30, 15});
        window = std::make_unique<form1>(state, platform);
        window->Form_Load();
        window->show();
    }

    // Connects on port n the way the menu item does, and forgets what the greeting wrote.
    void Connect(int number = 1) {
        const std::array handlers{&form1::COM1_Click, &form1::COM2_Click, &form1::COM3_Click,
                                  &form1::COM4_Click, &form1::COM5_Click, &form1::COM6_Click};
        (window.get()->*handlers.at(static_cast<std::size_t>(number - 1)))();
    }
    void Feed(const std::string& bytes) { port.feedReceived(bytes); }
    void Advance(int ms) { timers.advance(ms); }

    QAction* Item(const char* name) const {
        return window->findChild<QAction*>(QString::fromLatin1(name));
    }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : dialogs.messages()) {
            texts.push_back(m.text);
        }
        return texts;
    }
    std::string Lcd(int index) const { return Caption(window->LCD(index)); }

    ConsoleState state;
    FakeSerialPort port;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeClock clock;
    FakeTimerFactory timers;
    FakeHelpViewer help;
    WindowPlatform platform;
    std::unique_ptr<form1> window;
};

} // namespace kv::test
