// SPDX-License-Identifier: GPL-3.0-or-later
// The log player of the data gauges window: PLAY, PAUS&E / &RESUME, &STOP LOG and Pause Chart
// in every state, the blinking labels, the play colours, and damaged log texts.

#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "gauges_window_fixture.h"
#include "logging/ecu_log.h"
#include "ui/widgets/look.h"

#include <random>

namespace kv::test {
namespace {

// Tests for the data gauges window's log player, run through the fixture on a virtual clock. Each
// test fills log.text and clicks PLAY, Pause, STOP Log or Pause Chart. It then advances Timer1
// with Tick and checks the button captions, the blinking label, the Note count, gauge captions and
// values, chart point counts and colours. A play shows one record per tick and reports "Finished"
// on the tick after the last one. After that tick the window is live again and shows the ECU state
// or keeps the last record.
const std::string kDeg(1, '\xB0');

// Builds one log line through FormatLogRecord from thirteen fields. Only rpm and status vary, so
// every record shares the fixed captions the tests check later, such as " 08psi", "2.38mS" and
// "14.7".
std::string Record(int number, const std::string& rpm, const std::string& status) {
    return FormatLogRecord(number,
                           {rpm, " 08psi", " 35%", "18" + kDeg, "2.38mS", " 85" + kDeg + "c",
                            " 32" + kDeg + "c", "13.75v", "14.7", ".", ".", status, "."});
}

// A header and three records at 1000, 2000 and 3000 rpm. After n ticks gauge 1 holds the value n
// and the caption n*1000.
std::string ThreeRecordLog() {
    return "\r\n\tKorvadyne DATA Logger\t09:30:15 am   Friday, May 17, 2024\r\n\r\n" +
           std::string(" LOG\tRPM\tLOAD\r\n") + Record(1, "1000", "IDLE") +
           Record(2, "2000", "RPMcrs") + Record(3, "3000", "TIM_LOCK");
}

class GaugesPlayerTest : public GaugesWindowTest {
  protected:
    // log.text is filled before Open builds the window. Tests that replace log.text later rely on
    // PLAY_Click reading the text at the moment of the click.
    void SetUp() override {
        log.text = ThreeRecordLog();
        Open();
    }

    // The blink shows as the PLAY button's palette switching between kRed and its normal colour.
    bool PlayIsRed() const { return window->PLAY->palette().color(QPalette::Button) == look::kRed; }
    std::string Label() const { return Text(window->PLAY_label); }
    std::string Note() const { return Text(window->Note); }
};

// Timer2 drives the blink while a log waits. Each 300 ms step flips the colour, and PLAY disarms
// Timer2 and leaves the button unred.
TEST_F(GaugesPlayerTest, AWaitingLogMakesPlayBlink) {
    EXPECT_EQ(Label(), "Push PLAY");
    EXPECT_TRUE(window->PLAY->isEnabled());
    EXPECT_EQ(window->focusWidget(), window->PLAY);
    EXPECT_TRUE(window->Timer2().isArmed());
    EXPECT_FALSE(PlayIsRed());
    timers.advance(300);
    EXPECT_TRUE(PlayIsRed());
    timers.advance(300);
    EXPECT_FALSE(PlayIsRed());
    timers.advance(300);
    window->PLAY_Click();
    EXPECT_FALSE(window->Timer2().isArmed());
    EXPECT_FALSE(PlayIsRed());
}

// Three ticks play the three records. A fourth tick reports "Finished", keeps Note at 3, resets
// the played count, empties the chart and enables Pause Chart again.
TEST_F(GaugesPlayerTest, ThreeRecordsInThreeTicksThenFinished) {
    window->PLAY_Click();
    EXPECT_FALSE(window->Pause_Chart->isEnabled());
    for (int car = 1; car <= 8; ++car) {
        EXPECT_EQ(window->Car(car)->backgroundColour(), look::kLightBlue) << car;
    }
    EXPECT_EQ(window->AFR_DISplay->backgroundColour(), look::kLightBlue);
    EXPECT_EQ(window->Strip1->backgroundColour(), look::kLightBlue);
    EXPECT_EQ(ForeColour(window->Status_Label), look::kLightBlue);

    // The label blinks from what it read at PLAY: "Push PLAY" gives way to "", then "PLAYING".
    const char* labels[] = {"", "PLAYING", ""};
    const char* statuses[] = {"IDLE", "RPMcrs", "TIM_LOCK"};
    for (int n = 1; n <= 3; ++n) {
        Tick();
        SCOPED_TRACE(n);
        EXPECT_EQ(Note(), std::to_string(n));
        EXPECT_EQ(Label(), labels[n - 1]);
        EXPECT_EQ(Text(window->Status_Label), statuses[n - 1]);
        EXPECT_DOUBLE_EQ(GaugeValue(1), n);
        EXPECT_EQ(GaugeCaption(1), std::to_string(n * 1000));
        EXPECT_EQ(window->Strip1->pointCount(), n);
    }
    EXPECT_EQ(GaugeCaption(7), " 08psi");
    EXPECT_EQ(GaugeCaption(5), "35 %");
    EXPECT_EQ(GaugeCaption(6), "18" + kDeg);
    EXPECT_EQ(GaugeCaption(8), "2.38mS");
    EXPECT_EQ(GaugeCaption(3), "85" + kDeg + " C");
    EXPECT_EQ(GaugeCaption(2), "32" + kDeg + " C");
    EXPECT_EQ(GaugeCaption(4), "13.75v");
    EXPECT_EQ(FromLatin1(window->AFR_DISplay->text()), "14.7");
    EXPECT_EQ(window->LEDafr->level(), 8); // set in play whether or not the panel is shown

    Tick();
    EXPECT_EQ(Label(), "Finished");
    EXPECT_EQ(Note(), "3");
    EXPECT_FALSE(window->Player().Playing());
    EXPECT_EQ(window->Player().PlayedCount(), 0);
    EXPECT_EQ(window->Strip1->pointCount(), 0);
    EXPECT_TRUE(window->Pause_Chart->isEnabled());

    Tick(); // a live tick: the live colours come back, the last record stays without a link
    EXPECT_EQ(window->Car(2)->backgroundColour(), look::kBlue);
    EXPECT_EQ(ForeColour(window->Status_Label), look::kBlue);
    EXPECT_EQ(GaugeCaption(1), "3000");
}

// With no play running, Pause leaves its caption, Timer1 and the PLAY button untouched.
TEST_F(GaugesPlayerTest, PauseWhenNotPlayingDoesNothing) {
    window->Pause_Click();
    EXPECT_EQ(Text(window->Pause), "PAUS&E");
    EXPECT_TRUE(window->Timer1().isArmed());
    EXPECT_EQ(Label(), "Push PLAY");
    EXPECT_TRUE(window->PLAY->isEnabled());
}

// Pausing disarms Timer1, so Tick(5) plays nothing and Note stays "1". Resuming rearms Timer1 and
// clears the label, and the next tick plays record 2 and blinks the label to "PLAYING".
TEST_F(GaugesPlayerTest, PauseAndResumeHoldAndGoOnWithThePlay) {
    window->PLAY_Click();
    Tick();
    window->Pause_Click();
    EXPECT_FALSE(window->Timer1().isArmed());
    EXPECT_EQ(Text(window->Pause), "&RESUME");
    EXPECT_EQ(Label(), "PAUSED");
    EXPECT_FALSE(window->PLAY->isEnabled());
    window->PLAY_Click(); // disabled: a click cannot reach it
    Tick(5);
    EXPECT_EQ(Note(), "1");
    EXPECT_EQ(window->Player().Mode(), PlayerMode::Paused);

    window->Pause_Click();
    EXPECT_TRUE(window->Timer1().isArmed());
    EXPECT_EQ(Text(window->Pause), "PAUS&E");
    EXPECT_EQ(Label(), "");
    EXPECT_TRUE(window->PLAY->isEnabled());
    Tick();
    EXPECT_EQ(Note(), "2");
    EXPECT_EQ(GaugeCaption(1), "2000");
    EXPECT_EQ(Label(), "PLAYING");
}

TEST_F(GaugesPlayerTest, StopFromPlayingOrPausedReturnsToLiveAtOnce) {
    // Each pass starts a fresh play. The link is dropped again at the end so the second pass
    // begins in the same state as the first.
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        window->PLAY_Click();
        Tick();
        if (paused) {
            window->Pause_Click();
        }
        window->STOP_Log_Click();
        EXPECT_FALSE(window->Player().Playing());
        EXPECT_EQ(Label(), "Stopped");
        EXPECT_EQ(Note(), "");
        EXPECT_TRUE(window->Timer1().isArmed());
        EXPECT_EQ(window->Strip1->pointCount(), 0);
        EXPECT_TRUE(window->Pause_Chart->isEnabled());
        EXPECT_EQ(Text(window->Pause), "PAUS&E");
        EXPECT_TRUE(window->PLAY->isEnabled());

        // A connected link with a new rpm lets the tick after Stop prove the ECU's values reach
        // the gauges again.
        state.LinkConnected = true;
        state.live.RpmText = "5500";
        state.live.Rpm = 5500;
        Tick(); // live again: the ECU's values and the live colours
        EXPECT_EQ(GaugeCaption(1), "5500");
        EXPECT_EQ(window->Car(1)->backgroundColour(), look::kBlue);
        state.LinkConnected = false;
    }
}

// A second PLAY empties the chart and starts again at record 1, not record 3.
TEST_F(GaugesPlayerTest, PlayDuringPlayStartsAgainAtTheFirstRecord) {
    window->PLAY_Click();
    Tick(2);
    EXPECT_EQ(GaugeCaption(1), "2000");
    window->PLAY_Click();
    EXPECT_EQ(window->Strip1->pointCount(), 0);
    Tick();
    EXPECT_EQ(Note(), "1");
    EXPECT_EQ(GaugeCaption(1), "1000");
}

// PLAY clears a paused chart, so the first played record adds a point.
TEST_F(GaugesPlayerTest, PlayUnpausesTheChartAndPauseChartToggles) {
    window->Pause_Chart_Click();
    EXPECT_TRUE(window->Strip1->paused());
    window->PLAY_Click();
    EXPECT_FALSE(window->Strip1->paused());
    Tick();
    EXPECT_EQ(window->Strip1->pointCount(), 1);
}

// The live rpm, status word and StatusE are set before PLAY and change during it. Only the log's
// values may appear, and gauge 1's scale maximum stays 10.
TEST_F(GaugesPlayerTest, LiveDataDoesNotReachTheInstrumentsDuringPlay) {
    state.LinkConnected = true;
    state.live.RpmText = "7000";
    state.live.Rpm = 7000;
    state.live.StatusWord = "RPMwot";
    state.live.StatusE = 4;
    window->PLAY_Click();
    for (int n = 0; n < 3; ++n) {
        state.live.RpmText = std::to_string(7000 + n);
        Tick();
        EXPECT_EQ(GaugeCaption(1), std::to_string((n + 1) * 1000));
        EXPECT_NE(Text(window->Status_Label), "RPMwot");
        EXPECT_EQ(window->Car1->maximum(), 10);
    }
    // After three ticks the play has shown its last record but not yet finished. Pausing now keeps
    // "3000" through three more ticks.
    window->Pause_Click();
    Tick(3);
    EXPECT_EQ(GaugeCaption(1), "3000");
}

// Damaged log texts play what they hold and run to "Finished" without stopping the program.
TEST_F(GaugesPlayerTest, DamagedLogsPlayToTheEnd) {
    // A fixed seed makes the 1 MiB of bytes the same on every run.
    std::mt19937 random(20240517);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) {
        c = static_cast<char>(random() & 0xFF);
    }
    constexpr int kAsScanned = -1; // too long to count by hand: as many as the log scan finds
    struct Case {
        const char* what;
        std::string text;
        int records;
    };
    const Case cases[] = {
        {"a # without any '", Record(1, "1000", "IDLE") + "# 2\t2500\t 08psi\r\n", 1},
        {"a cut record between two whole ones",
         Record(1, "1000", "IDLE") + "# 2\t2500\t 08psi\r\n" + Record(3, "3000", "."), 2},
        {"a record with five Tabs", "# 1\t4000\t 12psi\t 50%\t20" + kDeg + "\t3.0'\r\n", 1},
        {"a # typed into a note", "NOTES: car #7 on the dyno\r\n\r\n" + Record(1, "1000", "X"), 1},
        {"1 MB of random bytes", noise, kAsScanned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int records = c.records;
        // For the random text the expected count is what NextLogRecord finds. Each match's
        // position is the start of the next search, and position 0 ends the walk.
        if (records == kAsScanned) {
            records = 0;
            for (LogRecordMatch m = NextLogRecord(c.text, 0); m.position != 0;
                 m = NextLogRecord(c.text, m.position)) {
                ++records;
            }
        }
        log.text = c.text;
        window->PLAY_Click();
        int ticks = 0;
        // The cap of records + 1 ticks ends the loop even if the player never stops. A correct
        // play takes exactly one tick per record plus the tick that reports "Finished", for
        // example 2 ticks for the single-record case.
        while (window->Player().Playing() && ticks <= records + 1) {
            Tick();
            ++ticks;
        }
        EXPECT_EQ(Label(), "Finished");
        EXPECT_EQ(Note(), std::to_string(records));
        EXPECT_EQ(ticks, records + 1);
    }
}

TEST_F(GaugesPlayerTest, PlaysTheDecodedEcuLog) {
    // Two records as the ECU keeps them: "#", 34 characters at fixed places, "'".
    const std::string ecuLog = "ECU LOG\r\n#28      05 1520 85 3014.7C83C  @@@'\r\n"
                               "#4B     -10 0800 90 3212.2D44B  @@A'\r\n";
    // DecodeEcuLog turns the fixed-place ECU lines into playable log text under the given date and
    // time. The two records then play as 2500 and 4680 rpm.
    log.text = DecodeEcuLog(ecuLog, DateTime{2024, 5, 17, 9, 30, 15});
    window->PLAY_Click();
    Tick();
    EXPECT_EQ(GaugeCaption(1), "2500");
    EXPECT_EQ(FromLatin1(window->AFR_DISplay->text()), "14.7");
    Tick();
    EXPECT_EQ(GaugeCaption(1), "4680");
    EXPECT_EQ(FromLatin1(window->AFR_DISplay->text()), "12.2");
    Tick();
    EXPECT_EQ(Label(), "Finished");
    EXPECT_EQ(Note(), "2");
}

TEST_F(GaugesPlayerTest, ShortRecordDrivesTheInstrumentsItHasAndLeavesTheRest) {
    // The second record ends after "3.0" with "'" instead of a Tab. Only its rpm, load, TPS and
    // timing fields count, and the other instruments keep record 1's values.
    log.text = Record(1, "1000", "IDLE") + "# 2\t4000\t 12psi\t 50%\t20" + kDeg + "\t3.0'\r\n";
    window->PLAY_Click();
    Tick(2);
    EXPECT_EQ(GaugeCaption(1), "4000");
    EXPECT_EQ(GaugeCaption(7), " 12psi");
    EXPECT_EQ(GaugeCaption(5), "50 %");
    EXPECT_EQ(GaugeCaption(6), "20" + kDeg);
    EXPECT_EQ(GaugeCaption(8), "2.38mS"); // "3.0" is not closed by a Tab
    EXPECT_EQ(GaugeCaption(4), "13.75v");
    EXPECT_EQ(Text(window->Status_Label), "IDLE");
    // The chart channels stay side by side: the missing ones repeat their last point.
    EXPECT_EQ(window->Strip1->data().channelValues(2).size(), 2u);
    EXPECT_DOUBLE_EQ(window->Strip1->data().channelValues(2).back(), 2.38);
    // Channel 0 holds rpm in thousands, so 4000 rpm is charted as 4.
    EXPECT_DOUBLE_EQ(window->Strip1->data().channelValues(0).back(), 4);
}

} // namespace
} // namespace kv::test
