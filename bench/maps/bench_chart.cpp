// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the 3D chart window on a full map with the real Qt Data Visualization chart: the time
// from the request to the first frame of the chart on the screen. Run it on a display with
// OpenGL, e.g. under Xvfb with Mesa's software renderer:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/maps/bench_chart
// Each opening is timed by hand (UseManualTime): from making the window until the chart reports
// its first frame drawn; the window is closed and deleted outside the timing.

#include "fake_main_window.h"
#include "link/console_state.h"
#include "maps/form5.h"
#include "maps/qt_map_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

// A full dump as the ECU sends it: 256 cells of a plausible fuel map and the block's end.
std::string FullMapDump() {
    std::string dump;
    for (int row = 1; row <= 16; ++row) {
        for (int cell = 16; cell >= 1; --cell) {
            const int value = 120 + 45 * (cell - 1) + 12 * (row - 1);
            const int digits[] = {value / 1000 % 10, value / 100 % 10, value / 10 % 10, value % 10};
            dump += ' ';
            for (const int d : digits) {
                dump += static_cast<char>('0' + d);
            }
        }
    }
    return dump + '\x03';
}

void BM_OpenChartWindowToFirstFrame(benchmark::State& run) {
    kv::ConsoleState state;
    state.receiver.MapDumpText = FullMapDump();
    state.live.StatusE = 48;
    kv::test::FakeMainWindow main;
    double buildSeconds = 0;
    for (auto _ : run) {
        state.receiver.MapDumpReady = true;
        bool shown = false;
        QElapsedTimer clock;
        clock.start();
        auto makeChart = [&shown](QWidget* parent) -> std::unique_ptr<kv::MapChart> {
            auto chart = std::make_unique<kv::QtMapChart>(parent);
            chart->onFrameShown = [&shown] { shown = true; };
            return chart;
        };
        auto* window = new kv::Form5(state, main, makeChart);
        window->Form_Load();
        buildSeconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
        while (!shown && clock.elapsed() < 10000) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (!shown) {
            run.SkipWithError("the chart showed no frame within 10 s (no OpenGL display?)");
        }
        run.SetIterationTime(seconds);
        window->Chart().onPointChosen = nullptr;
        delete window;
        QApplication::processEvents();
    }
    // Of the time to the first frame, what making the window, the chart and its data took
    // before the event loop ran (the rest is the first expose and drawing).
    run.counters["build_ms"] =
        benchmark::Counter(buildSeconds * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenChartWindowToFirstFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
