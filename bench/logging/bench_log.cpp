// SPDX-License-Identifier: GPL-3.0-or-later
// Cost per record of building, saving, loading and scanning data logs, at 1k, 10k and 100k
// records; the per_record figure must stay flat as the log grows. The damaged-text runs show
// the same for texts full of "#" and without line breaks, per byte.

#include "core/text_file.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "link/console_state.h"
#include "logging/log_file.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr DateTime kStart{2009, 6, 16, 14, 5, 9};

// Live values of a frame at 2500 rpm and 8 psi. The texts are moved in, not assigned from
// literals, which GCC 12 at -O3 wrongly flags with -Wrestrict.
ConsoleState SampleState() {
    ConsoleState state;
    LiveValues& live = state.live;
    live.RpmText = std::string("2500");
    live.LoadText = std::string(" 08psi");
    live.TpsText = std::string("35");
    live.TimingText = std::string("18");
    live.InjectorText = std::string("2.38mS");
    live.WaterTempText = std::string(" 85");
    live.AirTempText = std::string(" 32");
    live.BatteryText = std::string("13.75");
    live.AfrText = std::string("14.7");
    live.StatusWord = std::string(".");
    live.SensorFaultText = std::string(".");
    return state;
}

std::string BuildLog(int records) {
    std::string log = BuildLogHeader(LogRecorder::LoggerWindow, kStart);
    ConsoleState state = SampleState();
    for (int n = 1; n <= records; ++n) {
        state.live.RpmText = std::to_string(800 + (n * 37) % 6000);
        log += BuildLogRecord(state, n, state.live.AfrText);
    }
    return log;
}

// What the chart redraw does with every record: find it and read its nine plotted fields.
double ScanLog(const std::string& log) {
    double sum = 0;
    std::size_t records = 0;
    for (LogRecordMatch r = NextLogRecord(log, 0); r.position != 0;
         r = NextLogRecord(log, r.position)) {
        for (int k = kLogFieldRpm; k <= kLogFieldAfr; ++k) {
            sum += static_cast<double>(LogRecordField(r.line, k).size());
        }
        ++records;
    }
    return sum + static_cast<double>(records);
}

fs::path BenchFile() {
    const fs::path folder =
        fs::temp_directory_path() / ("kv-bench-log-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder / "BENCH.KVL";
}

void CountRecords(benchmark::State& state, std::int64_t records) {
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(records),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BuildLog(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildLog(records));
    }
    CountRecords(state, records);
}

void BM_WriteLogFile(benchmark::State& state) {
    const std::string log = BuildLog(static_cast<int>(state.range(0)));
    const fs::path file = BenchFile();
    for (auto _ : state) {
        WriteLogFile(file, log);
    }
    CountRecords(state, state.range(0));
    fs::remove_all(file.parent_path());
}

void BM_ReadLogFile(benchmark::State& state) {
    const fs::path file = BenchFile();
    WriteLogFile(file, BuildLog(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadLogFile(file));
    }
    CountRecords(state, state.range(0));
    fs::remove_all(file.parent_path());
}

void BM_ScanLog(benchmark::State& state) {
    const std::string log = BuildLog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanLog(log));
    }
    CountRecords(state, state.range(0));
}

// Build, save, load and scan in one go, as a session of the logger window would.
void BM_LogRoundTrip(benchmark::State& state) {
    const fs::path file = BenchFile();
    for (auto _ : state) {
        WriteLogFile(file, BuildLog(static_cast<int>(state.range(0))));
        benchmark::DoNotOptimize(ScanLog(ReadLogFile(file)));
    }
    CountRecords(state, state.range(0));
    fs::remove_all(file.parent_path());
}

// Damaged texts, per byte: random bytes rich in "#", and one long line of "#" with a "'"
// every 200 characters (many overlapping records, no line break).
std::string DamagedText(std::size_t bytes, bool oneLine) {
    std::string text(bytes, '#');
    if (oneLine) {
        for (std::size_t i = 199; i < bytes; i += 200) {
            text[i] = '\'';
        }
        return text;
    }
    std::mt19937 random(7);
    const std::string alphabet("##\t'\r\nx\0\xB0", 9);
    for (char& c : text) {
        c = alphabet[random() % alphabet.size()];
    }
    return text;
}

void ScanDamaged(benchmark::State& state, bool oneLine) {
    const std::string text = DamagedText(static_cast<std::size_t>(state.range(0)), oneLine);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScanLog(text));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["per_byte"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BM_ScanRandomBytes(benchmark::State& state) {
    ScanDamaged(state, false);
}
void BM_ScanOneLineOfHashes(benchmark::State& state) {
    ScanDamaged(state, true);
}

void BM_ReadFileWithoutLineBreaks(benchmark::State& state) {
    const fs::path file = BenchFile();
    WriteTextFileAtomically(file, std::string(static_cast<std::size_t>(state.range(0)), 'x'));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadLogFile(file));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    fs::remove_all(file.parent_path());
}

// The file benchmarks count wall time, so the flush to disk that every save waits for shows.
BENCHMARK(BM_BuildLog)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLogFile)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLogFile)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanLog)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogRoundTrip)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanRandomBytes)
    ->RangeMultiplier(50)
    ->Range(1 << 20, 50 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanOneLineOfHashes)
    ->RangeMultiplier(50)
    ->Range(1 << 20, 50 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileWithoutLineBreaks)
    ->RangeMultiplier(50)
    ->Range(1 << 20, 50 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv

BENCHMARK_MAIN();
