// SPDX-License-Identifier: GPL-3.0-or-later
// The quick data log and the tuning-time report through the main window: R and the REC pad
// key, one record per frame written by the live display, the 500-record limit, and the
// "File" / "Tuning Time" box.

#include "app/subsystems.h"
#include "fake_map_chart.h"
#include "fake_printer.h"
#include "flush_events.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "live/gauges_window.h"
#include "live_window_fixture.h"
#include "logging/logger_install.h"
#include "maps/map_views.h"
#include "tables/map_dump_wait.h"
#include "temp_folder.h"

#include <QAction>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace kv::test {
namespace {

using QuickLogWindowTest = LiveWindowTest;

// The record lines of a log text, in order.
std::vector<std::string> Records(const std::string& text) {
    std::vector<std::string> lines;
    for (LogRecordMatch m = NextLogRecord(text, 0); m.position != 0;
         m = NextLogRecord(text, m.position)) {
        lines.push_back(m.line);
    }
    return lines;
}

TEST_F(QuickLogWindowTest, RTwiceStartsAndStopsAndTheLogHoldsTheFramesBetween) {
    log.text = "an earlier log";
    Frame(TestFrame()); // before the start: not recorded
    const DateTime start{2024, 5, 17, 9, 31, 2};
    clock.set(start);
    QTest::keyClick(window.get(), Qt::Key_R);
    EXPECT_TRUE(state.QuickLogRecording);
    EXPECT_EQ(log.text, BuildLogHeader(LogRecorder::QuickLog, start));

    Frame(TestFrame().Set(40, "28"));
    Frame(TestFrame().Set(40, "30"));
    Frame(TestFrame().Set(40, "3C"));
    EXPECT_EQ(RxData(), "3");

    QTest::keyClick(window.get(), Qt::Key_R);
    EXPECT_FALSE(state.QuickLogRecording);
    Frame(TestFrame().Set(40, "40"));
    EXPECT_EQ(RxData(), "3");

    ASSERT_EQ(log.text.rfind(BuildLogHeader(LogRecorder::QuickLog, start), 0), 0u);
    const std::vector<std::string> records = Records(log.text);
    ASSERT_EQ(records.size(), 3u);
    const char* rpm[] = {"2500", "3000", "3750"};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].substr(0, 3), "# " + std::to_string(i + 1));
        EXPECT_EQ(LogRecordField(records[i], 0), std::string("\t") + rpm[i]);
        EXPECT_EQ(LogRecordField(records[i], 8), "\t14.7");
        EXPECT_TRUE(IsCompleteLogRecord(records[i]));
    }
}

// At full link rate the frames come back to back and the port is read every 25 ms (about 48
// characters, well under a frame), so almost every read ends inside the next frame: the display
// still follows each frame, and the quick log gets a record on every display tick that has a new
// frame.
TEST_F(QuickLogWindowTest, BackToBackFramesReadInSmallChunksKeepTheDisplayMoving) {
    QTest::keyClick(window.get(), Qt::Key_R);
    ASSERT_TRUE(state.QuickLogRecording);

    std::string stream;
    for (int i = 0; i < 24; ++i) { // one second of frames at the link's rate
        stream += TestFrame().Set(40, i % 2 == 0 ? "28" : "30").Wire();
    }
    const std::size_t chunks[] = {40, 48, 52, 44, 48, 36, 48, 50};
    std::size_t at = 0;
    for (int read = 0; at < stream.size(); ++read) {
        const std::size_t size = std::min(chunks[read % 8], stream.size() - at);
        Feed(stream.substr(at, size));
        at += size;
        Advance(25);
    }
    EXPECT_GE(state.QuickLogCount, 15);
    EXPECT_LE(state.QuickLogCount, 24); // never more than once a frame
    EXPECT_EQ(RxData(), std::to_string(state.QuickLogCount));
}

TEST_F(QuickLogWindowTest, TheRecPadKeyTogglesLikeR) {
    window->REC_button_MouseDown();
    window->REC_button_MouseUp();
    EXPECT_TRUE(state.QuickLogRecording);
    Frame(TestFrame());
    EXPECT_EQ(Records(log.text).size(), 1u);
    window->REC_button_MouseDown();
    EXPECT_FALSE(state.QuickLogRecording);
}

TEST_F(QuickLogWindowTest, WithoutAConnectionRDoesNotStartALog) {
    window->disconnect_Click();
    log.text = "an earlier log";
    QTest::keyClick(window.get(), Qt::Key_R);
    EXPECT_FALSE(state.QuickLogRecording);
    EXPECT_EQ(log.text, "an earlier log");
}

TEST_F(QuickLogWindowTest, LosingTheLinkOrTheActivationStopsTheLog) {
    QTest::keyClick(window.get(), Qt::Key_R);
    Frame(TestFrame());
    window->Form_Deactivate(); // another window of the program in front
    EXPECT_FALSE(state.QuickLogRecording);
    Frame(TestFrame());
    window->Form_Activate();
    Frame(TestFrame());
    EXPECT_EQ(Records(log.text).size(), 1u);

    QTest::keyClick(window.get(), Qt::Key_R);
    Frame(TestFrame());
    Advance(1300); // silence: the watchdog closes the link
    EXPECT_FALSE(state.LinkConnected);
    EXPECT_FALSE(state.QuickLogRecording);
    EXPECT_EQ(Records(log.text).size(), 1u);
}

// The gauges window, the logger and the map windows (Save Map's map text window, the 3D chart)
// stop the quick log themselves as they open: the platform may report the change of the
// active window late or not at all, and meanwhile the log must not grow under the player or
// the logger that reads it. Nothing here lets the platform's word in before the frames; once a
// window is closed, the main window is active again. The map graph opens no window: it shows
// on the main window, which stays active, and the log goes on.
TEST_F(QuickLogWindowTest, OpeningAWindowStopsTheLogAtOnceAndTheGraphDoesNot) {
    FakePrinter printer;
    const std::unique_ptr<GaugesWindow> gauges = InstallGaugesWindow(*window, state, log, timers);
    const std::unique_ptr<LoggerWindow> logger =
        InstallLogger(*window, state, log, platform, printer);
    MapDumpWait wait(state, sound, timers);
    testing::TempFolder folder;
    FakeMapChart* chart = nullptr;
    std::unique_ptr<MapViews> views = InstallMapViews(
        *window, wait, MapGraphWidgetsOf(*window), state,
        {{dialogs, printer, sound, clock, folder.path().string()}, FakeMapChartFactory(&chart)});
    QObject context;
    // The ECU answers a map request from inside the wait.
    const auto answerTheRequest = [&] {
        QTimer::singleShot(0, &context, [&] {
            TestFrame frame;
            frame.Set(4, "Z");
            std::string dump;
            for (int cell = 0; cell < 256; ++cell) {
                dump += "x0" + std::to_string(100 + cell % 100).substr(1) + "0";
            }
            Feed(frame.WireWithBlock(dump));
        });
    };
    struct Case {
        const char* item;
        bool mapRequest;
        std::function<QWidget*()> openWindow; // null: the item opens no window
    };
    const Case cases[] = {
        {"Gauges", false, [&] { return static_cast<QWidget*>(gauges->window()); }},
        {"logger", false, [&] { return static_cast<QWidget*>(logger->window()); }},
        {"LoadMap", true, [&] { return static_cast<QWidget*>(views->MapTextWindow()); }},
        {"Chart3d", true, [&] { return static_cast<QWidget*>(views->ChartWindow()); }},
        {"Graph3D", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(window->Flags().MainWindowActive);
        QTest::keyClick(window.get(), Qt::Key_R);
        Frame(TestFrame());
        ASSERT_TRUE(state.QuickLogRecording);
        ASSERT_EQ(Records(log.text).size(), 1u);

        if (c.mapRequest) {
            answerTheRequest();
        }
        Item(c.item)->trigger();
        Advance(50); // the display tick after the dump's frame
        const std::size_t records = Records(log.text).size();
        if (!c.openWindow) {
            EXPECT_TRUE(IsShown(window->MSChart1));
            EXPECT_TRUE(window->Flags().MainWindowActive);
            EXPECT_TRUE(state.QuickLogRecording);
            Frame(TestFrame());
            EXPECT_EQ(Records(log.text).size(), records + 1);
            QTest::keyClick(window.get(), Qt::Key_R); // stopped by hand
            EXPECT_FALSE(state.QuickLogRecording);
            continue;
        }
        ASSERT_NE(c.openWindow(), nullptr);
        EXPECT_FALSE(window->Flags().MainWindowActive);
        EXPECT_FALSE(state.QuickLogRecording);
        Frame(TestFrame());
        Frame(TestFrame());
        EXPECT_EQ(Records(log.text).size(), records);
        if (!c.mapRequest) { // a map request leaves the dump's size there
            EXPECT_EQ(RxData(), std::to_string(records));
        }

        c.openWindow()->close();
        FlushEvents();
        EXPECT_TRUE(window->Flags().MainWindowActive);
        Frame(TestFrame());
        EXPECT_EQ(Records(log.text).size(), records); // stopped, not paused
    }
    views.reset();
}

TEST_F(QuickLogWindowTest, TheFiveHundredAndFirstFrameStopsTheLog) {
    QTest::keyClick(window.get(), Qt::Key_R);
    for (int i = 0; i < 500; ++i) {
        Frame(TestFrame());
    }
    EXPECT_TRUE(state.QuickLogRecording);
    EXPECT_EQ(RxData(), "500");

    Frame(TestFrame());
    EXPECT_FALSE(state.QuickLogRecording);
    EXPECT_EQ(RxData(), "0");
    const std::vector<std::string> records = Records(log.text);
    ASSERT_EQ(records.size(), 500u);
    EXPECT_EQ(records.back().substr(0, 6), "# 500\t");

    Frame(TestFrame());
    EXPECT_EQ(Records(log.text).size(), 500u);
    EXPECT_EQ(RxData(), "0");
}

TEST_F(QuickLogWindowTest, TuningTimeShowsTheSessionInABoxWithoutIcon) {
    // The fixture loaded the window at 9:30:15 on Friday, May 17, 2024.
    clock.set(DateTime{2024, 5, 17, 10, 35, 15});
    dialogs.clear();
    Item("TuningTime")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(dialogs.messages()[0].text, "\r\n  Date - \tFriday, May 17, 2024\r\n\r\n"
                                          "  Time Started  - \t9:30:15 AM\r\n"
                                          "  Time Finished - \t10:35:15 AM\r\n\r\n"
                                          "  Time Taken - \t01:05:00\r\n");
}

} // namespace
} // namespace kv::test
