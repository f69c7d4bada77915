// SPDX-License-Identifier: GPL-3.0-or-later
// Converting a data log of 100,000 records to CSV: the conversion alone, and the whole job of
// korvadyne-log2csv (read the file, convert, save the CSV atomically). Target: under 0.5 s.

#include "core/text_file.h"
#include "formats/log_text.h"
#include "link/console_state.h"
#include "logging/log_csv.h"
#include "logging/log_file.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr int kRecords = 100000;

// A logger text of `records` records with changing engine values, as the logger writes it.
std::string BuildLog(int records) {
    std::string log = BuildLogHeader(LogRecorder::LoggerWindow, {2009, 6, 16, 14, 5, 9});
    ConsoleState state;
    LiveValues& live = state.live;
    live.TimingText = std::string("18");
    live.InjectorText = std::string("2.38mS");
    live.WaterTempText = std::string(" 85");
    live.AirTempText = std::string(" 32");
    live.BatteryText = std::string("13.75");
    live.StatusWord = std::string(".");
    live.SensorFaultText = std::string(".");
    for (int n = 1; n <= records; ++n) {
        live.RpmText = std::to_string(800 + (n * 37) % 6000);
        live.LoadText = n % 3 == 0 ? std::string("-10 Hg") : std::string(" 08psi");
        live.TpsText = std::to_string(10 + n % 90);
        live.AfrText = n % 2 == 0 ? std::string("14.7") : std::string("12.35");
        log += BuildLogRecord(state, n, live.AfrText);
    }
    return log;
}

void BM_LogTextToCsv(benchmark::State& bench) {
    const std::string log = BuildLog(kRecords);
    std::size_t bytes = 0;
    for (auto _ : bench) {
        const LogCsv csv = LogTextToCsv(log);
        bytes = csv.text.size();
        benchmark::DoNotOptimize(csv.text.data());
    }
    bench.counters["records"] = kRecords;
    bench.counters["csv_MB"] = static_cast<double>(bytes) / 1e6;
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                            static_cast<std::int64_t>(log.size()));
}
BENCHMARK(BM_LogTextToCsv)->Unit(benchmark::kMillisecond);

// Read the *.KVL file, convert it, save the CSV: what the tool and Save Log as CSV do.
void BM_KvlFileToCsvFile(benchmark::State& bench) {
    const fs::path folder =
        fs::temp_directory_path() / ("kv-bench-log-csv-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    WriteLogFile(folder / "run.KVL", BuildLog(kRecords));
    for (auto _ : bench) {
        const std::string log = ReadTextFileBytes(folder / "run.KVL");
        WriteLogCsvFile(folder / "run.csv", log);
    }
    bench.counters["records"] = kRecords;
    fs::remove_all(folder);
}
BENCHMARK(BM_KvlFileToCsvFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv

BENCHMARK_MAIN();
