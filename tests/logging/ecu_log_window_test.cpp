// SPDX-License-Identifier: GPL-3.0-or-later
// The ECU log commands through the real main window on fakes: the menu items follow StatusE
// bit 4 on the display tick, "Load ECU Log" asks the ECU for its log, and "View ECU Log"
// decodes what arrived into LogBuffer and opens the real logger window showing it.

#include "fake_printer.h"
#include "form1_fixture.h"
#include "formats/log_buffer.h"
#include "logging/ecu_log.h"
#include "logging/ecu_log_wiring.h"
#include "logging/logger_install.h"
#include "ui/components/byte_text_box.h"

#include <QAction>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

constexpr int kStatusEPosition = 76;
constexpr int kLogHeld = 64 | 16;
constexpr int kNoLog = 64;

// Two records as the ECU sends them, after a heading.
const std::string kEcuLogBlock = "KORVADYNE ECU LOG\r\n"
                                 "#2800000 08 1835 85 3214.7DC3200@@@'\r\n"
                                 "#0F00000-05 1200 80 2914.2D028000AD'\r\n";

class EcuLogWindowTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        logger = InstallLogger(*window, state, log, platform, printer);
        ecuLog = InstallEcuLog(*window, state, clock, *logger);
        Connect(1);
        port.clearWritten();
    }

    // One frame with status byte E, then the display tick that follows it.
    void Frame(int statusE, char pageLetter = 'i', const std::string& block = "") {
        TestFrame frame;
        frame.SetCode(kStatusEPosition, statusE).Set(4, std::string(1, pageLetter));
        Feed(block.empty() ? frame.Wire() : frame.WireWithBlock(block));
        Advance(50);
    }

    bool Enabled(const char* item) const { return Item(item)->isEnabled(); }

    // What the open logger window shows in its text box; "" while it is closed.
    std::string LoggerText() const {
        return logger->window() ? logger->window()->LogText->Text() : std::string();
    }

    LogBuffer log;
    FakePrinter printer;
    std::unique_ptr<LoggerWindow> logger;
    std::unique_ptr<EcuLogCommands> ecuLog;
};

TEST_F(EcuLogWindowTest, MenuItemsFollowStatusEBit4OnTheDisplayTick) {
    EXPECT_FALSE(Enabled("LoadLOG"));
    EXPECT_FALSE(Enabled("ViewLog"));

    Frame(kLogHeld);
    EXPECT_TRUE(Enabled("LoadLOG"));
    EXPECT_FALSE(Enabled("ViewLog")) << "nothing to view before a log arrived";

    Frame(kLogHeld, 'L', kEcuLogBlock);
    EXPECT_TRUE(Enabled("ViewLog"));
    EXPECT_EQ(port.written(), "*") << "the console answers the log block";
    Frame(kLogHeld);
    EXPECT_TRUE(Enabled("LoadLOG"));
    EXPECT_TRUE(Enabled("ViewLog")) << "bit 4 set leaves View ECU Log as it is";

    // Only the display tick decides: a frame whose tick has not come yet changes nothing.
    TestFrame frame;
    Feed(frame.SetCode(kStatusEPosition, kNoLog).Wire());
    EXPECT_TRUE(Enabled("LoadLOG"));
    Advance(50);
    EXPECT_FALSE(Enabled("LoadLOG"));
    EXPECT_FALSE(Enabled("ViewLog"));

    Frame(kLogHeld);
    EXPECT_TRUE(Enabled("LoadLOG"));
    EXPECT_FALSE(Enabled("ViewLog"));
}

TEST_F(EcuLogWindowTest, LoadEcuLogEmptiesTheOldLogAndSendsTheRequest) {
    Frame(kLogHeld, 'L', kEcuLogBlock);
    port.clearWritten();
    ASSERT_FALSE(state.receiver.EcuLogText.empty());

    Item("LoadLOG")->trigger();
    EXPECT_EQ(state.receiver.EcuLogText, "");
    EXPECT_EQ(port.written(), "~");

    // Viewing before the answer came: the title block only.
    Item("ViewLog")->trigger();
    EXPECT_EQ(LoggerText(), BuildLogHeader(LogRecorder::EcuLog, clock.now()));
}

TEST_F(EcuLogWindowTest, ViewEcuLogOpensTheLoggerWithTheDecodedLogShownAndClosed) {
    log.text = "a quick log that the ECU log replaces";
    Frame(kLogHeld);
    Item("LoadLOG")->trigger();
    Frame(kLogHeld, 'L', kEcuLogBlock);
    const DateTime viewed{2024, 5, 17, 9, 45, 0};
    clock.set(viewed);

    ASSERT_EQ(logger->window(), nullptr);
    Item("ViewLog")->trigger();

    const std::string expected = DecodeEcuLog(state.receiver.EcuLogText, viewed);
    EXPECT_EQ(log.text, expected) << "LogBuffer holds the ECU log now";
    ASSERT_NE(logger->window(), nullptr);
    EXPECT_EQ(LoggerText(), expected);
    EXPECT_TRUE(logger->state().LogFileOpen) << "shown as a closed log";
    EXPECT_TRUE(window->isHidden()) << "the logger hides the main window";
    EXPECT_NE(expected.find("\r\n# 2\t0950\t-05 Hg\t 00%\t 12\xB0\t"), std::string::npos)
        << expected;
    EXPECT_EQ(port.written(), "~*") << "viewing sends nothing";
}

} // namespace
} // namespace kv::test
