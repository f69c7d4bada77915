// SPDX-License-Identifier: GPL-3.0-or-later
// The one wait for a map dump on the real main window: the receiver, the timers and the
// window's handlers keep running inside it, and it ends on the dump, when the link closes, at
// the time limit, and at once for a second request.

#include "form1_fixture.h"
#include "tables/map_dump_wait.h"

#include <QCoreApplication>
#include <QTimer>
#include <functional>

namespace kv::test {
namespace {

class MapDumpWaitTest : public Form1Test {
  protected:
    void SetUp() override {
        Form1Test::SetUp();
        wait = std::make_unique<MapDumpWait>(state, sound, timers);
        Connect(1);
        sound.clear();
    }

    // Runs `step` from the event loop, that is, inside a wait that is running by then. Steps
    // still pending when the test ends are dropped with the fixture.
    void Later(std::function<void()> step) { QTimer::singleShot(0, &context, std::move(step)); }

    static TestFrame Page(char letter) {
        TestFrame frame;
        frame.Set(4, std::string(1, letter));
        return frame;
    }

    std::unique_ptr<MapDumpWait> wait;
    QObject context;
};

TEST_F(MapDumpWaitTest, EndsOnTheDumpWhileFramesKeepBeingProcessed) {
    bool frameSeenInside = false;
    Later([&] {
        Feed(Page('i').Set(5, "FRAME").Wire());
        // The receiver ran the post-frame steps inside the wait: the screen shows the frame.
        frameSeenInside = wait->Waiting() && Lcd(1).starts_with("FRAME");
        Later([&] { Feed(Page('z').WireWithBlock("12345")); });
    });

    EXPECT_EQ(wait->Wait(), MapDumpWaitResult::Ready);

    EXPECT_TRUE(frameSeenInside);
    EXPECT_FALSE(wait->Waiting());
    EXPECT_EQ(state.receiver.MapDumpText, "12345\x03");
    EXPECT_TRUE(state.receiver.MapDumpReady); // the caller clears it after reading
    EXPECT_EQ(sound.beeps(), 0);
}

TEST_F(MapDumpWaitTest, AFlagLeftFromAnEarlierDumpIsNotTheAnswer) {
    state.receiver.MapDumpReady = true; // a dump that came after its requester gave up
    state.receiver.MapDumpText.clear(); // the new request emptied the text and sent its key
    bool stillWaiting = false;
    Later([&] {
        stillWaiting = wait->Waiting();
        Feed(Page('z').WireWithBlock("fresh"));
    });

    EXPECT_EQ(wait->Wait(), MapDumpWaitResult::Ready);

    EXPECT_TRUE(stillWaiting);
    EXPECT_EQ(state.receiver.MapDumpText, "fresh\x03");
}

TEST_F(MapDumpWaitTest, EndsWhenTheLinkCloses) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"disconnect", [this] { window->disconnect_Click(); }},
        // A second of silence: the watchdog closes the link.
        {"watchdog", [this] { Advance(1250); }},
        // The device vanishes: the link tick finds the port closed.
        {"port lost",
         [this] {
             port.close();
             Advance(250);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!port.isOpen()) {
            Connect(1);
        }
        Later(c.close);
        EXPECT_EQ(wait->Wait(), MapDumpWaitResult::LinkClosed);
        EXPECT_FALSE(state.LinkConnected);
        EXPECT_FALSE(wait->Waiting());
    }
}

TEST_F(MapDumpWaitTest, EndsAfterTenSecondsWithoutADumpAndBeeps) {
    // The ECU keeps sending frames (so the watchdog stays quiet) but no dump.
    int elapsedMs = 0;
    std::function<void()> frameAndTime = [&] {
        if (!wait->Waiting()) {
            return;
        }
        Feed(Page('i').Wire());
        Advance(250);
        elapsedMs += 250;
        Later(frameAndTime);
    };
    Later(frameAndTime);

    EXPECT_EQ(wait->Wait(), MapDumpWaitResult::TimedOut);

    EXPECT_EQ(elapsedMs, 10000);
    EXPECT_TRUE(state.LinkConnected);
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_FALSE(state.receiver.MapDumpReady);

    // The next wait has its full ten seconds again.
    QCoreApplication::processEvents(); // the last step posted finds the wait over and stops
    elapsedMs = 0;
    Later(frameAndTime);
    EXPECT_EQ(wait->Wait(), MapDumpWaitResult::TimedOut);
    EXPECT_EQ(elapsedMs, 10000);
}

TEST_F(MapDumpWaitTest, RefusesASecondRequestWhileOneWaits) {
    MapDumpWaitResult inner = MapDumpWaitResult::Ready;
    Later([&] {
        inner = wait->Wait();
        Later([&] { Feed(Page('Z').WireWithBlock("dump")); });
    });

    EXPECT_EQ(wait->Wait(), MapDumpWaitResult::Ready);

    EXPECT_EQ(inner, MapDumpWaitResult::Refused);
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(state.receiver.MapDumpText, "dump\x03");
}

} // namespace
} // namespace kv::test
