// SPDX-License-Identifier: GPL-3.0-or-later
// The logger window with logs up to the 64 MB a log file may have: a file of nothing but "#'"
// lines (16 million records) and a recorded log of 600,000 records. Each step is timed on its
// own, the window painted after it: opening, ReDraw Log, the page keys, End, Home, the cursor
// keys and the text view's own scrolling. worst_ms is the longest single stall of the window.
//
// The floor: the same bytes handed to a plain QPlainTextEdit (the view the logger's text box
// is built on) and shown, timed in the same run as opening them in the logger, so the two
// figures meet the same machine load. ratio = open / floor.

#include "logger_bench.h"
#include "ui/components/byte_text_box.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>

namespace kv::bench {
namespace {

enum LogKind { kBareMarks = 0, kRecorded = 1 };

// 64,000,000 bytes, and about 63 MB: both under the 64 MB a log file may have.
constexpr int kBareMarkLines = 16'000'000;
constexpr int kRecordedRecords = 600'000;

std::string BigLog(int kind) {
    return kind == kBareMarks ? BareMarkLog(kBareMarkLines) : LogOf(kRecordedRecords);
}

int BigLogRecords(int kind) {
    return kind == kBareMarks ? kBareMarkLines : kRecordedRecords;
}

const char* KindName(int kind) {
    return kind == kBareMarks ? "bare-marks" : "recorded";
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Times steps one by one and keeps the longest.
class StallMeter {
  public:
    double Time(const std::function<void()>& step) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        step();
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        const double cpu = ProcessCpuSeconds() - cpuStart;
        worst_ = std::max(worst_, seconds);
        worstCpu_ = std::max(worstCpu_, cpu);
        return seconds;
    }
    void Report(benchmark::State& bench) const {
        bench.counters["worst_ms"] = worst_ * 1e3;
        bench.counters["worst_cpu_ms"] = worstCpu_ * 1e3;
    }

  private:
    double worst_ = 0;
    double worstCpu_ = 0;
};

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers);
        QApplication::sendEvent(target, &event);
    }
}

// The logger window holding one of the big logs, opened once.
struct BigLogWindow {
    explicit BigLogWindow(benchmark::State& bench)
        : kind(static_cast<int>(bench.range(0))), file(KindName(kind), BigLog(kind)) {
        window.Open(file.path());
        if (window.form->Strip1->pointCount() != BigLogRecords(kind) || window.sound.beeps() != 0) {
            bench.SkipWithError("the log was not opened whole");
        }
    }
    // Presses and lets go of `key` in the text box, then paints: one timed step.
    void Step(benchmark::State& bench, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        bench.SetIterationTime(meter.Time([&] {
            SendKey(window.form->LogText, key, modifiers);
            window.Paint();
        }));
    }
    void Untimed(int key) {
        SendKey(window.form->LogText, key);
        window.Paint();
    }

    int kind;
    TempLogFile file;
    LoggerBench window;
    StallMeter meter;
};

void BM_BigLogOpen(benchmark::State& bench) {
    const int kind = static_cast<int>(bench.range(0));
    const TempLogFile file(KindName(kind), BigLog(kind));
    StallMeter meter;
    for (auto _ : bench) {
        LoggerBench window;
        bench.SetIterationTime(meter.Time([&] { window.Open(file.path()); }));
        if (window.form->Strip1->pointCount() != BigLogRecords(kind)) {
            bench.SkipWithError("the log was not opened whole");
        }
    }
    meter.Report(bench);
}

void BM_BigLogRedraw(benchmark::State& bench) {
    BigLogWindow big(bench);
    for (auto _ : bench) {
        bench.SetIterationTime(big.meter.Time([&] {
            big.window.form->WRITEchart_Click();
            big.window.Paint();
        }));
    }
    big.meter.Report(bench);
}

// Insert Notes (a note at the top of the text), then ReDraw Log of the text so changed: each a
// step of its own.
void BM_BigLogNoteAndRedraw(benchmark::State& bench) {
    BigLogWindow big(bench);
    for (auto _ : bench) {
        big.window.dialogs.answerInput("run " + std::to_string(bench.iterations()));
        bench.counters["note_ms"] += 1e3 * big.meter.Time([&] {
            big.window.form->Note_Click();
            big.window.Paint();
        }) / static_cast<double>(bench.max_iterations);
        bench.SetIterationTime(big.meter.Time([&] {
            big.window.form->WRITEchart_Click();
            big.window.Paint();
        }));
    }
    big.meter.Report(bench);
}

// Page Up two hundred times from the first page, then Page Down two hundred times, and so on.
void BM_BigLogPaging(benchmark::State& bench) {
    BigLogWindow big(bench);
    big.Untimed(Qt::Key_Home);
    int pages = 0;
    for (auto _ : bench) {
        big.Step(bench, (pages++ / 200) % 2 == 0 ? Qt::Key_PageUp : Qt::Key_PageDown);
    }
    big.meter.Report(bench);
}

void BM_BigLogEnd(benchmark::State& bench) {
    BigLogWindow big(bench);
    for (auto _ : bench) {
        big.Untimed(Qt::Key_Home);
        big.Step(bench, Qt::Key_End);
    }
    big.meter.Report(bench);
}

void BM_BigLogHome(benchmark::State& bench) {
    BigLogWindow big(bench);
    for (auto _ : bench) {
        big.Untimed(Qt::Key_End);
        big.Step(bench, Qt::Key_Home);
    }
    big.meter.Report(bench);
}

// The Right arrow at the end of the log, the Left arrow at its start: the cursor read-out and
// the record selected in the text at each step.
void BM_BigLogCursorKeys(benchmark::State& bench) {
    BigLogWindow big(bench);
    big.Untimed(bench.range(1) == 0 ? Qt::Key_End : Qt::Key_Home);
    for (auto _ : bench) {
        big.Step(bench, bench.range(1) == 0 ? Qt::Key_Left : Qt::Key_Right);
    }
    big.meter.Report(bench);
}

// The text view (View Text): Page Down through the text, now and then to its end and back to
// its start with Ctrl+End and Ctrl+Home, and the scroll bar dragged to places all over the text.
void BM_BigLogTextScroll(benchmark::State& bench) {
    BigLogWindow big(bench);
    big.window.form->Command1_Click();
    big.window.Paint();
    int step = 0;
    std::uint32_t seed = 7;
    for (auto _ : bench) {
        switch (step++ % 100) {
        case 49:
            big.Step(bench, Qt::Key_End, Qt::ControlModifier);
            break;
        case 99:
            big.Step(bench, Qt::Key_Home, Qt::ControlModifier);
            break;
        case 20:
        case 70:
        case 90:
            bench.SetIterationTime(big.meter.Time([&] {
                QScrollBar* bar = big.window.form->LogText->TextScrollBar();
                seed = seed * 1664525u + 1013904223u;
                bar->setSliderPosition(static_cast<int>(seed % static_cast<std::uint32_t>(
                                                                std::max(1, bar->maximum()))));
                bar->triggerAction(QAbstractSlider::SliderMove);
                big.window.Paint();
            }));
            break;
        default:
            big.Step(bench, step % 100 < 50 ? Qt::Key_PageDown : Qt::Key_PageUp);
            break;
        }
    }
    big.meter.Report(bench);
}

BENCHMARK(BM_BigLogOpen)
    ->DenseRange(0, 1)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLogRedraw)
    ->DenseRange(0, 1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLogNoteAndRedraw)
    ->DenseRange(0, 1)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLogPaging)
    ->DenseRange(0, 1)
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLogEnd)
    ->DenseRange(0, 1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLogHome)
    ->DenseRange(0, 1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLogCursorKeys)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigLogTextScroll)
    ->DenseRange(0, 1)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// --- the floor ---

// A plain QPlainTextEdit as big as the logger window, with the logger's font and Tab stops.
struct FloorView {
    FloorView() {
        view.setLineWrapMode(QPlainTextEdit::NoWrap);
        view.setUndoRedoEnabled(false);
        view.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        view.setTabStopDistance(view.fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);
        view.resize(Form4::kDesignWidth, Form4::kDesignHeight);
        view.show();
        QApplication::processEvents();
    }
    // Takes the bytes and shows them: the Latin-1 text into the view, then the first paint.
    void Show(const std::string& bytes) {
        view.setPlainText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
        QApplication::sendPostedEvents();
        view.repaint();
        QApplication::processEvents();
    }
    QPlainTextEdit view;
};

// Each iteration: the floor (a fresh QPlainTextEdit taking and showing the log's bytes) and
// Open Log with its chart and first paint in a fresh logger window. Both figures and their
// ratio are counters; the time reported is the logger's.
void BM_OpenAgainstTextViewFloor(benchmark::State& bench) {
    const int records = static_cast<int>(bench.range(0));
    const std::string log = LogOf(records);
    const TempLogFile file("floor-" + std::to_string(records), log);
    double floor = 0;
    double open = 0;
    for (auto _ : bench) {
        {
            auto view = std::make_unique<FloorView>();
            const auto start = std::chrono::steady_clock::now();
            view->Show(log);
            floor += Seconds(std::chrono::steady_clock::now() - start);
        }
        LoggerBench window;
        const auto start = std::chrono::steady_clock::now();
        window.Open(file.path());
        const double seconds = Seconds(std::chrono::steady_clock::now() - start);
        open += seconds;
        bench.SetIterationTime(seconds);
        if (window.form->Strip1->pointCount() != records) {
            bench.SkipWithError("the log was not opened whole");
        }
    }
    const double n = static_cast<double>(bench.iterations());
    bench.counters["floor_ms"] = floor / n * 1e3;
    bench.counters["open_ms"] = open / n * 1e3;
    bench.counters["ratio"] = open / floor;
}
BENCHMARK(BM_OpenAgainstTextViewFloor)
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The floor alone for the big logs: the bytes of the 600,000-record log, and of the "#'" log
// (a QPlainTextEdit needs minutes and gigabytes for its 16 million lines; run it by name).
void BM_TextViewFloor(benchmark::State& bench) {
    const std::string log = BigLog(static_cast<int>(bench.range(0)));
    for (auto _ : bench) {
        auto view = std::make_unique<FloorView>();
        const auto start = std::chrono::steady_clock::now();
        view->Show(log);
        bench.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
    }
}
BENCHMARK(BM_TextViewFloor)
    ->Arg(kRecorded)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kv::bench
