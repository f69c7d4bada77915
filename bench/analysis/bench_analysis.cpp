// SPDX-License-Identifier: GPL-3.0-or-later
// The AFR cell analysis: a 100,000-record log binned and shown in the window (target: at most
// 0.2 s, the click on "Use the current log" to the heat map drawn), the log's parts on their
// own, and the live step of one complete frame, with and without drawing what it changed.

#include "analysis/afr_analysis_window.h"
#include "analysis/afr_heat_map.h"
#include "analysis/log_samples.h"
#include "fake_clock.h"
#include "fake_sound.h"
#include "formats/axis_labels.h"
#include "formats/log_text.h"
#include "tables/matrix_dump.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace kv {
namespace {

constexpr int kRecords = 100000;

class Grid : public MapGridSource {
  public:
    std::string RowHeader(int row) const override { return RowHeaderCaption(0, row, false); }
    std::string ColumnHeader(int column) const override {
        return LoadAxisSet(0, "z").at(static_cast<std::size_t>(column - 1));
    }
    std::string CellText(int, int) const override { return "05.00"; }
};

// A logger text of `records` records of a car driven over most of the map, with fuel cuts.
std::string BuildLog(int records) {
    std::string log = BuildLogHeader(LogRecorder::LoggerWindow, {2024, 5, 17, 14, 5, 9});
    const char* loads[] = {"-25 Hg", "-18 Hg", "-10 Hg", "000 Hg", " 04psi", " 09psi", " 15psi"};
    for (int n = 1; n <= records; ++n) {
        const int rpm = 800 + (n / 7 * 37) % 7000;
        const char* load = loads[(n / 11) % 7];
        const std::string afr = std::to_string(12 + n % 40 / 10) + "." + std::to_string(n % 10);
        const char* status = n % 50 == 0 ? "DECEL" : n % 97 == 0 ? "Pumps" : ".";
        log += FormatLogRecord(n, {std::to_string(rpm), load, " 35%", "18\xB0", "2.38mS",
                                   " 85\xB0"
                                   "c",
                                   " 32\xB0"
                                   "c",
                                   "13.75v", afr, ".", ".", status, "."});
    }
    return log;
}

const std::string& Log() {
    static const std::string log = BuildLog(kRecords);
    return log;
}

struct Platform {
    ConsoleState state;
    LogBuffer log;
    FakeSound sound;
    FakeClock clock;
    class NoDialogs : public Dialogs {
        void showMessage(const std::string&, MessageIcon) override {}
        std::optional<FileDialogAnswer> openFile(const FileDialogRequest&) override { return {}; }
        std::optional<FileDialogAnswer> saveFile(const FileDialogRequest&) override { return {}; }
        std::optional<std::string> inputBox(const std::string&, const std::string&,
                                            const std::string&) override {
            return {};
        }
    } dialogs;

    std::unique_ptr<AfrAnalysisWindow> OpenWindow() {
        auto window = std::make_unique<AfrAnalysisWindow>(AfrAnalysisContext{
            state, log, std::make_shared<Grid>(), dialogs, sound, clock, "", nullptr, nullptr});
        window->Show();
        QApplication::processEvents();
        return window;
    }
};

void Draw() {
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// The whole command: parse, place on the axes, sort through the filters, show every cell and
// draw the heat map.
void BM_LogBinnedAndShown(benchmark::State& bench) {
    Platform platform;
    platform.log.text = Log();
    const std::unique_ptr<AfrAnalysisWindow> window = platform.OpenWindow();
    for (auto _ : bench) {
        window->StartButton->click(); // back to an empty live table, so every cell changes
        Draw();
        window->CurrentLogButton->click();
        Draw();
    }
    bench.counters["records"] = kRecords;
    bench.counters["damaged"] = static_cast<double>(window->Analysis().Log().damaged);
}
BENCHMARK(BM_LogBinnedAndShown)->Unit(benchmark::kMillisecond);

void BM_ParseLog(benchmark::State& bench) {
    for (auto _ : bench) {
        benchmark::DoNotOptimize(ParseAfrLog(Log()).points.data());
    }
}
BENCHMARK(BM_ParseLog)->Unit(benchmark::kMillisecond);

void BM_BinAndSortLog(benchmark::State& bench) {
    const ParsedLog parsed = ParseAfrLog(Log());
    AnalysisAxes axes = AxesFromHeaders({}, LoadAxisSet(0, "z"), 0);
    AfrCollector collector;
    for (auto _ : bench) {
        collector.Replace(BinLog(parsed, axes));
        benchmark::DoNotOptimize(collector.Accepted());
    }
}
BENCHMARK(BM_BinAndSortLog)->Unit(benchmark::kMillisecond);

// One complete frame while collecting, the engine moving from cell to cell now and then: the
// work OnFrameComplete does itself (state.range(0) 1: and drawing what it changed).
void BM_LiveFrame(benchmark::State& bench) {
    Platform platform;
    const std::unique_ptr<AfrAnalysisWindow> window = platform.OpenWindow();
    window->StartButton->click();
    Draw();
    const bool draw = bench.range(0) != 0;
    LiveValues& live = platform.state.live;
    live.PageLetter = std::string("z");
    live.ScreenModeTag = std::string(" VW");
    live.WaterTemp = 85;
    live.AfrText = std::string("14.7");
    int frame = 0;
    for (auto _ : bench) {
        ++frame;
        live.LivePage = static_cast<std::int16_t>(1 + frame / 48 % 16);
        live.LiveRef = static_cast<std::int16_t>(1 + frame / 24 % 16);
        window->OnFrameComplete();
        if (draw) {
            Draw();
        }
    }
}
BENCHMARK(BM_LiveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
