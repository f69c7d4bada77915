// SPDX-License-Identifier: GPL-3.0-or-later
// An hour's drive recording as the drive recorder writes it (86,400 frames at the link's pace,
// received in chunks, with the logger's 500 records marked), read back: the reader alone, the
// logger's log rebuilt after a crash, and every frame as a record (korvadyne-log2csv).

#include "logging/drive_logs.h"
#include "ui/adapters/drive_recording_reader.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string HourRecording() {
    std::string frame = std::string("000i") + "IGN  R 4  =12.50" + "Rpm   VW " + "  12.50" + "@" +
                        "3C" + "28" + " 05" + "15" + "20" + " 85" + " 30" + "14.7" + "C8" +
                        "15152A2A" + "3" + "4" + " " + "@@@@@@" + " ";
    std::string text = kv::FormatLinkSessionLine("2026-12-13 10:00:00 UTC") + "# 0 port 1 opened\n";
    text += "# 1 " +
            kv::FormatDriveMark(kv::DriveMarkKind::LogStart, "\r\n\tKorvadyne DATA Logger\r\n") +
            "\n";
    constexpr int kFrames = 86'400; // one every ~42 ms for an hour
    int record = 0;
    for (int n = 0; n < kFrames; ++n) {
        const std::int64_t ms = n * 3'600'000LL / kFrames;
        frame[39] = "0123456789ABCDEF"[n % 16];
        const std::string wire = "\x01" + frame + "\x04";
        // The serial driver hands the bytes over in a few pieces.
        text += kv::FormatLinkChunkLine(ms, kv::LinkDirection::Received, wire.substr(0, 30));
        text += kv::FormatLinkChunkLine(ms + 15, kv::LinkDirection::Received, wire.substr(30));
        if (record < 500 && n % 4 == 0) {
            text += "# " + std::to_string(ms + 20) + " " +
                    kv::FormatDriveMark(kv::DriveMarkKind::LogRecord, std::to_string(++record)) +
                    "\n";
        }
    }
    return text;
}

const std::string& Hour() {
    static const std::string text = HourRecording();
    return text;
}

void BM_HourRead(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::ReadDriveRecording(Hour()));
    }
    state.counters["MB"] = static_cast<double>(Hour().size()) / 1e6;
}
BENCHMARK(BM_HourRead)->Unit(benchmark::kMillisecond);

void BM_HourRebuildLoggerLog(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::RebuildDriveLog(kv::ReadDriveRecording(Hour())));
    }
}
BENCHMARK(BM_HourRebuildLoggerLog)->Unit(benchmark::kMillisecond);

void BM_HourEveryFrame(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(kv::DriveFramesAsLog(kv::ReadDriveRecording(Hour()), 0));
    }
}
BENCHMARK(BM_HourEveryFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
