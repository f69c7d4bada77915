// SPDX-License-Identifier: GPL-3.0-or-later
// Connecting, moving, disconnecting, the watchdog, the display tick and the logo animation.

#include "form1_fixture.h"
#include "shell/step_places.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace kv::test {
namespace {

using LinkTest = Form1Test;

// Lists the checked state of each COM item in order, then the disconnect item. The tests expect
// seven entries, with exactly one of them true.
std::vector<bool> PortChecks(form1& window) {
    std::vector<bool> checks;
    for (QAction* item : window.COM) {
        checks.push_back(item->isChecked());
    }
    checks.push_back(window.disconnectItem->isChecked());
    return checks;
}

// The frame being received, stopped before its EOT, with `word` at characters 30..36.
std::string FrameInProgressShowing(const std::string& word) {
    // Set(30, word) places the word at character 30, so " Saving" fills 30 to 36. Cutting at 40
    // characters leaves the frame unfinished.
    TestFrame frame;
    frame.Set(30, word);
    return frame.Wire().substr(0, 40);
}

// Opening COM1 sends the greeting "*", beeps once, and checks only COM1. It then switches to the
// connected look: the DataFRAME panels, the navigation help and blue Car panels.
TEST_F(LinkTest, ConnectGreetsTheEcuAndShowsTheConnectedLook) {
    Connect(1);
    EXPECT_EQ(port.history(), (std::vector<std::string>{"open 1", "write *"}));
    EXPECT_TRUE(state.LinkConnected);
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_EQ(PortChecks(*window),
              (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(Lcd(1), "");
    EXPECT_EQ(Caption(window->BuFFer_Out), "");
    EXPECT_TRUE(IsShown(window->DataFRAME));
    EXPECT_TRUE(IsShown(window->DataLABEL));
    EXPECT_TRUE(IsShown(window->HELP_Label2));
    EXPECT_EQ(window->HELP_Label1->toPlainText().split('\n').first(),
              QStringLiteral("- Programmer Navigation Keys -"));
    for (int n = 2; n <= 8; ++n) {
        EXPECT_EQ(window->Car(n)->backgroundColour(), QColor(0, 0, 255)) << "Car" << n;
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// Moving from one port to another closes and opens without a goodbye "q" or a second beep. It also
// clears the last frame, so stale values from COM1 cannot show.
TEST_F(LinkTest, ChoosingCom3WhileOnCom1MovesTheLinkWithoutABeep) {
    Connect(1);
    Feed(TestFrame().Wire());
    ASSERT_NE(Lcd(1), "");
    Connect(3);
    EXPECT_EQ(port.history(),
              (std::vector<std::string>{"open 1", "write *", "close", "open 3", "write *"}));
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_TRUE(state.LinkConnected);
    EXPECT_EQ(PortChecks(*window),
              (std::vector<bool>{false, false, true, false, false, false, false}));
    EXPECT_EQ(Lcd(1), ""); // emptied until the new port's first frame
    EXPECT_EQ(Lcd(2), "");
    EXPECT_TRUE(state.receiver.LastDataFrame.empty());
}

TEST_F(LinkTest, APortThatIsNotThereShowsItsMessageAndStaysDisconnected) {
    // Only port 1 can be opened, so opening port 4 fails.
    port.setAvailablePorts({1});
    Connect(4);
    EXPECT_EQ(port.history(), (std::vector<std::string>{"open 4 failed"}));
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{" COM Port #4 not Avaiable "}));
    // The error keeps the one connect beep and leaves the disconnect item checked, with the window
    // in its disconnected look.
    EXPECT_EQ(dialogs.messages().front().icon, MessageIcon::Error);
    // The box's details name the device tried and the reason.
    EXPECT_EQ(dialogs.messages().front().detail, "Tried /dev/fake4: no such device");
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(state.LinkConnected);
    EXPECT_EQ(PortChecks(*window),
              (std::vector<bool>{false, false, false, false, false, false, true}));
    EXPECT_EQ(Lcd(1), "NO CONNECTION");
}

// When the new port fails, the old link is already closed, and the window falls back to the
// disconnected look rather than staying on COM1.
TEST_F(LinkTest, MovingToAPortThatIsNotThereLeavesTheLinkClosed) {
    port.setAvailablePorts({1});
    Connect(1);
    Connect(2);
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(state.LinkConnected);
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{" COM Port #2 not Avaiable "}));
    EXPECT_FALSE(IsShown(window->DataFRAME));
}

// Disconnecting with no open port writes nothing and does not beep.
TEST_F(LinkTest, DisconnectWhileClosedWritesNothing) {
    window->disconnect_Click();
    EXPECT_TRUE(port.history().empty());
    EXPECT_EQ(sound.beeps(), 0);
    EXPECT_EQ(Lcd(1), "NO CONNECTION");
    EXPECT_TRUE(window->disconnectItem->isChecked());
}

TEST_F(LinkTest, DisconnectSaysGoodbyeAndShowsTheDisconnectedLook) {
    Connect(2);
    window->Key_Pressed->setText(QStringLiteral("38"));
    window->disconnect_Click();
    // The goodbye "q" is written before the port closes. The second beep belongs to the
    // disconnect, after the one at connect.
    EXPECT_EQ(port.history(), (std::vector<std::string>{"open 2", "write *", "write q", "close"}));
    EXPECT_EQ(sound.beeps(), 2);
    EXPECT_TRUE(window->Key_Pressed->text().isEmpty());
    EXPECT_FALSE(state.LinkConnected);
    EXPECT_EQ(Lcd(1), "NO CONNECTION");
    EXPECT_EQ(Caption(window->BuFFer_Out), "No Connection");
    EXPECT_FALSE(IsShown(window->DataFRAME));
    EXPECT_FALSE(IsShown(window->HELP_Label2));
    EXPECT_EQ(window->HELP_Label1->toPlainText().split('\n').first(),
              QStringLiteral("- Function keys -"));
    for (int n = 2; n <= 8; ++n) {
        EXPECT_EQ(window->Car(n)->backgroundColour(), QColor(0, 128, 255)) << "Car" << n;
    }
}

// The watchdog is checked in 250 ms steps. The link is still open at 1000 ms of silence and closed
// by 1250 ms, with "q" written before the close. Timer2 is disarmed afterwards, so a further 10 s
// adds no second message.
TEST_F(LinkTest, SilenceClosesTheLinkOnceBetweenOneAndOneAndAQuarterSeconds) {
    Connect(1);
    Feed(TestFrame().Wire());
    Advance(1000);
    EXPECT_TRUE(port.isOpen());
    Advance(250);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.history().back(), "close");
    EXPECT_EQ(port.history()[port.history().size() - 2], "write q");
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"- No CONNECTION to E.C.U. -"}));
    EXPECT_EQ(dialogs.messages().front().icon, MessageIcon::Error);
    EXPECT_FALSE(window->Timer2().isArmed());
    Advance(10000);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(LinkTest, ContinuousDataKeepsTheLinkOpen) {
    Connect(1);
    // Forty frames 200 ms apart cover 8 s, but no gap ever reaches the 1 s after which silence
    // closes the link.
    for (int i = 0; i < 40; ++i) {
        Feed(TestFrame().Wire());
        Advance(200);
    }
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(dialogs.messages().empty());
}

struct BusyWordCase {
    const char* word;
    const char* shown;
};

// A frame carrying " Saving" or "DataLog" at character 30 shows a red busy caption on LCD(1). It
// also keeps the link open through 20 s of silence. Each case reconnects and ends by
// disconnecting, so the next case starts fresh.
TEST_F(LinkTest, TheEcuSavingOrSendingItsLogHoldsOffTheWatchdog) {
    const BusyWordCase cases[] = {{" Saving", "Saving Program.."},
                                  {"DataLog", "Loading DataLOG.."}};
    for (const BusyWordCase& c : cases) {
        SCOPED_TRACE(c.word);
        Connect(1);
        Feed(FrameInProgressShowing(c.word));
        Advance(250);
        EXPECT_EQ(Lcd(1), c.shown);
        EXPECT_EQ(BackColour(window->LCD(1)), QColor(255, 0, 0));
        Advance(20000);
        EXPECT_TRUE(port.isOpen());
        EXPECT_TRUE(dialogs.messages().empty());
        window->disconnect_Click();
    }
}

// An ECU that lost its power while saving leaves its last frame with the word in it: after
// 30 s without any character the watchdog closes the link as it does for any silence. Every
// character starts the 30 s again.
TEST_F(LinkTest, TheBusyWordHoldsOffTheWatchdogForThirtySecondsOfSilenceOnly) {
    for (const char* word : {" Saving", "DataLog"}) {
        SCOPED_TRACE(word);
        Connect(1);
        Feed(FrameInProgressShowing(word));
        // The single character fed after 29 s restarts the 30 s, so the link is still open at 58 s
        // after the first feed.
        Advance(29000);
        Feed("0"); // one more character of the frame: the word stays where it is
        Advance(29000);
        EXPECT_TRUE(port.isOpen());
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(Lcd(1),
                  word == std::string(" Saving") ? "Saving Program.." : "Loading DataLOG..");

        Advance(1250); // 30 s to 30.25 s after the last character
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(port.history().back(), "close");
        EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"- No CONNECTION to E.C.U. -"}));
        EXPECT_EQ(Lcd(1), "NO CONNECTION");
        Advance(60000);
        EXPECT_EQ(dialogs.messages().size(), 1u);
        dialogs.clear();
    }
}

// After the port fails, further sends write nothing, so written() keeps only the greeting and no
// goodbye "q". The link then closes on the same silence rule as a quiet ECU, with one message
// only.
TEST_F(LinkTest, AVanishedPortEndsLikeASilentEcu) {
    Connect(1);
    Feed(TestFrame().Wire());
    port.injectError();
    window->Commands().SendUp(); // fails quietly
    window->SendKeyCommand("p");
    Advance(1250);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"- No CONNECTION to E.C.U. -"}));
    Advance(5000);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(port.written(), "*");
}

struct EcuTypeCase {
    const char* type;
    bool accepted;
};

// The type is the character at position 1 of the frame. ":" and "/" are the ASCII characters just
// after "9" and just before "0", so they test both edges of the accepted range.
TEST_F(LinkTest, OnlyEcuTypesZeroToNineAreAccepted) {
    const EcuTypeCase cases[] = {{"0", true},  {"9", true},  {"5", true},
                                 {"A", false}, {":", false}, {"/", false}};
    for (const EcuTypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        dialogs.clear();
        sound.clear();
        int liveUpdates = 0;
        Registrations registered;
        // A counter at place 0 of the display tick records each live update. It is added before
        // connecting, so the first tick after the frame is counted.
        window->Steps().atDisplayTick.Add(
            0, "count", StepFailure::StopsTheRun, [&] { ++liveUpdates; }, registered);
        Connect(1);
        sound.clear();
        Feed(TestFrame().Set(1, c.type).Wire());
        EXPECT_TRUE(window->Timer3().isArmed());
        // Timer3 runs every 50 ms, so advancing one interval runs exactly one display tick.
        Advance(50);
        if (c.accepted) {
            EXPECT_TRUE(port.isOpen());
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_EQ(liveUpdates, 1);
            // The tick stays armed for the next frame; a tick without one disarms it.
            Advance(50);
            EXPECT_FALSE(window->Timer3().isArmed());
            EXPECT_EQ(liveUpdates, 1);
        } else {
            EXPECT_FALSE(port.isOpen());
            EXPECT_EQ(port.history().back(), "close");
            EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                          "Software NOT compatible with Korvadyne ECU TYPE !!!"}));
            EXPECT_EQ(dialogs.messages().front().icon, MessageIcon::Error);
            EXPECT_EQ(sound.beeps(), 2); // the refusal and the goodbye
            EXPECT_EQ(liveUpdates, 0);
            EXPECT_FALSE(state.receiver.FrameComplete);
        }
        window->disconnect_Click();
    }
}

// The step records what had been written when it ran. "**" means the acknowledgement "*" already
// followed the greeting "*" before the features heard of the log block.
TEST_F(LinkTest, AnEcuLogBlockIsAcknowledgedBeforeTheFeaturesHearOfIt) {
    Connect(1);
    std::string sentWhenHeard;
    Registrations registered;
    window->Steps().ecuLogArrived.Add(
        step_place::ecu_log_arrived::EcuLogMenu, "heard", StepFailure::StopsTheRun,
        [&] { sentWhenHeard = port.written(); }, registered);
    Feed(TestFrame().Set(4, "L").WireWithBlock("LOG"));
    EXPECT_EQ(sentWhenHeard, "**");
    EXPECT_EQ(port.written(), "**");
}

// A step added as StaysWithTheStep throws on each frame. Its failure is only counted: no message
// or beep, the frame still completes, and the step placed after it still runs. Two frames give two
// isolated failures and two runs of the later step.
TEST_F(LinkTest, AFailingAddOnStepLeavesTheLinkAndTheOtherStepsAlone) {
    Connect(1);
    sound.clear();
    int after = 0;
    Registrations registered;
    StepList& steps = window->Steps().afterEachFrame;
    steps.Add(
        step_place::after_frame::AddOns, "add-on", StepFailure::StaysWithTheStep,
        [] { throw std::runtime_error("add-on"); }, registered);
    steps.Add(
        step_place::after_frame::AddOns + 1, "after it", StepFailure::StopsTheRun, [&] { ++after; },
        registered);
    Feed(TestFrame().Wire());
    Feed(TestFrame().Wire());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(sound.beeps(), 0);
    EXPECT_TRUE(state.receiver.FrameComplete);
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(window->Timer3().isArmed()) << "the display tick follows the frame as ever";
    EXPECT_EQ(steps.IsolatedFailures(), 2);
}

// A StopsTheRun step that throws ends the frame with a single "ON Comm Error # 2" box and one
// beep. The port stays open, and the frame is not marked complete.
TEST_F(LinkTest, AFailingPostFrameStepEndsInOneCommErrorBox) {
    Connect(1);
    sound.clear();
    Registrations registered;
    window->Steps().afterEachFrame.Add(
        step_place::after_frame::FunctionPage, "page layout", StepFailure::StopsTheRun,
        [] { throw std::runtime_error("page layout"); }, registered);
    Feed(TestFrame().Wire());
    EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"ON Comm Error # 2"}));
    EXPECT_EQ(sound.beeps(), 1);
    EXPECT_TRUE(port.isOpen());
    EXPECT_FALSE(state.receiver.FrameComplete);
}

TEST_F(LinkTest, TheLogoCyclesThroughThreeLooksWhileDisconnected) {
    struct Look {
        bool image1;
        bool image2;
    };
    // Each 250 ms tick moves the logo to the next look: Image1, then Image2, then neither, and
    // then back to Image1. Image3 stays shown underneath and LCD(1) keeps its caption throughout.
    const Look cycle[] = {{true, false}, {false, true}, {false, false}, {true, false}};
    for (const Look& look : cycle) {
        Advance(250);
        EXPECT_EQ(IsShown(window->Image1), look.image1);
        EXPECT_EQ(IsShown(window->Image2), look.image2);
        EXPECT_TRUE(IsShown(window->Image3));
        EXPECT_EQ(Lcd(1), "NO CONNECTION");
    }
}

// Sending a command turns led1 red, and the next 250 ms tick sets it back to green.
TEST_F(LinkTest, TheSendLedFlashesRedForAtMostOneTick) {
    Connect(1);
    window->Commands().SendMode();
    EXPECT_EQ(window->led1->colour(), QColor(255, 0, 0));
    Advance(250);
    EXPECT_EQ(window->led1->colour(), QColor(0, 255, 0));
}

// led2 alternates between two colours, so after two frames it is back where it started.
TEST_F(LinkTest, TheReceiveLedChangesColourWithEveryFrame) {
    Connect(1);
    const QColor first = window->led2->colour();
    Feed(TestFrame().Wire());
    const QColor second = window->led2->colour();
    Feed(TestFrame().Wire());
    EXPECT_NE(first, second);
    EXPECT_EQ(window->led2->colour(), first);
}

// Closing with no open port writes nothing. The window is then rebuilt on the same state and
// platform and connected, and closing it sends "q" after the greeting, closes the port and clears
// LinkConnected.
TEST_F(LinkTest, ClosingTheWindowSaysGoodbyeOnlyToAnOpenPort) {
    window->close();
    EXPECT_TRUE(port.history().empty());

    window.reset();
    window = std::make_unique<form1>(state, platform);
    window->Form_Load();
    window->show();
    Connect(1);
    window->close();
    EXPECT_EQ(port.history().back(), "close");
    EXPECT_EQ(port.written(), "*q");
    EXPECT_FALSE(state.LinkConnected);
}

} // namespace
} // namespace kv::test
