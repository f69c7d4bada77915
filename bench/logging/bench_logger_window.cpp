// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a *.KVL log in the real logger window on the offscreen platform: Open Log (read the
// file, hand the text to the text box, redraw the chart) and the first paint of the window, at
// 1k, 10k and 100k records. The per_record figure must stay flat as the log grows; a 100k-record
// log must be open and painted in well under a second. The paging run moves the chart a page
// and selects the record under the cursor in the text, with a repaint each time.

#include "logger_bench.h"
#include "logging/log_file.h"
#include "ui/components/byte_text_box.h"

#include <QKeyEvent>

namespace kv {
namespace {

namespace fs = std::filesystem;
using bench::LoggerBench;
using bench::LogOf;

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
