// SPDX-License-Identifier: GPL-3.0-or-later
// A complete frame through the real main window: every character through the receive event
// (receiver, programmer screen mirror, decoding), then the display tick with the live display
// update. Frames vary like a driven engine, so labels, gauges and bars really change. Reports
// complete frames per second; a 19200-baud link carries about 24.
//
// Variants: with the window's repaints drawn after every frame (as the event loop would), and
// with the quick log recording as well. Runs on the offscreen platform unless told otherwise.

#include "app/form1.h"
#include "app/subsystems.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_help_viewer.h"
#include "fake_serial_port.h"
#include "fake_sound.h"
#include "fake_timers.h"
#include "formats/log_buffer.h"
#include "link/frame_receiver.h"
#include "live/live_display.h"
#include "live/quick_log_wiring.h"
#include "tables/tables_install.h"
#include "test_frame.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kLinkFramesPerSecond = 19200.0 / 10.0 / 79.0;

// Two hex digits of a byte.
std::string Hex(int value) {
    static const char digits[] = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

std::string Padded(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(std::max(0, width - int(text.size()))), ' ') + text;
}

// A run of frames in which engine speed, load, timing, throttle, temperatures, AFR, battery
// and injector time move every frame, and the status bytes now and then.
std::vector<std::string> DrivenFrames() {
    std::vector<std::string> frames;
    for (int i = 0; i < 96; ++i) {
        kv::test::TestFrame frame;
        const int afrTenths = 115 + (i * 7) % 45;
        frame.Set(38, Hex(40 + i % 60))
            .Set(40, Hex(16 + (i * 5) % 96))
            .Set(42, Padded(-20 + (i * 3) % 40, 3))
            .Set(45, Padded(10 + i % 30, 2))
            .Set(47, Padded((i * 9) % 100, 2))
            .Set(49, Padded(70 + i % 20, 3))
            .Set(52, Padded(25 + i % 12, 3))
            .Set(55, std::to_string(afrTenths / 10) + "." + std::to_string(afrTenths % 10))
            .Set(59, Hex(0xC0 + i % 16))
            .SetCode(73, i % 32 == 0 ? '`' : '@');
        frames.push_back(frame.Wire());
    }
    return frames;
}

// A map value as the programmer screen shows it: "12.34".
std::string CellValue(int hundredths) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d.%02d", hundredths / 100 % 100, hundredths % 100);
    return text;
}

// The same drive on the map dump page with the grids shown: the live cell wanders over the
// map and across both halves, the cursor moves now and then, and the screen's value changes.
// Over the 96 frames the live cell's column sweeps the map once and its row about once.
std::vector<std::string> DrivenFramesOverTheGrids() {
    std::vector<std::string> frames;
    for (int i = 0; i < 96; ++i) {
        kv::test::TestFrame frame;
        const int afrTenths = 115 + (i * 7) % 45;
        const int value = 1000 + (i / 4) * 7;
        frame.Set(4, "z")
            .Set(38, Hex(40 + i % 60))
            .Set(40, Hex(16 + (i * 5) % 96))
            .Set(42, Padded(-20 + (i * 3) % 40, 3))
            .Set(55, std::to_string(afrTenths / 10) + "." + std::to_string(afrTenths % 10))
            .SetCode(2, 47 + 1 + (i / 8) % 16)  // cursor column
            .SetCode(3, 47 + 1 + (i / 24) % 16) // cursor row
            .Set(15, " ")
            .Set(16, CellValue(value))
            .SetCode(69, 47 + 1 + (i / 6) % 16)  // live column: both halves
            .SetCode(70, 47 + 1 + (i / 9) % 16); // live row
        frames.push_back(frame.Wire());
    }
    return frames;
}

// The main window on fakes, connected, active, with the live display and quick log installed.
struct ConnectedWindow {
    ConnectedWindow()
        : platform{port, dialogs, sound, clock, timers, help, std::string("/nonexistent")} {
        window = std::make_unique<kv::form1>(state, platform);
        liveDisplay =
            kv::InstallLiveDisplay(*window, kv::LiveDisplayWidgetsOf(*window), state, log);
        quickLog = kv::InstallQuickLog(*window, state, log, clock, dialogs);
        window->Form_Load();
        window->show();
        window->Form_Activate();
        window->COM1_Click();
        Flush();
    }

    void ReceiveFrame(const std::string& wire) {
        for (const char& c : wire) {
            window->MSComm1_OnComm(kv::kCommEventReceive, std::string_view(&c, 1));
        }
        window->Timer3_Timer();
    }

    static void Flush() {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    kv::ConsoleState state;
    kv::LogBuffer log;
    kv::FakeSerialPort port;
    kv::FakeDialogs dialogs;
    kv::FakeSound sound;
    kv::FakeClock clock;
    kv::FakeTimerFactory timers;
    kv::FakeHelpViewer help;
    kv::WindowPlatform platform;
    std::unique_ptr<kv::form1> window;
    std::unique_ptr<kv::LiveDisplay> liveDisplay;
    std::unique_ptr<kv::QuickLogCommands> quickLog;
};

void Report(benchmark::State& bench, double frames) {
    bench.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    bench.counters["link_ratio"] =
        benchmark::Counter(frames / kLinkFramesPerSecond, benchmark::Counter::kIsRate);
}

enum class Drawing { Deferred, EveryFrame };

// Grids shown without their step is the window as it was before the grid step existed.
enum class Grids { None, ShownWithoutStep, ShownWithStep };

void RunFrames(benchmark::State& bench, Drawing drawing, bool quickLog, Grids grids = Grids::None) {
    ConnectedWindow console;
    kv::MapDumpWait wait(console.state, console.sound, console.timers);
    std::unique_ptr<kv::MatrixTables> tables;
    if (grids != Grids::None) {
        // The grids shown as a table load shows them; with their step, the grid step runs
        // after every frame.
        console.window->Centre().Show(kv::CentreView::MatrixTable);
        if (grids == Grids::ShownWithStep) {
            tables = kv::InstallMatrixTables(*console.window, wait,
                                             kv::MatrixGridWidgetsOf(*console.window),
                                             console.state, console.sound);
        }
        ConnectedWindow::Flush();
    }
    const std::vector<std::string> frames =
        grids != Grids::None ? DrivenFramesOverTheGrids() : DrivenFrames();
    std::size_t next = 0;
    double count = 0;
    for (auto _ : bench) {
        if (quickLog && !console.state.QuickLogRecording) {
            // restarts after 500 records
            console.window->Menus().RunKey(kv::KeyAction::PressRecAndToggleLog);
        }
        console.ReceiveFrame(frames[next]);
        next = (next + 1) % frames.size();
        if (drawing == Drawing::EveryFrame) {
            ConnectedWindow::Flush();
        }
        ++count;
    }
    const QString shownRpm = console.window->DataFRAME->Label("RPM_label")->text();
    if (!console.state.LinkConnected || shownRpm.toStdString() != console.state.live.RpmText) {
        bench.SkipWithError("the live display did not follow the frames");
    }
    if (grids != Grids::None && console.window->TABLE_LOAD1->isHidden() &&
        console.window->TABLE_LOAD2->isHidden()) {
        bench.SkipWithError("the grids were not shown");
    }
    Report(bench, count);
}

void BM_FrameAndLiveDisplay(benchmark::State& bench) {
    RunFrames(bench, Drawing::Deferred, false);
}
BENCHMARK(BM_FrameAndLiveDisplay);

void BM_FrameLiveDisplayAndPaint(benchmark::State& bench) {
    RunFrames(bench, Drawing::EveryFrame, false);
}
BENCHMARK(BM_FrameLiveDisplayAndPaint);

void BM_FrameLiveDisplayPaintAndQuickLog(benchmark::State& bench) {
    RunFrames(bench, Drawing::EveryFrame, true);
}
BENCHMARK(BM_FrameLiveDisplayPaintAndQuickLog);

// The grid step: the live cell moves every third frame on average (about eight times a second
// at the link's frame rate) and crosses between the halves every 48 frames (2 s), a busy drive.
// Compare each with its variant without the step.
void BM_FrameLiveDisplayGridsShownNoStep(benchmark::State& bench) {
    RunFrames(bench, Drawing::Deferred, false, Grids::ShownWithoutStep);
}
BENCHMARK(BM_FrameLiveDisplayGridsShownNoStep);

void BM_FrameLiveDisplayAndGrids(benchmark::State& bench) {
    RunFrames(bench, Drawing::Deferred, false, Grids::ShownWithStep);
}
BENCHMARK(BM_FrameLiveDisplayAndGrids);

void BM_FrameLiveDisplayGridsShownNoStepAndPaint(benchmark::State& bench) {
    RunFrames(bench, Drawing::EveryFrame, false, Grids::ShownWithoutStep);
}
BENCHMARK(BM_FrameLiveDisplayGridsShownNoStepAndPaint);

void BM_FrameLiveDisplayGridsAndPaint(benchmark::State& bench) {
    RunFrames(bench, Drawing::EveryFrame, false, Grids::ShownWithStep);
}
BENCHMARK(BM_FrameLiveDisplayGridsAndPaint);

} // namespace
