// Opening a *.KVL log in the real logger window on the offscreen platform: Open Log (read the
// file, hand the text to the text box, redraw the chart) and the first paint of the window, at
// 1k, 10k and 100k records. The per_record figure must stay flat as the log grows; a 100k-record
// log must be open and painted in well under a second. The paging run moves the chart a page
// and selects the record under the cursor in the text, with a repaint each time.

#include "fake_dialogs.h"
#include "fake_main_window.h"
#include "fake_printer.h"
#include "fake_timers.h"
#include "logging/form4.h"
#include "logging/log_file.h"
#include "ui/adapters/clock.h"
#include "ui/adapters/sound.h"
#include "ui/components/byte_text_box.h"
#include "ui/components/strip_chart.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kv {
namespace {

namespace fs = std::filesystem;

// A recorded log of `records` records with moving values, idle marks and a few errors.
std::string LogOf(int records) {
    std::string log = "\r\n\tKorvadyne DATA Logger\t02:05:09 pm   Tuesday, June 16, 2009\r\n\r\n"
                      " LOG\tRPM\tLOAD\tT.P.S.\tTiming\tOutput\tWater\t Air\tBattery\tAFR\tAux 1\t"
                      "Aux 2\t Status\tErrors\r\n";
    log.reserve(static_cast<std::size_t>(records) * 110 + 200);
    for (int n = 1; n <= records; ++n) {
        log += "# " + std::to_string(n) + "\t" + std::to_string(900 + (n * 37) % 5600) + "\t " +
               std::to_string(n % 20) + "psi\t " + std::to_string(n % 100) + "%\t" +
               std::to_string(10 + n % 25) +
               "\xB0\t2.38mS\t 85\xB0"
               "c\t 32\xB0"
               "c\t13.75v\t" +
               std::to_string(12 + n % 4) + ".7\t.\t.\t" + (n % 7 == 0 ? "IDLE" : ".") + "\t" +
               (n % 500 == 0 ? "TPS" : ".") + "\t'\r\n";
    }
    return log;
}

struct LoggerBench {
    LoggerBench() {
        form = new Form4(
            Form4Context{state, log, logger, main, dialogs, sound, clock, timers, printer, "/tmp"});
        form->Form_Load();
        QApplication::processEvents();
    }
    ~LoggerBench() { delete form; }
    // Open Log on `path` and the first paint, once per iteration.
    void OpenEachIteration(benchmark::State& bench, const std::filesystem::path& path) {
        for (auto _ : bench) {
            dialogs.answerFile(path.string());
            form->open_Click();
            Paint();
            benchmark::DoNotOptimize(form->Strip1->pointCount());
        }
    }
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

fs::path LogFile(int records) {
    const fs::path path =
        fs::temp_directory_path() /
        ("kv-bench-logger-" + std::to_string(::getpid()) + "-" + std::to_string(records) + ".KVL");
    if (!fs::exists(path)) {
        WriteLogFile(path, LogOf(records));
    }
    return path;
}

void BM_OpenLogAndFirstPaint(benchmark::State& bench) {
    const int records = static_cast<int>(bench.range(0));
    const fs::path path = LogFile(records);
    LoggerBench window;
    window.OpenEachIteration(bench, path);
    if (window.form->Strip1->pointCount() != records || window.sound.beeps() != 0) {
        bench.SkipWithError("the log was not opened whole");
    }
    bench.counters["per_record"] = benchmark::Counter(
        records, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    fs::remove(path);
}
BENCHMARK(BM_OpenLogAndFirstPaint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Damaged files of `bytes` bytes: random bytes, and one long line without line ends holding
// records. They must open (and show whatever records they hold) without freezing the window.
std::string DamagedBytes(int kind, std::size_t bytes) {
    std::string text;
    text.reserve(bytes);
    std::uint32_t seed = 12345;
    while (text.size() < bytes) {
        seed = seed * 1664525u + 1013904223u;
        if (kind == 0) {
            text.push_back(static_cast<char>(seed >> 24));
        } else {
            text += "# " + std::to_string(seed % 1000) + "\t2500\t 08psi\t'";
        }
    }
    return text;
}

void BM_OpenDamagedLog(benchmark::State& bench) {
    const std::size_t bytes = static_cast<std::size_t>(bench.range(1));
    const fs::path path =
        fs::temp_directory_path() / ("kv-bench-damaged-" + std::to_string(::getpid()) + ".KVL");
    {
        const std::string content = DamagedBytes(static_cast<int>(bench.range(0)), bytes);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
    LoggerBench window;
    window.OpenEachIteration(bench, path);
    bench.counters["records"] = window.form->Strip1->pointCount();
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * bytes));
    fs::remove(path);
}
BENCHMARK(BM_OpenDamagedLog)
    ->Args({0, 8 << 20})
    ->Args({1, 8 << 20})
    ->Args({1, 1 << 20})
    ->Unit(benchmark::kMillisecond);

// Page Up, then the Left arrow's release: the read-out, the record selected in the text and
// a repaint, on a log of 100k records.
void BM_PageAndSelectRecord(benchmark::State& bench) {
    const int records = static_cast<int>(bench.range(0));
    const fs::path path = LogFile(records);
    LoggerBench window;
    window.dialogs.answerFile(path.string());
    window.form->open_Click();
    window.Paint();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(window.form->LogText, &home);
    int pages = 0;
    for (auto _ : bench) {
        for (int type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(static_cast<QEvent::Type>(type),
                          pages % 1000 == 999 ? Qt::Key_Home : Qt::Key_Up, Qt::NoModifier);
            QApplication::sendEvent(window.form->LogText, &key);
        }
        QKeyEvent left(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(window.form->LogText, &left);
        window.Paint();
        ++pages;
    }
    if (window.form->LogText->SelLength() == 0) {
        bench.SkipWithError("no record was selected");
    }
    fs::remove(path);
}
BENCHMARK(BM_PageAndSelectRecord)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv
