// SPDX-License-Identifier: GPL-3.0-or-later
// The receive path through the main window with every subsystem installed: live point and page
// numbers that name no REFs point or grid cell must leave the window usable, not fail on every
// frame; a frame too short to decode, and a stray EOT after it, run none of the post-frame steps.

#include "app/subsystems.h"
#include "fake_map_chart.h"
#include "fake_printer.h"
#include "form1_fixture.h"
#include "ui/widgets/look.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

class LivePointWindowTest : public Form1Test {
  protected:
    void SetUp() override {
        window = std::make_unique<form1>(state, platform);
        subsystems = std::make_unique<InstalledSubsystems>(
            *window, state, log,
            SubsystemsPlatform{platform, printer, FakeMapChartFactory(&lastChart)});
        window->Form_Load();
        window->show();
        window->Form_Activate();
        Connect(1);
    }
    void TearDown() override {
        subsystems.reset();
        window.reset();
    }

    LogBuffer log;
    FakePrinter printer;
    FakeMapChart* lastChart = nullptr;
    std::unique_ptr<InstalledSubsystems> subsystems;
};

TEST_F(LivePointWindowTest, PointsBelowOneLeaveTheWindowUsableAndDisconnectWorks) {
    // A page with a REFs panel, laid out by a frame with its block.
    TestFrame page;
    page.Set(4, "i").Set(26, " VW");
    Feed(page.WireWithBlock(std::string(16 * 6, '0')));
    Advance(50);
    ASSERT_TRUE(IsShown(window->REFs_Frame));

    for (const int code : {47, 32, 0, 46, 33}) { // "/", " ", NUL, ".", "!": 0, -15, -47, -1, -14
        for (int i = 0; i < 20; ++i) {
            TestFrame frame = page;
            frame.SetCode(69, code).SetCode(70, code);
            Feed(frame.Wire());
            Advance(50);
        }
        EXPECT_EQ(state.live.LiveRef, 1) << code;
        EXPECT_EQ(state.live.LivePage, 1) << code;
    }
    EXPECT_TRUE(MessageTexts().empty()) << "no error box, frame after frame";
    EXPECT_TRUE(state.receiver.FrameComplete);
    EXPECT_EQ(BackColour(window->REFs_Frame->REFS(1)), look::kBlue) << "point 1 is highlighted";

    port.clearWritten();
    window->disconnect_Click();
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.written(), "q");
    EXPECT_EQ(Lcd(1), "NO CONNECTION");
    EXPECT_TRUE(Item("disconnect")->isChecked());
}

TEST_F(LivePointWindowTest, AStrayEotAfterAnIncompleteFrameBlinksTheLedAndRunsNoPostFrameStep) {
    const auto led = [this] { return window->led2->colour(); };
    // The display tick writes the current REFs point every time it runs.
    const auto displayUpdates = [this] {
        return window->DataFRAME->Label("REF_Point_Label")->writes();
    };
    Feed(TestFrame().Wire());
    Advance(50);
    ASSERT_EQ(Lcd(1), "IGN  R 4  =12.50");
    ASSERT_EQ(state.live.RpmText, "2500");
    ASSERT_TRUE(state.page.PageLayoutDone);
    const int updatesBefore = displayUpdates();

    // 77 characters and the EOT, with an inner block (a fresh page layout is due), another
    // page, screen and engine speed: one character short of a frame that is processed.
    TestFrame shortFrame;
    shortFrame.Set(4, "D").Set(5, "SHORT FRAME").Set(40, "3C").Truncate(77);
    QColor colour = led();
    Feed(shortFrame.WireWithBlock("R1"));
    EXPECT_NE(led(), colour) << "the LED blinks for every EOT";
    EXPECT_EQ(state.receiver.LastDataFrame, shortFrame.Text());
    EXPECT_FALSE(state.receiver.FrameComplete);
    EXPECT_FALSE(state.page.PageLayoutDone);

    // Stray EOTs end the same short frame again: the LED blinks, nothing else runs.
    for (int eot = 1; eot <= 2; ++eot) {
        SCOPED_TRACE(eot);
        colour = led();
        Feed(std::string(1, kEot));
        Advance(50);
        EXPECT_NE(led(), colour);
        EXPECT_EQ(state.receiver.LastDataFrame, shortFrame.Text());
        EXPECT_FALSE(state.receiver.FrameComplete);
        EXPECT_EQ(Lcd(1), "IGN  R 4  =12.50") << "the screen mirror ran";
        EXPECT_EQ(state.live.RpmText, "2500") << "the frame was decoded";
        EXPECT_FALSE(state.page.PageLayoutDone) << "the page was laid out";
        EXPECT_EQ(displayUpdates(), updatesBefore) << "the display tick was armed";
    }
    EXPECT_TRUE(MessageTexts().empty());

    // A complete frame is processed, and a stray EOT after it processes it again.
    Feed(TestFrame().Set(40, "3C").Wire());
    Advance(50);
    EXPECT_EQ(state.live.RpmText, "3750");
    EXPECT_TRUE(state.page.PageLayoutDone);
    EXPECT_EQ(displayUpdates(), updatesBefore + 1);
    Feed(std::string(1, kEot));
    Advance(50);
    EXPECT_EQ(displayUpdates(), updatesBefore + 2);
}

} // namespace
} // namespace kv::test
