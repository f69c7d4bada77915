// SPDX-License-Identifier: GPL-3.0-or-later
// The logger window in the program: the main window's "Data &LOGGER" opens it over a hidden
// main window, closing it brings the main window back, and a log handed in opens closed.

#include "fake_printer.h"
#include "flush_events.h"
#include "form1_fixture.h"
#include "live/form3.h"
#include "live/gauges_window.h"
#include "logging/logger_install.h"
#include "ui/components/byte_text_box.h"
#include "ui/components/strip_chart.h"

#include <QPushButton>

namespace kv::test {
namespace {

class LoggerInstallTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        logger = InstallLogger(*window, state, log, platform, printer);
    }
    LogBuffer log;
    FakePrinter printer;
    std::unique_ptr<LoggerWindow> logger;
};

TEST_F(LoggerInstallTest, MenuOpensTheLoggerOverAHiddenMainWindow) {
    Item("logger")->trigger();
    ASSERT_NE(logger->window(), nullptr);
    EXPECT_TRUE(logger->window()->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(logger->window()->windowTitle(), "Korvadyne LOGGER");
    logger->window()->Quit_Click();
    FlushEvents();
    EXPECT_EQ(logger->window(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LoggerInstallTest, ALogHandedInIsShownClosed) {
    const std::string text = "\r\n\tKorvadyne E.C.U. DataLog\t09:30:15 am\r\n\r\n"
                             "# 1\t2500\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
                             "c\t 32\xB0"
                             "c\t13.75v\t14.7\t.\t.\tIDLE\t.\t'\r\n";
    logger->OpenWithLog(text);
    ASSERT_NE(logger->window(), nullptr);
    EXPECT_EQ(log.text, text);
    EXPECT_EQ(logger->window()->LogText->Text(), text);
    EXPECT_EQ(logger->window()->Strip1->pointCount(), 1);
    EXPECT_TRUE(logger->state().LogFileOpen);
}

// A log handed in while the logger is open (a recorded drive's stretch) is what it shows then.
TEST_F(LoggerInstallTest, ALogHandedInWhileTheLoggerIsOpenReplacesWhatItShows) {
    Item("logger")->trigger();
    ASSERT_NE(logger->window(), nullptr);
    const std::string text = "\r\n\tKorvadyne DATA Logger\t09:30:15 am\r\n\r\n"
                             "# 1\t2500\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0"
                             "c\t 32\xB0"
                             "c\t13.75v\t14.7\t.\t.\tIDLE\t.\t'\r\n";
    logger->OpenWithLog(text);
    FlushEvents();
    ASSERT_NE(logger->window(), nullptr);
    EXPECT_TRUE(logger->window()->isVisible());
    EXPECT_EQ(logger->window()->LogText->Text(), text);
    EXPECT_TRUE(logger->state().LogFileOpen);
}

// A recording closed with the close box, never saved, is what the gauges window's player gets.
TEST_F(LoggerInstallTest, ARecordingClosedByTheCloseBoxReachesTheGaugesPlayer) {
    const std::unique_ptr<GaugesWindow> gauges = InstallGaugesWindow(*window, state, log, timers);
    Connect(1);
    Item("logger")->trigger();
    ASSERT_NE(logger->window(), nullptr);
    logger->window()->ONoff_Click();
    Advance(175 * 3);
    const std::string recorded = logger->window()->LogText->Text();
    logger->window()->close();
    FlushEvents();
    ASSERT_EQ(logger->window(), nullptr);
    EXPECT_EQ(log.text, recorded);

    Item("Gauges")->trigger();
    ASSERT_NE(gauges->window(), nullptr);
    EXPECT_EQ(Caption(gauges->window()->PLAY_label), "Push PLAY");
    EXPECT_TRUE(gauges->window()->PLAY->isEnabled());
    gauges->window()->close();
    FlushEvents();
}

} // namespace
} // namespace kv::test
