// SPDX-License-Identifier: GPL-3.0-or-later
// The data gauges window in live mode and at its opening, driven through its handlers on the
// virtual clock.

#include "gauges_window_fixture.h"
#include "ui/widgets/look.h"

#include <QApplication>
#include <QTest>

namespace kv::test {
namespace {

const std::string kDeg(1, '\xB0');

// Live values as a frame at 3750 rpm on boost with the high ranges switched on, the auxiliary
// outputs and staged injectors on, and MAP and battery faults.
LiveValues Pull() {
    // This is the high-range case: with these values Car1's scale reaches 12 and Car7's 40,
    // against 10 and 30 for Idle.
    LiveValues v;
    v.EcuType = "3";
    v.RpmText = "3750";
    v.Rpm = 3750;
    v.LoadText = " 12psi";
    v.Load = 12;
    v.TpsText = "85";
    v.Tps = 85;
    v.TimingText = "22";
    v.Timing = 22;
    v.InjectorText = "6.14sT";
    v.SecOn = true;
    v.WaterTempText = " 92";
    v.WaterTemp = 92;
    v.AirTempText = " 41";
    v.AirTemp = 41;
    v.AfrText = "11.8";
    v.BatteryText = "13.68";
    v.BatteryCopy = "13.68";
    v.StatusWord = "RPMwot";
    v.StatusD = 4;
    v.StatusE = 2 | 4;
    v.AuxOutOn = true;
    v.FanOn = true;
    v.SensorFaults = 64 | 1 | 32;
    return v;
}

// Idle on a cold engine, ranges off, no fault, TPS calibration.
LiveValues Idle() {
    LiveValues v;
    v.EcuType = "3";
    v.RpmText = "0950";
    v.Rpm = 950;
    v.LoadText = "-20 Hg";
    v.Load = -20;
    v.TpsText = "00";
    v.Tps = 0;
    v.TimingText = "08";
    v.Timing = 8;
    v.InjectorText = "1.90mS";
    v.WaterTempText = " 21";
    v.WaterTemp = 21;
    v.AirTempText = " 18";
    v.AirTemp = 18;
    v.AfrText = "14.7";
    v.BatteryText = "12.50";
    v.BatteryCopy = "12.50";
    v.StatusWord = "TPS_Cal";
    // TpsCalMode flags the last error line, and AuxInputOn turns the third status line ON.
    v.TpsCalMode = true;
    v.AuxInputOn = true;
    v.SensorFaults = 64;
    return v;
}

class GaugesLiveTest : public GaugesWindowTest {
  protected:
    // The link is marked connected before opening, so ticks take the live values instead of
    // leaving them as they stand.
    void SetUp() override {
        state.LinkConnected = true;
        Open();
    }
};

TEST_F(GaugesLiveTest, OpeningHidesTheMainWindowAndShowsTheFixedLook) {
    EXPECT_FALSE(mainWindow.shown);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Korvadyne Data Gauges"));
    EXPECT_TRUE(window->ECUstatus->isHidden());
    // Timer1 drives live updates every 175 ms from opening; Timer2 waits, disarmed, at 300 ms.
    EXPECT_TRUE(window->Timer1().isArmed());
    EXPECT_EQ(window->Timer1().intervalMs(), 175);
    EXPECT_FALSE(window->Timer2().isArmed());
    EXPECT_EQ(window->Timer2().intervalMs(), 300);
    EXPECT_EQ(Text(window->PLAY_label), "NO Data");
    EXPECT_FALSE(window->PLAY->isEnabled());
    EXPECT_FALSE(window->Pause->isEnabled());
    EXPECT_FALSE(window->STOP_Log->isEnabled());
    // Calling the handler of a disabled button must do nothing, just as a press could not.
    window->PLAY_Click(); // disabled buttons cannot be pressed
    EXPECT_FALSE(window->Player().Playing());
    EXPECT_EQ(Text(window->Command2), "Show &E.C.U. Status");
    EXPECT_EQ(Text(window->Command1), "E&xit");
    EXPECT_EQ(Text(window->Pause_Chart), "Pause &Chart");
    EXPECT_EQ(window->Strip1->channelCount(), 7);
    EXPECT_EQ(window->Strip1->channelName(2), QStringLiteral("INJ mS"));
    EXPECT_EQ(window->Car(1)->fixedTexts(), (QStringList{"RPM", "x 1000"}));
    EXPECT_EQ(window->Car(7)->fixedTexts(), (QStringList{"PSI", "inHG"}));
    // Car4's first zone runs from 8 to 10 volts.
    EXPECT_EQ(window->Car(4)->zone(1).start, 8); // low voltage is the red end
    EXPECT_EQ(window->Car(4)->zone(1).end, 10);
    for (int car = 1; car <= 8; ++car) {
        EXPECT_EQ(window->Car(car)->backgroundColour(), look::kBlue) << car;
        EXPECT_EQ(window->findChild<DialGauge*>(QStringLiteral("Car%1").arg(car)),
                  window->Car(car));
    }
    for (const char* name : {"ERROR_TPScal", "SecON_label", "LEDafr", "Note", "STOP_Log"}) {
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
}

// One table of live values: what every instrument and the shown status panel then read.
TEST_F(GaugesLiveTest, InstrumentsFollowTheLiveValues) {
    struct Case {
        const char* what;
        LiveValues live;
        // Gauge order: RPM in thousands, air, water, battery, TPS, timing, load and injector.
        std::array<double, 8> values; // Car1 .. Car8
        std::array<std::string, 8> captions;
        double rpmMaximum;
        double loadMaximum;
        std::string afr;
        int afrLevel;
        std::string status;
        std::array<const char*, 14> panel; // ECU status column, then ERROR Check
    };
    // Live captions keep the ECU's texts, so idle shows "0950" and "00 %" with their zeros. The
    // panel array holds the seven status lines, then the seven error lines.
    const Case cases[] = {
        {"pull",
         Pull(),
         {3.75, 41, 92, 13.68, 85, 22, 12, 6.14},
         {"3750", " 41" + kDeg + " C", " 92" + kDeg + " C", "13.68v", "85 %", "22" + kDeg, " 12psi",
          "6.14sT"},
         12,
         40,
         "11.8",
         13,
         "RPMwot",
         {"3", "T.P.S.", "OFF", "ON", "ON", "ON", "OFF", "Error", "OK...", "OK...", "OK...",
          "OK...", "Error", "OK..."}},
        {"idle",
         Idle(),
         {0.95, 18, 21, 12.5, 0, 8, -20, 1.9},
         {"0950", " 18" + kDeg + " C", " 21" + kDeg + " C", "12.50v", "00 %", "08" + kDeg, "-20 Hg",
          "1.90mS"},
         10,
         30,
         "14.7",
         8,
         "TPS_Cal",
         {"3", "MAP", "ON", "OFF", "OFF", "OFF", "OFF", "OK...", "OK...", "OK...", "OK...", "OK...",
          "OK...", "Error"}},
    };
    // The status panel is shown first; while hidden its texts are not refreshed, as the next test
    // shows.
    window->Command2_Click();
    ASSERT_FALSE(window->ECUstatus->isHidden());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.live = c.live;
        Tick();
        for (int car = 1; car <= 8; ++car) {
            EXPECT_DOUBLE_EQ(GaugeValue(car), c.values[static_cast<std::size_t>(car - 1)])
                << "Car" << car;
            EXPECT_EQ(GaugeCaption(car), c.captions[static_cast<std::size_t>(car - 1)])
                << "Car" << car;
        }
        EXPECT_EQ(window->Car1->maximum(), c.rpmMaximum);
        EXPECT_EQ(window->Car7->maximum(), c.loadMaximum);
        EXPECT_EQ(FromLatin1(window->AFR_DISplay->text()), c.afr);
        EXPECT_EQ(window->LEDafr->level(), c.afrLevel);
        EXPECT_EQ(Text(window->Status_Label), c.status);
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(Text(window->statusLabels[i]), c.panel[i]) << i;
            EXPECT_EQ(Text(window->errorLabels[i]), c.panel[7 + i]) << i;
        }
    }
}

TEST_F(GaugesLiveTest, HiddenStatusPanelKeepsItsLastTexts) {
    window->Command2_Click();
    state.live = Pull();
    Tick();
    window->Command2_Click();
    EXPECT_TRUE(window->ECUstatus->isHidden());
    state.live = Idle();
    Tick();
    // The LED level 13 and the panel texts stay from the pull tick, while the gauges move to the
    // idle values.
    EXPECT_EQ(window->LEDafr->level(), 13);
    EXPECT_EQ(Text(window->errorLabels[0]), "Error");
    EXPECT_EQ(Text(window->statusLabels[1]), "T.P.S.");
    EXPECT_EQ(GaugeCaption(1), "0950"); // the gauges went on
}

TEST_F(GaugesLiveTest, WithoutConnectionValuesStayAndOnlyColoursReturn) {
    state.live = Pull();
    Tick();
    // As play mode leaves them.
    window->Car(2)->setBackgroundColour(look::kLightBlue);
    window->Car(5)->setBackgroundColour(look::kLightBlue);
    state.LinkConnected = false;
    state.live = Idle();
    const int points = window->Strip1->pointCount();
    // With no link, three ticks leave captions, status and chart untouched and only restore the
    // blue backgrounds.
    Tick(3);
    EXPECT_EQ(GaugeCaption(1), "3750");
    EXPECT_EQ(Text(window->Status_Label), "RPMwot");
    EXPECT_EQ(window->Strip1->pointCount(), points);
    EXPECT_EQ(window->Car(2)->backgroundColour(), look::kBlue);
    EXPECT_EQ(window->Car(5)->backgroundColour(), look::kBlue);
}

TEST_F(GaugesLiveTest, ChartGainsOnePointPerChannelEveryTickWithOrWithoutFrames) {
    state.live = Pull();
    Tick(4); // the same values four times: no new frame came
    EXPECT_EQ(window->Strip1->pointCount(), 4);
    // Chart order is RPM in thousands, load, injector, timing, TPS in tens (85 gives 8.5), water
    // and air.
    const double expected[] = {3.75, 12, 6.14, 22, 8.5, 92, 41};
    for (int c = 0; c < 7; ++c) {
        const auto& values = window->Strip1->data().channelValues(c);
        ASSERT_EQ(values.size(), 4u) << c;
        EXPECT_DOUBLE_EQ(values.back(), expected[c]) << c;
    }
    // Pause_Chart toggles: two paused ticks add no point, and one tick after resuming adds the
    // fifth.
    window->Pause_Chart_Click();
    Tick(2);
    EXPECT_EQ(window->Strip1->pointCount(), 4);
    window->Pause_Chart_Click();
    Tick();
    EXPECT_EQ(window->Strip1->pointCount(), 5);
}

// At the full link rate the window must cost no more than the main window: a tick repaints
// only the instruments whose reading changed (the chart moves on every tick).
TEST_F(GaugesLiveTest, TickRepaintsOnlyWhatChanged) {
    window->Command2_Click();
    state.live = Pull();
    Tick();
    // PaintCounts records paint events during the callback. A tick with unchanged values must
    // paint only the chart, and a new RPM must paint Car1 and nothing unrelated.
    PaintCounts counts({window->Car(1), window->Car(2), window->Car(3), window->Car(4),
                        window->Car(5), window->Car(6), window->Car(7), window->Car(8),
                        window->AFR_DISplay, window->Status_Label, window->LEDafr,
                        window->errorLabels[0], window->Strip1});
    auto painted = counts.During([&] { Tick(); });
    for (const auto& [widget, paints] : painted) {
        if (widget == window->Strip1) {
            EXPECT_GE(paints, 1);
        } else {
            EXPECT_EQ(paints, 0) << widget->objectName().toStdString();
        }
    }
    state.live.RpmText = "4000";
    state.live.Rpm = 4000;
    painted = counts.During([&] { Tick(); });
    EXPECT_GE(painted[window->Car(1)], 1);
    EXPECT_EQ(painted[window->Car(2)], 0);
    EXPECT_EQ(painted[window->AFR_DISplay], 0);
}

TEST_F(GaugesLiveTest, InjectorCaptionFollowsItsSuffixWhenTheNumberStays) {
    state.live = Pull();
    Tick();
    // The value 6.14 is unchanged, so only the suffix tells the caption to refresh.
    state.live.InjectorText = "6.14mS";
    Tick();
    EXPECT_EQ(GaugeCaption(8), "6.14mS");
}

TEST_F(GaugesLiveTest, ButtonsAnswerTheMouse) {
    // Real mouse clicks must reach the same handlers the other tests call directly.
    QTest::mouseClick(window->Command2, Qt::LeftButton);
    EXPECT_FALSE(window->ECUstatus->isHidden());
    QTest::mouseClick(window->Pause_Chart, Qt::LeftButton);
    EXPECT_TRUE(window->Strip1->paused());
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    EXPECT_TRUE(mainWindow.shown);
}

TEST_F(GaugesLiveTest, ControlsKeepTheirPlacesWhenTheWindowIsResized) {
    const QRect gauge = window->Car(8)->geometry();
    const QRect chart = window->Strip1->geometry();
    // Doubling the window must scale positions and sizes of its controls by two, within 2 pixels
    // of rounding.
    window->resize(window->width() * 2, window->height() * 2);
    EXPECT_NEAR(window->Car(8)->x(), 2 * gauge.x(), 2);
    EXPECT_NEAR(window->Car(8)->width(), 2 * gauge.width(), 2);
    EXPECT_NEAR(window->Strip1->y(), 2 * chart.y(), 2);
    EXPECT_NEAR(window->Strip1->height(), 2 * chart.height(), 2);
}

TEST_F(GaugesLiveTest, ExitShowsTheMainWindowAgain) {
    // Exit must also disarm Timer1, so no tick reaches a hidden window.
    window->Command1_Click();
    EXPECT_TRUE(mainWindow.shown);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->Timer1().isArmed());
}

} // namespace
} // namespace kv::test
