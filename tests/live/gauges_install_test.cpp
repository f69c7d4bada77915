// SPDX-License-Identifier: GPL-3.0-or-later
// The data gauges window opened from the real main window's "&DATA Gauges" item, fed by frames
// from the fake serial port.

#include "form1_fixture.h"
#include "formats/log_buffer.h"
#include "live/form3.h"
#include "live/gauges_window.h"

#include <QApplication>

namespace kv::test {
namespace {

// Adds the installed gauges window on top of the main window fixture; the returned object must
// outlive every Form3 opened through the menu.
class GaugesInstallTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        gauges = InstallGaugesWindow(*window, state, log, timers);
    }

    // Scans the top-level widgets for a visible Form3 and returns the first, or null when none is
    // shown.
    static Form3* OpenWindow() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<Form3*>(top); form != nullptr && form->isVisible()) {
                return form;
            }
        }
        return nullptr;
    }

    // Closed windows are deleted through deferred-delete events. Flushing them lets a QPointer go
    // null inside the test.
    static void DeleteClosedWindows() {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    LogBuffer log;
    std::unique_ptr<GaugesWindow> gauges;
};

TEST_F(GaugesInstallTest, MenuOpensAFreshWindowEachTimeAndExitBringsTheMainWindowBack) {
    Item("Gauges")->trigger();
    Form3* gauges = OpenWindow();
    ASSERT_NE(gauges, nullptr);
    EXPECT_TRUE(window->isHidden());
    // With an empty log buffer the player has nothing and says "NO Data"; once the buffer holds a
    // record it offers "Push PLAY".
    EXPECT_EQ(Caption(gauges->PLAY_label), "NO Data");

    Item("Gauges")->trigger(); // while open: the same window
    EXPECT_EQ(OpenWindow(), gauges);

    QPointer<Form3> first = gauges;
    gauges->Command1_Click();
    DeleteClosedWindows();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(window->isHidden());

    // "\xB0\x63" is written as two escapes because "\xB0c" would be read as one hex escape; the
    // byte after the degree sign is 'c'.
    log.text =
        "# 1\t2500\t 08psi\t 35%\t18\xB0\t2.38mS\t 85\xB0\x63\t 32\xB0\x63\t13.75v\t14.7\t.\t.\t"
        "IDLE\t.\t'\r\n";
    Item("Gauges")->trigger();
    gauges = OpenWindow();
    ASSERT_NE(gauges, nullptr);
    EXPECT_EQ(Caption(gauges->PLAY_label), "Push PLAY");
    gauges->close();
    DeleteClosedWindows();
}

TEST_F(GaugesInstallTest, FramesFromTheEcuReachTheGauges) {
    Connect(1);
    Item("Gauges")->trigger();
    Form3* gauges = OpenWindow();
    ASSERT_NE(gauges, nullptr);
    Feed(TestFrame().Set(40, "4B").Wire()); // 4680 rpm
    // 175 ms is one tick of the window's Timer1, so one tick copies the decoded frame onto the
    // gauges and adds one chart point.
    Advance(175);
    EXPECT_EQ(FromLatin1(gauges->Car1->caption()), "4680");
    EXPECT_EQ(FromLatin1(gauges->Car7->caption()), " 05psi");
    EXPECT_EQ(gauges->Strip1->pointCount(), 1);
    gauges->close();
    DeleteClosedWindows();
}

} // namespace
} // namespace kv::test
