// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/data_frame_decoder.h"
#include "link/frame_receiver.h"
#include "test_frame.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace kv {
namespace {

using test::TestFrame;

// Records what the receiver does to the outside world, in order.
class RecordingHost : public ReceiverHost {
  public:
    explicit RecordingHost(ConsoleState& state) : state_(state) {}

    // Names of the ordered host calls: frame steps, ECU log arrivals and beeps.
    std::vector<std::string> calls;
    bool failSteps = false;             // the steps after the frame throw
    std::function<void()> whileBoxOpen; // runs while the error box "shows"
    std::vector<std::string> boxes;
    // Length passed in the most recent inner-block progress update.
    std::size_t lastProgress = 0;
    int ledBlinks = 0;
    int watchdogDisarms = 0;
    std::string rawRefs;

    void DisarmWatchdog() override { ++watchdogDisarms; }
    void ShowInnerBlockProgress(std::size_t length) override { lastProgress = length; }
    void BlinkReceiveLed() override { ++ledBlinks; }
    void ShowRawRefsText(const std::string& text) override { rawRefs = text; }
    void EcuLogArrived() override { calls.push_back("EcuLogArrived"); }
    // As the main window's steps do, the frame is decoded; then a step may fail.
    void RunFrameSteps() override {
        calls.push_back("FrameSteps");
        // The decode comes before any injected failure, so even a failing step leaves decoded live
        // values behind.
        DecodeDataFrame(state_.receiver.LastDataFrame, state_.live);
        if (failSteps) {
            throw std::runtime_error("step failed");
        }
    }
    void Beep() override { calls.push_back("Beep"); }
    void ShowCommError(const std::string& message) override {
        boxes.push_back(message);
        if (whileBoxOpen) {
            whileBoxOpen();
        }
    }

    // Counts only the frame-step runs among the recorded calls.
    int PostFrameRuns() const {
        int n = 0;
        for (const auto& c : calls) {
            n += c == "FrameSteps";
        }
        return n;
    }

  private:
    // The same state the receiver writes; the host decodes into its live values.
    ConsoleState& state_;
};

class FrameReceiverTest : public ::testing::Test {
  protected:
    // Declaration order matters: host and receiver hold references to state, and members are built
    // in this order.
    ConsoleState state;
    RecordingHost host{state};
    FrameReceiver receiver{state, host};

    // One ReceiveChar call per byte, so each per-character transition is exercised.
    void Feed(std::string_view bytes) {
        for (char c : bytes) {
            receiver.ReceiveChar(c);
        }
    }
    const ReceiverState& rx() const { return state.receiver; }
};

TEST_F(FrameReceiverTest, AFrameIsCompleteFrom78CharactersBeforeItsEot) {
    struct Case {
        std::size_t bodyLength;
        bool complete;
    };
    // 77 body characters before the EOT fall one short. Both lengths still store the text, read
    // the page letter and blink once, but only 78 runs the steps.
    for (const Case c : {Case{77, false}, Case{78, true}}) {
        ConsoleState fresh;
        RecordingHost h(fresh);
        FrameReceiver r(fresh, h);
        const std::string wire = TestFrame().Truncate(c.bodyLength).Wire();
        for (char ch : wire) {
            r.ReceiveChar(ch);
        }
        EXPECT_EQ(fresh.receiver.FrameComplete, c.complete) << c.bodyLength;
        // LastDataFrame holds one character more than the body.
        EXPECT_EQ(fresh.receiver.LastDataFrame.size(), c.bodyLength + 1);
        EXPECT_EQ(fresh.live.PageLetter, "i");
        EXPECT_EQ(h.ledBlinks, 1);
        EXPECT_EQ(h.PostFrameRuns(), c.complete ? 1 : 0);
        EXPECT_EQ(fresh.live.RpmText, c.complete ? "2500" : " 0000")
            << "decoded only when complete";
    }
}

TEST_F(FrameReceiverTest, TheStepsRunOnceAfterEachCompleteFrame) {
    Feed(TestFrame().Wire());
    Feed(TestFrame().Wire());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"FrameSteps", "FrameSteps"}));
    // Each wire frame is 80 characters, and each received character disarms the watchdog once.
    EXPECT_EQ(host.watchdogDisarms, 2 * 80) << "every character disarms the watchdog";
}

TEST_F(FrameReceiverTest, AnSohInAnyStateStartsAFreshFrame) {
    struct Case {
        const char* name;
        std::string before;
    };
    const std::string soh(1, kSoh), stx(1, kStx), eot(1, kEot);
    // Junk is left in four different receiver states, and the SOH of the following frame must
    // discard it.
    const Case cases[] = {
        {"inside a frame", soh + "garbage"},
        {"inside an inner block of a frame", soh + "000i" + stx + "block without its ETX"},
        {"inside an inner block outside a frame", stx + "stray"},
        {"after an EOT inside an inner block", soh + "000i" + stx + "AB" + eot},
    };
    for (const Case& c : cases) {
        ConsoleState fresh;
        RecordingHost h(fresh);
        FrameReceiver r(fresh, h);
        fresh.receiver.RefsOutputText = "before";
        for (char ch : c.before + TestFrame().Wire()) {
            r.ReceiveChar(ch);
        }
        EXPECT_EQ(fresh.receiver.LastDataFrame, TestFrame().Text()) << c.name;
        EXPECT_TRUE(fresh.receiver.FrameComplete) << c.name;
        EXPECT_FALSE(fresh.receiver.InInnerBlock) << c.name;
        // An abandoned inner block is never filed, so the refs text keeps its earlier value.
        EXPECT_EQ(fresh.receiver.RefsOutputText, "before") << c.name << ": nothing filed";
        EXPECT_EQ(h.PostFrameRuns(), 1) << c.name;
    }
}

TEST_F(FrameReceiverTest, ALoneEtxAfterAnAbandonedBlockFilesNoPartOfIt) {
    // The second SOH abandons the half block; its ETX has no STX before it, and nothing of the old
    // block reaches the refs text.
    Feed(std::string(1, kSoh) + "000i" + kStx + "half a block");
    Feed(std::string(1, kSoh) + "000i" + kEtx);
    EXPECT_EQ(rx().RefsOutputText, "");
}

TEST_F(FrameReceiverTest, InnerBlocksAreFiledByTheirFramesPageLetterAndDoNotShiftTheFrame) {
    struct Case {
        const char* letter;
        std::string ReceiverState::*text;
    };
    // The frame's character at offset 4 is the page letter: 'Z' or 'z' file a map dump, 'L' the
    // ECU log, and others such as 'i' or 'T' the refs output.
    const Case cases[] = {{"Z", &ReceiverState::MapDumpText},
                          {"z", &ReceiverState::MapDumpText},
                          {"L", &ReceiverState::EcuLogText},
                          {"i", &ReceiverState::RefsOutputText},
                          {"T", &ReceiverState::RefsOutputText}};
    for (const Case& c : cases) {
        ConsoleState fresh;
        RecordingHost h(fresh);
        FrameReceiver r(fresh, h);
        const TestFrame frame = TestFrame().Set(4, c.letter);
        for (char ch : frame.WireWithBlock("12 34 56")) {
            r.ReceiveChar(ch);
        }
        // The filed text keeps its closing ETX.
        EXPECT_EQ(fresh.receiver.*c.text, std::string("12 34 56") + kEtx) << c.letter;
        EXPECT_EQ(fresh.receiver.LastDataFrame, frame.Text()) << "block must not shift positions";
        // MapDumpReady is set only in the map dump cases.
        EXPECT_EQ(fresh.receiver.MapDumpReady, c.text == &ReceiverState::MapDumpText);
        EXPECT_FALSE(fresh.page.PageLayoutDone) << "a filed block asks for a fresh page layout";
        // The last progress length is 9: the eight block characters plus the ETX.
        EXPECT_EQ(h.lastProgress, 9u);
    }
}

TEST_F(FrameReceiverTest, AnEcuLogBlockAlwaysAnswersEvenWhenEmpty) {
    // An empty block still files a lone ETX and reports the arrival exactly once.
    Feed(TestFrame().Set(4, "L").WireWithBlock(""));
    EXPECT_EQ(rx().EcuLogText, std::string(1, kEtx));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "EcuLogArrived"), 1);
}

TEST_F(FrameReceiverTest, CharactersOutsideAFrameAreDroppedAndALoneBlockFilesAnEmptyText) {
    // The Z frame sets the letter that a later block outside any frame is filed under.
    Feed(TestFrame().Set(4, "Z").Wire());
    // Cleared so the check below shows that the lone block sets it again.
    state.receiver.MapDumpReady = false;
    Feed("noise");
    Feed(std::string(1, kStx) + "dropped" + kEtx);
    EXPECT_EQ(rx().MapDumpText, "") << "filed under the previous frame's letter, contents dropped";
    EXPECT_TRUE(rx().MapDumpReady);
    EXPECT_EQ(rx().LastDataFrame, TestFrame().Set(4, "Z").Text());
}

TEST_F(FrameReceiverTest, ABlockEndingBeforeTheFrameHasFourCharactersIsARefsText) {
    // With only '00' received, the frame is too short to hold the letter at offset 4, so the
    // letter stays empty and the block goes to the refs output.
    Feed(std::string(1, kSoh) + "00" + kStx + "abc" + kEtx);
    EXPECT_EQ(state.live.PageLetter, "");
    EXPECT_EQ(rx().RefsOutputText, std::string("abc") + kEtx);
}

TEST_F(FrameReceiverTest, AnEotOutsideAFrameRepeatsTheEndOfTheLastFrame) {
    Feed(TestFrame().Wire());
    // An EOT with no frame open blinks and reruns the steps on the stored frame without adding to
    // it.
    Feed(std::string(1, kEot));
    EXPECT_EQ(host.ledBlinks, 2);
    EXPECT_EQ(host.PostFrameRuns(), 2);
    EXPECT_EQ(rx().LastDataFrame, TestFrame().Text()) << "the same frame, not a longer one";
}

TEST_F(FrameReceiverTest, ASecondEtxInsideTheFrameIsDataAndFilesTheBlockAgain) {
    // The block is put after the first 10 frame characters, so the substring ends just past its
    // ETX: 1 + 10 + 1 + 2 + 1 = 15 characters.
    const std::string wire = TestFrame().WireWithBlock("AB", 10);
    Feed(wire.substr(0, 15)); // SOH, 10 characters, STX, "AB", ETX
    state.receiver.RefsOutputText.clear();
    // Another ETX while the frame is open is appended to the frame and files the same block text
    // again.
    Feed(std::string(1, kEtx));
    EXPECT_EQ(rx().RefsOutputText, std::string("AB") + kEtx);
    EXPECT_EQ(rx().DataFrame.back(), kEtx);
}

TEST_F(FrameReceiverTest, TheRawRefsTextIsOfferedAtEveryEot) {
    // Every EOT hands the refs text, ETX included, to the host.
    Feed(TestFrame().WireWithBlock("R1"));
    EXPECT_EQ(host.rawRefs, std::string("R1") + kEtx);
}

TEST_F(FrameReceiverTest, AFailingStepBeepsResetsAndShowsOneBox) {
    // Every frame's steps now throw; the receiver must catch the error, beep, reset and report it.
    host.failSteps = true;
    state.receiver.MapDumpText = "kept";
    Feed(TestFrame().Wire());
    EXPECT_EQ(host.boxes, std::vector<std::string>{"ON Comm Error # 2"});
    EXPECT_EQ(host.calls.back(), "Beep");
    // The reset cleared the stored frame and set the page letter to '0', but ResetLinkState kept
    // the map dump.
    EXPECT_EQ(rx().LastDataFrame, "");
    EXPECT_EQ(state.live.PageLetter, "0");
    EXPECT_EQ(rx().MapDumpText, "kept");
    // The box flag is cleared once ShowCommError returns.
    EXPECT_FALSE(receiver.ErrorBoxOpen());

    // The next frame starts afresh.
    host.failSteps = false;
    Feed(TestFrame().Wire());
    EXPECT_TRUE(rx().FrameComplete);
}

TEST_F(FrameReceiverTest, FailuresWhileTheBoxShowsBeepAndResetButOpenNoSecondBox) {
    host.failSteps = true;
    int nestedBeeps = 0;
    // Runs inside ShowCommError and feeds two more failing frames while the box is open.
    host.whileBoxOpen = [&] {
        EXPECT_TRUE(receiver.ErrorBoxOpen());
        const auto before = std::count(host.calls.begin(), host.calls.end(), "Beep");
        Feed(TestFrame().Wire());
        Feed(TestFrame().Wire());
        nestedBeeps =
            static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "Beep") - before);
    };
    Feed(TestFrame().Wire());
    // The nested failures beep and reset but add no second box.
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(nestedBeeps, 2);
}

TEST_F(FrameReceiverTest, AnEmptyReadFailsAndOtherEventsAreIgnored) {
    // A receive event with no bytes counts as a failure and shows the same box.
    receiver.HandleCommEvent(kCommEventReceive, "");
    EXPECT_EQ(host.boxes, std::vector<std::string>{"ON Comm Error # 2"});
    // Other event codes are ignored entirely.
    receiver.HandleCommEvent(1, "x");
    receiver.HandleCommEvent(3, "");
    EXPECT_EQ(host.watchdogDisarms, 1) << "only receive events touch the watchdog";
    EXPECT_EQ(host.boxes.size(), 1u);
}

TEST_F(FrameReceiverTest, AFrameOrBlockThatNeverEndsIsDroppedAtItsLimit) {
    Feed(std::string(1, kSoh));
    // More than kMaxCollectedLength characters with no EOT: collecting stops and the frame is
    // abandoned.
    Feed(std::string(kMaxCollectedLength + 10, 'x'));
    EXPECT_LE(rx().DataFrame.size(), kMaxCollectedLength);
    EXPECT_FALSE(rx().InDataFrame);

    // The same limit applies to an inner block that never sees its ETX.
    Feed(std::string(1, kSoh) + "000i" + kStx);
    Feed(std::string(kMaxCollectedLength + 10, 'y'));
    EXPECT_LE(rx().InnerBlock.size(), kMaxCollectedLength);
    EXPECT_FALSE(rx().InInnerBlock);

    Feed(TestFrame().Wire());
    EXPECT_TRUE(rx().FrameComplete) << "the next SOH starts a good frame";
    // Overflow drops the data without an error box.
    EXPECT_TRUE(host.boxes.empty());
}

TEST(ResetLinkState, ResetsTheLinkButKeepsDumpsAndLogs) {
    ConsoleState s;
    s.receiver.InDataFrame = s.receiver.InInnerBlock = s.receiver.FrameComplete = true;
    s.receiver.DataFrame = s.receiver.InnerBlock = s.receiver.LastDataFrame = "x";
    s.receiver.RefsOutputText = "refs";
    s.receiver.MapDumpText = "map";
    s.receiver.MapDumpReady = true;
    s.receiver.EcuLogText = "log";
    s.page.PageLayoutDone = false;
    s.page.LoadAxisValid = true;
    s.live.RpmText = "2500";
    s.live.EcuType = "A";
    s.live.ScreenRef = 5;
    s.live.StatusE = 7;
    s.grid.PrevLiveCell = {3, 4};
    s.LogAux1Text = "x";

    // The reset clears the receive flags, buffers and refs text but keeps the map dump, its ready
    // flag and the ECU log.
    ResetLinkState(s);

    EXPECT_FALSE(s.receiver.InDataFrame || s.receiver.InInnerBlock || s.receiver.FrameComplete);
    EXPECT_EQ(s.receiver.DataFrame + s.receiver.InnerBlock + s.receiver.LastDataFrame +
                  s.receiver.RefsOutputText,
              "");
    EXPECT_EQ(s.receiver.MapDumpText, "map");
    EXPECT_TRUE(s.receiver.MapDumpReady);
    EXPECT_EQ(s.receiver.EcuLogText, "log");
    // PageLayoutDone ends true and LoadAxisValid ends false.
    EXPECT_TRUE(s.page.PageLayoutDone);
    EXPECT_FALSE(s.page.LoadAxisValid);
    // Rpm and ECU type get zero texts and ScreenRef becomes 0, while other decoded fields such as
    // StatusE are left alone.
    EXPECT_EQ(s.live.RpmText, " 0000");
    EXPECT_EQ(s.live.EcuType, "0");
    EXPECT_EQ(s.live.ScreenRef, 0);
    EXPECT_EQ(s.live.StatusE, 7) << "other decoded fields stay";
    // PrevLiveCell goes back to a default CellPosition, and the aux log text becomes a dot.
    EXPECT_EQ(s.grid.PrevLiveCell, CellPosition{});
    EXPECT_EQ(s.LogAux1Text, ".");
}

} // namespace
} // namespace kv
