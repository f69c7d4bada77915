// SPDX-License-Identifier: GPL-3.0-or-later
// The live display of the main window, driven through the real window: frames from the fake
// port, the display tick on the virtual clock, keys through the window's key preview.

#include "comma_decimal_locale.h"
#include "core/numeric.h"
#include "live_window_fixture.h"

#include <QTest>
#include <set>

namespace kv::test {
namespace {

using LiveDisplayTest = LiveWindowTest;

const std::string kDeg(1, '\xB0');

// The test frame as it comes: 2500 rpm, 5 psi, 15 degrees, TPS 20, water 85, air 30, AFR 14.7,
// 12.50 v, no fault, all status bytes 64.
TestFrame FrameA() {
    return TestFrame();
}

// Every value of FrameA changed.
TestFrame FrameB() {
    TestFrame frame;
    frame
        .Set(2, "2")           // screen ref 3
        .Set(37, "A")          // MAP fault
        .Set(38, "4B3C-1022")  // injector, rpm, load, timing
        .Set(47, "47 92 41")   // tps, water, air
        .Set(55, "12.2D4")     // afr, battery
        .Set(61, "2A15152A56") // aux port, inj, pwm, aux air, live ref 6, live page 7
        .Set(77, "B");         // StatusF: fan on
    return frame;
}

struct LabelCase {
    const char* label;
    std::string frameA;
    std::string frameB;
};

const LabelCase kLabels[] = {
    {"RPM_label", "2500", "3750"},
    {"LOAD_Label", " 05psi", "-10 Hg"},
    {"TIMING_Label", "15" + kDeg, "22" + kDeg},
    {"TPS_Label", "20 %", "47 %"},
    {"WAT_Label", " 85" + kDeg + "C", " 92" + kDeg + "C"},
    {"AIR_Label", " 30" + kDeg + "C", " 41" + kDeg + "C"},
    {"AFR_Label", "14.7", "12.2"},
    {"BATT_Label", "12.50v", "13.25v"},
    {"Errors_Label", "Ok", "MAP"},
    {"OUTPUT_LABEL", "2.86mS", "3.57mS"},
    {"PAGE_Label", "5", "7"},
    {"REF_Label", "4", "6"},
    {"REF_Point_Label", "1", "3"},
    {"AUXair_Label", "2.00", "2.00"},
    {"PWM_Label", "2.00", "1.00"},
    {"AuxPORT_label", "1.00", "2.00"},
    {"AuxINJ_label", "1.00", "1.00"},
    {"AuxLabel", "", "Fan ON"},
};

// The sixteen labels of the capture row that Space fills and Shift or Ctrl empties.
const char* const kCaptureLabels[] = {
    "RPM_Capture",    "LOAD_Capture",    "TIMING_Capture", "TPS_Capture",
    "WAT_Capture",    "AIR_Capture",     "AFR_Capture",    "BATT_Capture",
    "ERRORS_Capture", "OUTput_Capture",  "REF_Capture",    "AUXair_Capture",
    "PWM_Capture",    "AUXport_Capture", "AUXinj_Capture", "Status_Capture",
};

struct GaugeCase {
    const char* gauge;
    double frameA;
    std::string captionA;
    double frameB;
    std::string captionB;
};

const GaugeCase kGauges[] = {
    {"Car5", 2.5, "2500", 3.75, "3750"},
    {"Car7", 5, " 05psi", -10, "-10 Hg"},
    {"Car3", 85, " 85" + kDeg + " C", 92, " 92" + kDeg + " C"},
    {"Car2", 30, " 30" + kDeg + " C", 41, " 41" + kDeg + " C"},
    {"Car4", 12.5, "12.50v", 13.25, "13.25v"},
    {"Car6", 15, "15" + kDeg, 22, "22" + kDeg},
    {"Car8", 2.86, "2.86mS", 3.57, "3.57mS"},
};

DialGauge* Gauge(const form1& window, const char* name) {
    return window.findChild<DialGauge*>(QString::fromLatin1(name));
}

void ExpectGauge(const form1& window, const char* name, double value, const std::string& caption) {
    SCOPED_TRACE(name);
    const DialGauge* gauge = Gauge(window, name);
    ASSERT_NE(gauge, nullptr);
    EXPECT_DOUBLE_EQ(gauge->value(), value);
    EXPECT_EQ(FromLatin1(gauge->caption()), caption);
}

TEST_F(LiveDisplayTest, FramesFillTheLiveRowAndMoveEveryGaugeAndBar) {
    Frame(FrameA());
    for (const LabelCase& c : kLabels) {
        EXPECT_EQ(Text(c.label), c.frameA) << c.label;
    }
    for (const GaugeCase& c : kGauges) {
        ExpectGauge(*window, c.gauge, c.frameA, c.captionA);
    }
    EXPECT_EQ(window->Frame1->LED_TPS->level(), 5);
    EXPECT_EQ(window->AFRled->level(), 8);

    Frame(FrameB());
    for (const LabelCase& c : kLabels) {
        EXPECT_EQ(Text(c.label), c.frameB) << c.label;
    }
    for (const GaugeCase& c : kGauges) {
        ExpectGauge(*window, c.gauge, c.frameB, c.captionB);
    }
    EXPECT_EQ(window->Frame1->LED_TPS->level(), 10);
    EXPECT_EQ(window->AFRled->level(), 12);
    // The capture row and the labels other steps own are left alone.
    for (const char* capture : kCaptureLabels) {
        EXPECT_EQ(Text(capture), "") << capture;
    }
    EXPECT_EQ(Text("CAPTure_Label"), "");
    EXPECT_EQ(RxData(), "");
}

TEST_F(LiveDisplayTest, EachGaugeShowsItsDesignScaleZonesAndFaceTexts) {
    struct Design {
        const char* gauge;
        double minimum, maximum, majorTick;
        int minorTicks;
        double mark1, mark2;
        QStringList texts;
    };
    // As the instruments are drawn before the first frame switches any range.
    const Design designs[] = {
        {"Car5", 0, 10, 1, 0, 6.5, 8, {"RPM"}},
        {"Car7", -30, 30, 5, 4, 20, 25, {"PSI", "inHG", "LOAD"}},
        {"Car3", 0, 130, 20, 4, 95, 105, {"Water"}},
        {"Car2", 0, 130, 20, 4, 80, 100, {"Air Temp"}},
        {"Car4", 8, 16, 2, 5, 12, 11, {"Volts"}},
        {"Car6", 0, 45, 5, 4, 35, 40, {"Timing"}},
        {"Car8", 0, 12, 1, 0, 10, 11, {"Output", "m Sec"}},
    };
    for (const Design& d : designs) {
        SCOPED_TRACE(d.gauge);
        const DialGauge* gauge = Gauge(*window, d.gauge);
        ASSERT_NE(gauge, nullptr);
        EXPECT_DOUBLE_EQ(gauge->minimum(), d.minimum);
        EXPECT_DOUBLE_EQ(gauge->maximum(), d.maximum);
        EXPECT_DOUBLE_EQ(gauge->majorTick(), d.majorTick);
        EXPECT_EQ(gauge->minorTicks(), d.minorTicks);
        // The amber zone lies between the marks; the red one runs from the second mark to the
        // end of the scale beyond it (down to the minimum on the battery gauge).
        const GaugeZone amber = gauge->zone(0);
        EXPECT_DOUBLE_EQ(amber.start, std::min(d.mark1, d.mark2));
        EXPECT_DOUBLE_EQ(amber.end, std::max(d.mark1, d.mark2));
        const GaugeZone red = gauge->zone(1);
        const bool lowIsBad = d.mark2 < d.mark1;
        EXPECT_DOUBLE_EQ(red.start, lowIsBad ? d.minimum : d.mark2);
        EXPECT_DOUBLE_EQ(red.end, lowIsBad ? d.mark2 : d.maximum);
        // Every text the face must carry, spelled exactly; the face may explain its scale
        // further ("x 1000") and puts the one it shows largest first.
        for (const QString& text : d.texts) {
            EXPECT_TRUE(gauge->fixedTexts().contains(text)) << text.toStdString();
        }
    }
}

TEST_F(LiveDisplayTest, StatusBitsColourTheRightGaugesAndSwitchTheirScales) {
    struct Case {
        char statusB, statusE, statusF;
        bool rpmRed, loadRed, waterRed;
        double rpmMaximum, loadMaximum;
    };
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    const Case cases[] = {
        {'@', '@', '@', false, false, false, 10, 30},
        {'`', '@', '@', true, false, false, 10, 30},  // StatusB bit 5: rpm
        {'@', '@', 'P', false, true, false, 10, 30},  // StatusF bit 4: load
        {'B', '@', '@', false, false, true, 10, 30},  // StatusB bit 1: water
        {'b', '@', 'P', true, true, true, 10, 30},    // all three
        {'@', 'D', '@', false, false, false, 12, 30}, // StatusE bit 2: 12000 rpm
        {'@', 'B', '@', false, false, false, 10, 40}, // StatusE bit 1: 41 psi
        {'@', 'O', '@', false, false, false, 12, 40}, // StatusE bits 0..3
        {'@', '@', '@', false, false, false, 10, 30}, // and back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("B E F = ") + c.statusB + c.statusE + c.statusF);
        Frame(TestFrame().SetCode(73, c.statusB).SetCode(76, c.statusE).SetCode(77, c.statusF));
        EXPECT_EQ(window->Car5->backgroundColour(), c.rpmRed ? red : blue);
        EXPECT_EQ(window->Car7->backgroundColour(), c.loadRed ? red : blue);
        EXPECT_EQ(window->Car3->backgroundColour(), c.waterRed ? red : blue);
        EXPECT_EQ(window->Car5->maximum(), c.rpmMaximum);
        EXPECT_EQ(window->Car7->maximum(), c.loadMaximum);
        // The gauges in the frame keep the connected look's blue.
        EXPECT_EQ(window->Frame1->Car2->backgroundColour(), blue);
    }
}

TEST_F(LiveDisplayTest, AnUnchangedFrameRewritesOnlyWhatIsWrittenEveryFrame) {
    QTest::keyClick(window.get(), Qt::Key_CapsLock); // the AFR display is shown and followed
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ProgramScreenPanel& screen = *window->Frame2;
    PaintCounts paints{
        window->Car5,         window->Car7,         window->Car3,         window->Frame1->Car2,
        window->Frame1->Car4, window->Frame1->Car6, window->Frame1->Car8, window->Frame1->LED_TPS,
        window->AFRled,       screen.AFR_display};
    Frame(FrameA());
    ASSERT_EQ(FromLatin1(screen.AFR_display->text()), "14.7");

    std::map<std::string, int> writesBefore;
    for (const LabelCase& c : kLabels) {
        writesBefore[c.label] = window->DataFRAME->Label(c.label)->writes();
    }
    // The frame is received first, so that only the display tick's own drawing is counted.
    Feed(FrameA().Wire());
    for (const auto& [widget, count] : paints.During([&] { Advance(50); })) {
        EXPECT_EQ(count, 0) << widget->objectName().toStdString();
    }
    const std::set<std::string> everyFrame{"REF_Point_Label", "AuxLabel", "Errors_Label"};
    for (const LabelCase& c : kLabels) {
        const int writes = window->DataFRAME->Label(c.label)->writes() - writesBefore[c.label];
        EXPECT_EQ(writes, everyFrame.count(c.label) != 0 ? 1 : 0) << c.label;
    }

    // The counts do see a change: only the engine speed moves.
    Feed(TestFrame().Set(40, "29").Wire());
    const int rpmWrites = window->DataFRAME->Label("RPM_label")->writes();
    const int loadWrites = window->DataFRAME->Label("LOAD_Label")->writes();
    const auto counts = paints.During([&] { Advance(50); });
    EXPECT_GT(counts.at(window->Car5), 0);
    EXPECT_EQ(counts.at(window->Car7), 0);
    EXPECT_EQ(counts.at(window->Frame1->Car8), 0);
    EXPECT_EQ(window->DataFRAME->Label("RPM_label")->writes(), rpmWrites + 1);
    EXPECT_EQ(window->DataFRAME->Label("LOAD_Label")->writes(), loadWrites);
}

TEST_F(LiveDisplayTest, AGaugeCaptionFollowsItsTextWhenTheNumberStays) {
    Frame(FrameA());
    Frame(TestFrame().Set(72, "A")); // StatusA bit 0: the injector time in "sT"
    ExpectGauge(*window, "Car8", 2.86, "2.86sT");
    EXPECT_EQ(Text("OUTPUT_LABEL"), "2.86sT");
}

// FrameA with the four auxiliary outputs apart (21, 42, 63 and 84 of 255) and the timing lock
// in the status word, so that no two captured labels show the same text and a capture label
// filled from the wrong live label shows.
TestFrame FrameWithEveryCaptureApart() {
    return FrameA()
        .Set(61, "152A3F54") // aux port, aux inj, pwm, aux air
        .Set(75, "A");       // StatusD bit 0: "TIM_LOCK"
}

TEST_F(LiveDisplayTest, SpaceCapturesTheLiveRowUntilShiftOrCtrlClearsIt) {
    // Each capture label and the text its own live label shows for FrameWithEveryCaptureApart.
    const std::pair<const char*, std::string> captured[] = {
        {"RPM_Capture", "2500"},
        {"LOAD_Capture", " 05psi"},
        {"TIMING_Capture", "15" + kDeg},
        {"TPS_Capture", "20 %"},
        {"WAT_Capture", " 85" + kDeg + "C"},
        {"AIR_Capture", " 30" + kDeg + "C"},
        {"AFR_Capture", "14.7"},
        {"BATT_Capture", "12.50v"},
        {"ERRORS_Capture", "Ok"},
        {"OUTput_Capture", "2.86mS"},
        {"REF_Capture", "1"},
        {"AUXair_Capture", "4.00"},
        {"PWM_Capture", "3.00"},
        {"AUXport_Capture", "1.00"},
        {"AUXinj_Capture", "2.00"},
        {"Status_Capture", "TIM_LOCK"},
    };
    for (const Qt::Key clearKey : {Qt::Key_Shift, Qt::Key_Control}) {
        SCOPED_TRACE(clearKey == Qt::Key_Shift ? "Shift" : "Ctrl");
        Frame(FrameWithEveryCaptureApart());
        Frame(FrameWithEveryCaptureApart()); // the status word shown is the previous frame's
        port.clearWritten();
        QTest::keyClick(window.get(), Qt::Key_Space);
        EXPECT_EQ(port.written(), " ");
        EXPECT_EQ(Text("CAPTure_Label"), "Capture (Shift to Clear)");
        for (const auto& [capture, text] : captured) {
            EXPECT_EQ(Text(capture), text) << capture;
        }
        EXPECT_EQ(Text("Spare_Capture"), "");
        EXPECT_EQ(Text("DataTest"), "");

        // New frames leave the capture as it was.
        Frame(FrameB());
        EXPECT_EQ(Text("RPM_label"), "3750");
        EXPECT_EQ(Text("RPM_Capture"), "2500");
        EXPECT_EQ(Text("ERRORS_Capture"), "Ok");
        EXPECT_EQ(Text("REF_Capture"), "1");

        QTest::keyClick(window.get(), clearKey);
        EXPECT_EQ(Text("CAPTure_Label"), "");
        for (const char* capture : kCaptureLabels) {
            EXPECT_EQ(Text(capture), "") << capture;
        }
        EXPECT_EQ(Text("RPM_label"), "3750");
    }
}

TEST_F(LiveDisplayTest, WithTheGaugeFrameCoveredOnlyTheRightGaugesMove) {
    Frame(FrameA());
    window->Frame1->hide(); // a matrix table or the map graph in its place
    Frame(FrameB());
    for (const GaugeCase& c : kGauges) {
        const bool right = std::string(c.gauge) == "Car5" || std::string(c.gauge) == "Car7" ||
                           std::string(c.gauge) == "Car3";
        if (right) {
            ExpectGauge(*window, c.gauge, c.frameB, c.captionB);
        } else {
            ExpectGauge(*window, c.gauge, c.frameA, c.captionA);
        }
    }
    EXPECT_EQ(window->Frame1->LED_TPS->level(), 5);
    EXPECT_EQ(window->AFRled->level(), 12); // the AFR bar is not in the frame

    window->Frame1->show();
    Frame(FrameB());
    for (const GaugeCase& c : kGauges) {
        ExpectGauge(*window, c.gauge, c.frameB, c.captionB);
    }
    EXPECT_EQ(window->Frame1->LED_TPS->level(), 10);
}

TEST_F(LiveDisplayTest, TpsCalibrationModeEmptiesTheTpsBar) {
    Frame(FrameA());
    ASSERT_EQ(window->Frame1->LED_TPS->level(), 5);
    Frame(TestFrame().Set(72, "H")); // StatusA bit 3 without StatusF bit 5: TPS_Cal
    ASSERT_TRUE(state.live.TpsCalMode);
    EXPECT_EQ(window->Frame1->LED_TPS->level(), 0);
    Frame(TestFrame().Set(72, "H").Set(77, "`")); // StatusF bit 5: IDLE, not calibrating
    EXPECT_EQ(window->Frame1->LED_TPS->level(), 5);
}

TEST_F(LiveDisplayTest, WhileAnotherWindowIsInFrontNothingChanges) {
    Frame(FrameA());
    window->Form_Deactivate();
    Frame(FrameB());
    for (const LabelCase& c : kLabels) {
        EXPECT_EQ(Text(c.label), c.frameA) << c.label;
    }
    for (const GaugeCase& c : kGauges) {
        ExpectGauge(*window, c.gauge, c.frameA, c.captionA);
    }
    EXPECT_EQ(window->AFRled->level(), 8);
    EXPECT_EQ(window->Frame1->LED_TPS->level(), 5);

    window->Form_Activate();
    Frame(FrameB());
    EXPECT_EQ(Text("RPM_label"), "3750");
    ExpectGauge(*window, "Car5", 3.75, "3750");
}

TEST_F(LiveDisplayTest, TheAfrDisplayFollowsTheAfrTextWhileCapsLockShowsIt) {
    NumericLedDisplay& display = *window->Frame2->AFR_display;
    Frame(FrameA());
    EXPECT_EQ(FromLatin1(display.text()), ""); // hidden: not followed

    QTest::keyClick(window.get(), Qt::Key_CapsLock);
    ASSERT_TRUE(IsShown(window->Frame2->AFRgauge));
    Frame(FrameA());
    EXPECT_EQ(FromLatin1(display.text()), "14.7");
    Frame(TestFrame().Set(55, "7.00"));
    EXPECT_EQ(FromLatin1(display.text()), "7.00");
    Frame(TestFrame().Set(55, "07.0")); // the same number: left as it is
    EXPECT_EQ(FromLatin1(display.text()), "7.00");
    Frame(TestFrame().Set(55, "9.85"));
    EXPECT_EQ(FromLatin1(display.text()), "9.85");
    EXPECT_EQ(window->AFRled->level(), 16);
    Frame(TestFrame().Set(55, "--.-")); // not a number: shown as the ECU sent it
    EXPECT_EQ(FromLatin1(display.text()), "--.-");
    EXPECT_EQ(Text("AFR_Label"), "--.-");

    QTest::keyClick(window.get(), Qt::Key_CapsLock);
    Frame(TestFrame().Set(55, "13.1"));
    EXPECT_EQ(FromLatin1(display.text()), "--.-");
    EXPECT_EQ(window->AFRled->level(), 10);
}

// A German desktop session: the C library reads and writes numbers with a comma, and the
// console must neither read the AFR display back as 14 nor print a gauge's scale with commas.
TEST_F(LiveDisplayTest, UnderACommaDecimalLocaleTheAfrDisplayFollowsAndGaugesKeepThePoint) {
    const CommaDecimalLocale german;
    if (!german.active()) {
        GTEST_SKIP() << german.why();
    }
    NumericLedDisplay& display = *window->Frame2->AFR_display;
    QTest::keyClick(window.get(), Qt::Key_CapsLock);
    ASSERT_TRUE(IsShown(window->Frame2->AFRgauge));
    for (const char* afr : {"14.3", "14.0", "14.3", "12.5", "14.7"}) {
        Frame(TestFrame().Set(55, afr));
        EXPECT_EQ(FromLatin1(display.text()), afr);
        EXPECT_EQ(display.value(), NumericValue(afr)) << afr;
    }

    const QList<DialGauge*> gauges = window->findChildren<DialGauge*>();
    ASSERT_EQ(gauges.size(), 7);
    for (const DialGauge* gauge : gauges) {
        const QStringList labels = gauge->tickLabels();
        ASSERT_FALSE(labels.isEmpty()) << gauge->objectName().toStdString();
        EXPECT_EQ(labels.front().toStdString(), ShortestDecimal(gauge->minimum()));
        for (const QString& label : labels) {
            EXPECT_TRUE(IsDecimalNumberText(label.toStdString()))
                << gauge->objectName().toStdString() << ": \"" << label.toStdString() << '"';
        }
    }
    // A scale in half steps prints its halves with a point.
    window->Car(4)->setMajorTick(0.5);
    EXPECT_EQ(window->Car(4)->tickLabels().mid(0, 3),
              (QStringList{QStringLiteral("8.0"), QStringLiteral("8.5"), QStringLiteral("9.0")}));
}

} // namespace
} // namespace kv::test
