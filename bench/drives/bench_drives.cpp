// SPDX-License-Identifier: GPL-3.0-or-later
// An hour's drive recording (86,400 frames at the link's pace, each received in two chunks, a
// key sent now and then, the logger's records marked) opened in the recorded drives window:
// read from disk with its frames, summary and chart series (the budget: 0.3 s), the chart
// drawn, and the whole selection of the drive in the window (reading, chart, stretch).

#include "core/text_file.h"
#include "drives/drive_chart.h"
#include "drives/drive_chart_data.h"
#include "drives/drive_summary.h"
#include "drives/recorded_drives_window.h"
#include "fake_dialogs.h"
#include "fake_sound.h"
#include "temp_folder.h"
#include "test_frame.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <QImage>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

constexpr int kFrames = 86'400; // one every ~42 ms for an hour

std::string HourRecording() {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string text = kv::FormatLinkSessionLine("2026-12-13 10:00:00 UTC") + "# 0 port 1 opened\n";
    int record = 0;
    for (int n = 0; n < kFrames; ++n) {
        const std::int64_t ms = n * 3'600'000LL / kFrames;
        // A drive: speed, load and mixture wander, the cell follows, status bits come and go.
        const int rpm = 10 + (n / 7) % 80;
        const int load = (n / 11) % 25 - 12;
        std::string loadText = std::to_string(load);
        loadText = std::string(3 - loadText.size(), ' ') + loadText;
        const std::string afr =
            "1" + std::to_string(1 + (n / 5) % 7) + "." + std::to_string(n % 10);
        kv::test::TestFrame frame;
        frame.Set(4, "z")
            .Set(40, std::string{kHex[static_cast<std::size_t>(rpm / 16)],
                                 kHex[static_cast<std::size_t>(rpm % 16)]})
            .Set(42, loadText)
            .Set(55, afr)
            .SetCode(69, 48 + (load + 12) * 15 / 24)
            .SetCode(70, 48 + rpm * 15 / 89)
            .SetCode(72, 64 | ((n / 40) % 9 == 0 ? 0x10 : 0))
            .SetCode(73, 64 | ((n / 30) % 13 == 0 ? 0x04 : 0));
        const std::string wire = frame.Wire();
        text += kv::FormatLinkChunkLine(ms, kv::LinkDirection::Received, wire.substr(0, 30));
        text += kv::FormatLinkChunkLine(ms + 15, kv::LinkDirection::Received, wire.substr(30));
        if (n % 500 == 0) {
            text += kv::FormatLinkChunkLine(ms + 16, kv::LinkDirection::Sent, "*");
        }
        if (record < 500 && n % 4 == 0) {
            text += "# " + std::to_string(ms + 20) + " " +
                    kv::FormatDriveMark(kv::DriveMarkKind::LogRecord, std::to_string(++record)) +
                    "\n";
        }
    }
    return text;
}

struct HourFile {
    kv::testing::TempFolder folder;
    std::filesystem::path path = folder / "2026-12-13_10-00-00Z.kvlink";
    HourFile() {
        std::ofstream file(path, std::ios::binary);
        file << HourRecording();
    }
};

const HourFile& Hour() {
    static const HourFile file;
    return file;
}

constexpr std::size_t kChartColumns = 1200;

// What selecting a drive costs before anything is drawn: the file read from disk, its frames,
// its summary and the chart's series.
void BM_HourReadSummaryAndChartSeries(benchmark::State& state) {
    Hour(); // written once, before the timing
    std::size_t frames = 0;
    for (auto _ : state) {
        const kv::DriveFrames read = kv::DriveRecordingFrames(kv::ReadDriveRecording(
            kv::ReadRegularFileBytes(Hour().path, kv::kLinkRecordingMaxBytes)));
        benchmark::DoNotOptimize(kv::SummariseDrive(read));
        benchmark::DoNotOptimize(kv::DriveChartOf(read, kChartColumns));
        frames = read.frames.size();
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(Hour().path)) / 1e6;
}
BENCHMARK(BM_HourReadSummaryAndChartSeries)->Unit(benchmark::kMillisecond);

// The chart of an hour drawn at the window's size.
void BM_HourChartDrawn(benchmark::State& state) {
    const kv::DriveFrames read = kv::DriveRecordingFrames(
        kv::ReadDriveRecording(kv::ReadRegularFileBytes(Hour().path, kv::kLinkRecordingMaxBytes)));
    kv::DriveChart chart;
    chart.resize(900, 260);
    chart.SetSeries(kv::DriveChartOf(read, kChartColumns));
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_HourChartDrawn)->Unit(benchmark::kMillisecond);

// Selecting the hour in the window: reading, summary, chart series, stretch, and the chart
// drawn.
void BM_HourSelectedInWindow(benchmark::State& state) {
    kv::FakeDialogs dialogs;
    kv::FakeSound sound;
    kv::DriveSettings settings;
    settings.folder = Hour().folder.path();
    kv::RecordedDrivesWindow window(kv::RecordedDrivesContext{settings, "", dialogs, sound});
    window.resize(900, 700);
    window.RefreshList();
    window.FinishSummaries();
    QImage image(window.Chart->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.DrivesTable->clearSelection();
        window.SelectRow(0);
        window.Chart->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["frames"] = static_cast<double>(window.Frames().frames.size());
}
BENCHMARK(BM_HourSelectedInWindow)->Unit(benchmark::kMillisecond);

} // namespace
