// SPDX-License-Identifier: GPL-3.0-or-later
// When the ECU talks and when it is silent: greeting and goodbye, storing a program, and
// sending its own data log.

#include "console_feed.h"
#include "core/text.h"
#include "sim/ecu_model.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kv::sim {
namespace {

using test::ConsoleEnd;

class Phases : public ::testing::Test {
  protected:
    // Feeds the next frame to the console; false when the ECU is silent.
    bool SendOne() {
        // NextFrame is empty while the ECU is silent. Only a sent frame reaches the console.
        auto frame = model.NextFrame();
        if (frame) {
            console.Feed(*frame);
        }
        return frame.has_value();
    }
    void Press(const std::string& keys) {
        for (char key : keys) {
            model.HandleKey(key);
        }
    }
    // Characters 30 to 36 of the frame the console received last: where the ECU announces work.
    std::string Announcement() const { return Mid(console.state.receiver.DataFrame, 30, 7); }

    EcuModel model;
    ConsoleEnd console;
};

TEST_F(Phases, SilentUntilGreetedAndAfterGoodbye) {
    // A key pressed before the greeting gets no frame, but its page shows once "*" arrives.
    Press("i");
    EXPECT_FALSE(SendOne());
    Press("*");
    ASSERT_TRUE(SendOne());
    EXPECT_EQ(console.Live().PageLetter, "i") << "keys before the greeting were taken";
    Press("q");
    // One second after "q", the ECU is still silent. The goodbye lasts until the next "*".
    model.Advance(1);
    EXPECT_FALSE(SendOne());
    Press("*");
    ASSERT_TRUE(SendOne());
    // Greeting again sends the page's REFs as well as frames.
    EXPECT_EQ(console.state.receiver.RefsOutputText.size(), 49u)
        << "a greeting sends the page's REFs again, so the console lays the page out";
}

TEST_F(Phases, StoringAProgramShowsSavingThenIsSilentUntilDone) {
    // The "=" between the two "p" presses makes the second "p" store. Without it, as the next test
    // shows, nothing is saved.
    Press("*ip=");
    // Pending blocks are drained first, so the frame after "p" is the one that announces saving.
    while (!model.PendingBlocks().empty()) {
        SendOne();
    }
    Press("p");
    ASSERT_TRUE(SendOne());
    EXPECT_EQ(Announcement(), " Saving");
    EXPECT_EQ(console.Live().ScreenValue, " Saving");
    EXPECT_EQ(console.Live().StatusWord, " Saving");
    // Halfway through kSavingSeconds, nothing is sent. The last received frame still carries "
    // Saving".
    model.Advance(kSavingSeconds / 2);
    EXPECT_FALSE(SendOne()) << "busy storing";
    EXPECT_EQ(Announcement(), " Saving") << "the console's watchdog must see the word meanwhile";
    model.Advance(kSavingSeconds / 2);
    // Once the full kSavingSeconds have passed, the ECU talks again and resends the page's REFs.
    ASSERT_TRUE(SendOne());
    EXPECT_EQ(console.state.receiver.RefsOutputText.substr(0, 3), " 17");
    EXPECT_NE(Announcement(), " Saving");
}

TEST_F(Phases, LeavingProgrammingModeWithoutChangesStoresNothing) {
    Press("*ipp");
    // Three frames in a row, none announcing " Saving".
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(SendOne());
        EXPECT_NE(Announcement(), " Saving");
    }
}

TEST_F(Phases, LogRequestShowsDataLogSendsTheLogOnPageLAndWaitsForTheAcknowledgement) {
    Press("*i");
    SendOne();
    Press("~");
    ASSERT_TRUE(SendOne());
    EXPECT_EQ(Announcement(), "DataLog");
    EXPECT_EQ(console.Live().PageLetter, "i");
    // While the log is prepared, the frames keep page "i" and announce "DataLog".
    model.Advance(kLogPrepareSeconds);
    ASSERT_TRUE(SendOne());
    EXPECT_EQ(console.Live().PageLetter, "L");
    EXPECT_EQ(Announcement(), "DataLog") << "so the console's watchdog waits for the answer";
    EXPECT_EQ(console.host.logsArrived, 1);
    const std::string& log = console.state.receiver.EcuLogText;
    // One "#" per record, so the block holds exactly the configured number of records.
    EXPECT_EQ(std::count(log.begin(), log.end(), '#'), model.Settings().logRecords);
    EXPECT_EQ(log.back(), '\x03');

    // Even 5 s later, nothing is sent until the console's "*".
    model.Advance(5);
    EXPECT_FALSE(SendOne()) << "waits for \"*\"";
    EXPECT_EQ(model.Phase(), LinkPhase::AwaitingLogAck);
    Press("*"); // the console's answer to the log block
    ASSERT_TRUE(SendOne());
    EXPECT_EQ(console.Live().PageLetter, "i");
    EXPECT_EQ(console.state.receiver.RefsOutputText.size(), 49u) << "the page is laid out again";
    // After the acknowledgement, frames flow on as usual.
    EXPECT_TRUE(SendOne());
}

TEST_F(Phases, ASecondLogRequestWhileOneRunsIsIgnored) {
    // The second "~" arrives while the first log is being prepared, and gets no log of its own.
    Press("*~");
    model.Advance(kLogPrepareSeconds);
    Press("~");
    SendOne();
    // After the "*" acknowledgement, "~~" asks twice. Within the next five frames, only one
    // carries page L.
    Press("*~~");
    model.Advance(kLogPrepareSeconds);
    int logFrames = 0;
    for (int i = 0; i < 5 && SendOne(); ++i) {
        logFrames += console.Live().PageLetter == "L";
    }
    EXPECT_EQ(logFrames, 1);
    EXPECT_EQ(console.host.logsArrived, 2);
}

TEST(EcuLogHeld, AnEcuWithoutALogAnswersWithAnEmptyBlock) {
    EcuSettings settings;
    // 32 leaves the 16 bit clear. The console's StatusE shows the same bit clear below.
    settings.statusE = 32; // bit 4 clear
    EcuModel model(settings);
    ConsoleEnd console;
    model.HandleKey('*');
    model.HandleKey('~');
    model.Advance(kLogPrepareSeconds);
    // Three frames are enough to deliver the log answer after kLogPrepareSeconds.
    for (int i = 0; i < 3; ++i) {
        if (auto frame = model.NextFrame()) {
            console.Feed(*frame);
        }
    }
    EXPECT_EQ(console.host.logsArrived, 1);
    // The block holds no records, only the "\x03" end character.
    EXPECT_EQ(console.state.receiver.EcuLogText, "\x03");
    EXPECT_EQ(console.Live().StatusE & 16, 0);
}

} // namespace
} // namespace kv::sim
