// Live point and page numbers that name no REFs point or grid cell, through the main window with
// every subsystem installed: the window must stay usable, not fail on every frame.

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

} // namespace
} // namespace kv::test
