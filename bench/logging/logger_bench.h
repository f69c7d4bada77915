// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logger window on the fakes for the benchmarks, and the logs they open: recorded logs of
// any length with moving values, idle marks and a few errors, and logs of nothing but "#'"
// lines (a record each, with no fields).

#include "fake_clock.h"
#include "fake_dialogs.h"
#include "fake_main_window.h"
#include "fake_printer.h"
#include "fake_sound.h"
#include "fake_timers.h"
#include "logging/form4.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/sound.h"
#include "ui/components/strip_chart.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kv::bench {

// One record of a recorded log, numbered n.
inline std::string RecordOf(int n) {
    return "# " + std::to_string(n) + "\t" + std::to_string(900 + (n * 37) % 5600) + "\t " +
           std::to_string(n % 20) + "psi\t " + std::to_string(n % 100) + "%\t" +
           std::to_string(10 + n % 25) +
           "\xB0\t2.38mS\t 85\xB0"
           "c\t 32\xB0"
           "c\t13.75v\t" +
           std::to_string(12 + n % 4) + ".7\t.\t.\t" + (n % 7 == 0 ? "IDLE" : ".") + "\t" +
           (n % 500 == 0 ? "TPS" : ".") + "\t'\r\n";
}

// A recorded log of `records` records.
inline std::string LogOf(int records) {
    std::string log = "\r\n\tKorvadyne DATA Logger\t02:05:09 pm   Tuesday, June 16, 2009\r\n\r\n"
                      " LOG\tRPM\tLOAD\tT.P.S.\tTiming\tOutput\tWater\t Air\tBattery\tAFR\tAux 1\t"
                      "Aux 2\t Status\tErrors\r\n";
    log.reserve(static_cast<std::size_t>(records) * 110 + 200);
    for (int n = 1; n <= records; ++n) {
        log += RecordOf(n);
    }
    return log;
}

// `lines` lines of "#'" alone: as many records, every field empty.
inline std::string BareMarkLog(int lines) {
    std::string log;
    log.reserve(static_cast<std::size_t>(lines) * 4);
    for (int n = 0; n < lines; ++n) {
        log += "#'\r\n";
    }
    return log;
}

// A file in the temporary folder holding `bytes`, removed with the object.
class TempLogFile {
  public:
    TempLogFile(const std::string& name, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("kv-bench-" + std::to_string(::getpid()) + "-" + name + ".KVL")) {
        std::FILE* file = std::fopen(path_.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    ~TempLogFile() { std::filesystem::remove(path_); }
    TempLogFile(const TempLogFile&) = delete;
    TempLogFile& operator=(const TempLogFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct LoggerBench {
    LoggerBench() {
        form = new Form4(
            Form4Context{state, log, logger, main, dialogs, sound, clock, timers, printer, "/tmp"});
        form->Form_Load();
        QApplication::processEvents();
    }
    ~LoggerBench() { delete form; }
    LoggerBench(const LoggerBench&) = delete;
    LoggerBench& operator=(const LoggerBench&) = delete;

    // Open Log on `path` and the first paint, once per iteration; Clear Log (untimed) before,
    // so that no iteration finds the log's records walked already.
    void OpenEachIteration(benchmark::State& bench, const std::filesystem::path& path) {
        for (auto _ : bench) {
            bench.PauseTiming();
            form->clear_Click();
            Paint();
            bench.ResumeTiming();
            Open(path);
            benchmark::DoNotOptimize(form->Strip1->pointCount());
        }
    }
    void Open(const std::filesystem::path& path) {
        dialogs.answerFile(path.string());
        form->open_Click();
        Paint();
    }
    // Everything the event loop has to do, the window painted.
    void Paint() {
        QApplication::sendPostedEvents();
        form->repaint();
        QApplication::processEvents();
    }

    ConsoleState state;
    LogBuffer log;
    LoggerState logger;
    test::FakeMainWindow main;
    FakeDialogs dialogs;
    FakeSound sound;
    FakeClock clock;
    FakeTimerFactory timers;
    FakePrinter printer;
    Form4* form = nullptr;
};

} // namespace kv::bench
