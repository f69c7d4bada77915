// SPDX-License-Identifier: GPL-3.0-or-later
// The log explorer's speed. Targets: 1,000,000 samples (2,000 logs of 500 records) drawn in at
// most 0.2 s; a change of axis, colour or filter redrawn in at most 0.2 s; a folder of 200 logs
// opened in at most 1 s. Drawn offscreen into an image, as the window's plot paints itself.

#include "explorer/explorer_window.h"
#include "fake_clock.h"
#include "fake_dialogs.h"
#include "formats/axis_labels.h"
#include "formats/log_text.h"
#include "tables/matrix_dump.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <qcustomplot.h>

namespace kv {
namespace {

class Grid : public MapGridSource {
  public:
    std::string RowHeader(int row) const override { return RowHeaderCaption(0, row, false); }
    std::string ColumnHeader(int column) const override {
        return LoadAxisSet(0, "z").at(static_cast<std::size_t>(column - 1));
    }
    std::string CellText(int, int) const override { return "05.00"; }
};

// A logger log of `records` records of a car driven over most of the map; `seed` varies it.
std::string BuildLog(int records, int seed) {
    std::string log = BuildLogHeader(LogRecorder::LoggerWindow, {2024, 5, 17, 14, 5, 9});
    const char* loads[] = {"-25 Hg", "-18 Hg", "-10 Hg", "000 Hg", " 04psi", " 09psi", " 15psi"};
    for (int n = 1; n <= records; ++n) {
        const int k = n + seed * 7919;
        const int rpm = 800 + (k / 7 * 37) % 7000;
        const std::string afr = std::to_string(11 + k % 60 / 10) + "." + std::to_string(k % 10);
        std::string water = std::to_string(70 + k % 31);
        water.insert(0, 1, ' ');
        water += "\xB0"
                 "c";
        const std::string timing = std::to_string(8 + k % 27) + "\xB0";
        log += FormatLogRecord(n, {std::to_string(rpm), loads[(k / 11) % 7], " 35%", timing,
                                   "2.38mS", water,
                                   " 32\xB0"
                                   "c",
                                   "13.75v", afr, ".", ".", k % 50 == 0 ? "DECEL" : ".", "."});
    }
    return log;
}

struct Platform {
    ConsoleState state;
    LogBuffer log;
    FakeDialogs dialogs;
    FakeClock clock;
    std::unique_ptr<LogExplorerWindow> window;
    Platform() {
        window = std::make_unique<LogExplorerWindow>(LogExplorerContext{
            state, log, std::make_shared<Grid>(), dialogs, clock, "/tmp", {}, {}, {}, {}, nullptr});
        window->resize(1100, 700);
        window->Show();
    }
};

// 2,000 logs of 500 records in the window, made once.
Platform& Million() {
    static Platform* platform = [] {
        auto* p = new Platform;
        std::vector<ExplorerSource> sources;
        for (int i = 0; i < 2000; ++i) {
            sources.push_back(SourceFromLogText(
                SourceKind::LogFile, "log" + std::to_string(i) + ".KVL", BuildLog(500, i)));
        }
        p->window->AddSources(std::move(sources));
        return p;
    }();
    return *platform;
}

void Draw(LogExplorerWindow& window) {
    QImage image = window.Plot->toPixmap(900, 600).toImage();
    benchmark::DoNotOptimize(image.bits());
}

// The million samples drawn: the graphs filled from the samples and painted.
void BM_DrawMillion(benchmark::State& state) {
    Platform& p = Million();
    for (auto _ : state) {
        p.window->ResetZoom();
        p.window->SetColourField(SampleField::Load); // refills every graph
        Draw(*p.window);
    }
    state.counters["points"] = static_cast<double>(p.window->ScatterPoints());
}
BENCHMARK(BM_DrawMillion)->Unit(benchmark::kMillisecond)->Iterations(5);

// A change of the Y field (X keeps its order), of the X field (sorted again), of the colour and
// of a filter, each redrawn.
void BM_ChangeY(benchmark::State& state) {
    Platform& p = Million();
    bool flip = false;
    for (auto _ : state) {
        p.window->SetAxes(SampleField::Rpm, flip ? SampleField::Afr : SampleField::Timing);
        flip = !flip;
        Draw(*p.window);
    }
}
BENCHMARK(BM_ChangeY)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChangeX(benchmark::State& state) {
    Platform& p = Million();
    bool flip = false;
    for (auto _ : state) {
        p.window->SetAxes(flip ? SampleField::Rpm : SampleField::Water, SampleField::Afr);
        flip = !flip;
        Draw(*p.window);
    }
    p.window->SetAxes(SampleField::Rpm, SampleField::Afr);
}
BENCHMARK(BM_ChangeX)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChangeColour(benchmark::State& state) {
    Platform& p = Million();
    bool flip = false;
    for (auto _ : state) {
        p.window->SetColourField(flip ? std::optional<SampleField>(SampleField::Water)
                                      : std::nullopt);
        flip = !flip;
        Draw(*p.window);
    }
}
BENCHMARK(BM_ChangeColour)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChangeFilter(benchmark::State& state) {
    Platform& p = Million();
    bool flip = false;
    for (auto _ : state) {
        ExplorerFilter filter;
        filter.ranges = {{SampleField::Water, Comparison::Above, flip ? 80.0 : 90.0}};
        flip = !flip;
        p.window->SetFilter(filter);
        Draw(*p.window);
    }
    p.window->SetFilter({});
}
BENCHMARK(BM_ChangeFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AfrFilters(benchmark::State& state) {
    Platform& p = Million();
    for (auto _ : state) {
        ExplorerFilter filter;
        filter.afrFilters = true;
        p.window->SetFilter(filter);
        Draw(*p.window);
    }
    p.window->SetFilter({});
}
BENCHMARK(BM_AfrFilters)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Histogram(benchmark::State& state) {
    Platform& p = Million();
    p.window->SetView(ExplorerView::Histogram);
    int bins = 20;
    for (auto _ : state) {
        p.window->SetHistogramField(SampleField::Timing, bins++);
        Draw(*p.window);
    }
    p.window->SetView(ExplorerView::Scatter);
}
BENCHMARK(BM_Histogram)->Unit(benchmark::kMillisecond)->Iterations(5);

// A folder of 200 logs of 500 records opened into a fresh window and drawn.
void BM_OpenFolder(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kv-bench-explorer-folder";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 200; ++i) {
        std::ofstream(folder / ("drive" + std::to_string(1000 + i) + ".KVL"), std::ios::binary)
            << BuildLog(500, i);
    }
    for (auto _ : state) {
        state.PauseTiming();
        Platform p;
        state.ResumeTiming();
        p.window->AddFolder(folder.string());
        Draw(*p.window);
        state.counters["samples"] = static_cast<double>(p.window->ShownSamples());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OpenFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace kv
