// SPDX-License-Identifier: GPL-3.0-or-later
// One Timer1 tick of the data gauges window with its repaints drawn, as the event loop would
// draw them: live ticks whose values move every tick or stand still, and play ticks over a
// 500-record log. Reports ticks per second; the window ticks about 5.7 times a second, so the
// share of one core the window takes is 5.7 / ticks_per_second.
// Runs on the offscreen platform unless told otherwise.

#include "fake_main_window.h"
#include "fake_timers.h"
#include "formats/log_text.h"
#include "live/form3.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

const std::string kDeg(1, '\xB0');

std::string Field(int value, const char* unit = "") {
    return std::to_string(value) + unit;
}

// Values that move like a driven engine, different on every call.
void Drive(kv::LiveValues& v, int i) {
    v.Rpm = static_cast<std::int16_t>(900 + (i * 137) % 6000);
    v.RpmText = std::to_string(v.Rpm);
    v.Load = static_cast<std::int16_t>(-20 + (i * 3) % 40);
    v.LoadText = std::to_string(v.Load) + (v.Load > 0 ? "psi" : " Hg");
    v.Tps = static_cast<std::int16_t>((i * 9) % 100);
    v.TpsText = std::to_string(v.Tps);
    v.Timing = static_cast<std::int16_t>(10 + i % 30);
    v.TimingText = std::to_string(v.Timing);
    v.InjectorText = std::to_string(1 + i % 9) + "." + std::to_string(10 + i % 90) + "mS";
    v.WaterTemp = static_cast<std::int16_t>(70 + i % 20);
    v.WaterTempText = std::to_string(v.WaterTemp);
    v.AirTemp = static_cast<std::int16_t>(25 + i % 12);
    v.AirTempText = std::to_string(v.AirTemp);
    v.AfrText = std::to_string(11 + i % 6) + "." + std::to_string(i % 10);
    v.BatteryText = v.BatteryCopy = "13." + std::to_string(10 + i % 80);
    v.StatusWord = i % 20 < 10 ? "IDLE" : "RPMcrs";
    v.SensorFaults = i % 50 == 0 ? 65 : 64;
}

std::string FiveHundredRecords() {
    std::string log = "\r\n\tKorvadyne DATA Logger\r\n\r\n LOG\tRPM\r\n";
    for (int n = 1; n <= 500; ++n) {
        log += kv::FormatLogRecord(
            n, {Field(900 + (n * 137) % 6000), Field(n % 30, "psi"), Field(n % 100, "%"),
                Field(10 + n % 30) + kDeg, "2." + Field(10 + n % 90, "mS"),
                Field(70 + n % 20) + kDeg + "c", Field(25 + n % 12) + kDeg + "c", "13.75v",
                Field(11 + n % 6) + ".5", ".", ".", "IDLE", "."});
    }
    return log;
}

struct OpenWindow {
    explicit OpenWindow(std::string logText) {
        log.text = std::move(logText);
        state.LinkConnected = true;
        window = std::make_unique<kv::Form3>(mainWindow, state, log, timers);
        window->Form_Load();
        window->Command2_Click(); // the ECU status panel too
        Flush();
    }

    static void Flush() {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    kv::ConsoleState state;
    kv::LogBuffer log;
    kv::FakeTimerFactory timers;
    kv::test::FakeMainWindow mainWindow;
    std::unique_ptr<kv::Form3> window;
};

void Report(benchmark::State& bench, double ticks) {
    bench.counters["ticks_per_second"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
}

void BM_LiveTickMoving(benchmark::State& bench) {
    OpenWindow open("");
    int i = 0;
    for (auto _ : bench) {
        Drive(open.state.live, ++i);
        open.window->Timer1_Timer();
        OpenWindow::Flush();
    }
    Report(bench, i);
}
BENCHMARK(BM_LiveTickMoving);

void BM_LiveTickStill(benchmark::State& bench) {
    OpenWindow open("");
    Drive(open.state.live, 1);
    double ticks = 0;
    for (auto _ : bench) {
        open.window->Timer1_Timer();
        OpenWindow::Flush();
        ++ticks;
    }
    Report(bench, ticks);
}
BENCHMARK(BM_LiveTickStill);

void BM_PlayTick(benchmark::State& bench) {
    OpenWindow open(FiveHundredRecords());
    double ticks = 0;
    for (auto _ : bench) {
        if (!open.window->Player().Playing()) {
            open.window->PLAY_Click();
        }
        open.window->Timer1_Timer();
        OpenWindow::Flush();
        ++ticks;
    }
    Report(bench, ticks);
}
BENCHMARK(BM_PlayTick);

} // namespace
