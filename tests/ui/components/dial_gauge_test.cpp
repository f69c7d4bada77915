// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint_counter.h"
#include "ui/components/dial_gauge.h"

#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kv {
namespace {

class DialGaugeTest : public testing::Test {
  protected:
    DialGaugeTest() {
        // The main window's RPM gauge.
        gauge.resize(145, 129);
        gauge.setRange(0, 10);
        gauge.setMajorTick(1);
        gauge.setMinorTicks(0);
        gauge.setZoneMarks(6.5, 8);
        gauge.setFixedTexts({"RPM"});
        gauge.setValue(3.45);
        gauge.setCaption("3450");
    }

    DialGauge gauge;
    test::PaintCounter paints{gauge};
};

struct Setter {
    const char* name;
    std::function<void(DialGauge&)> apply;
};

// Every setter the console uses: the first call changes the gauge and repaints it, the same call
// again changes nothing and must not repaint (the panel updates at frame rate).
TEST_F(DialGaugeTest, RepaintsOnlyWhenSomethingChanged) {
    const Setter setters[] = {
        {"value", [](DialGauge& g) { g.setValue(5.2); }},
        {"caption", [](DialGauge& g) { g.setCaption("5200"); }},
        {"background", [](DialGauge& g) { g.setBackgroundColour(QColor(0, 0x80, 0xFF)); }},
        {"maximum", [](DialGauge& g) { g.setMaximum(12); }},
        {"minimum", [](DialGauge& g) { g.setMinimum(-2); }},
        {"major tick", [](DialGauge& g) { g.setMajorTick(2); }},
        {"minor ticks", [](DialGauge& g) { g.setMinorTicks(4); }},
        {"zone marks", [](DialGauge& g) { g.setZoneMarks(7, 9); }},
        {"zone", [](DialGauge& g) { g.setZone(1, 9, 12, Qt::red); }},
        {"fixed texts",
         [](DialGauge& g) {
             g.setFixedTexts({"RPM", "x 1000"});
         }},
    };
    for (const Setter& setter : setters) {
        SCOPED_TRACE(setter.name);
        EXPECT_GE(paints.PaintsDuring([&] { setter.apply(gauge); }), 1);
        EXPECT_EQ(paints.PaintsDuring([&] { setter.apply(gauge); }), 0);
    }
}

TEST_F(DialGaugeTest, SettersAreReadBack) {
    gauge.setValue(11.5); // beyond the scale: kept as given, the needle pins at the end stop
    gauge.setCaption("11500");
    gauge.setMaximum(12);
    gauge.setBackgroundColour(QColor(255, 0, 0));
    EXPECT_EQ(gauge.value(), 11.5);
    EXPECT_EQ(gauge.caption(), "11500");
    EXPECT_EQ(gauge.minimum(), 0);
    EXPECT_EQ(gauge.maximum(), 12);
    EXPECT_EQ(gauge.majorTick(), 1);
    EXPECT_EQ(gauge.minorTicks(), 0);
    EXPECT_EQ(gauge.fixedTexts(), QStringList{"RPM"});
    EXPECT_EQ(gauge.backgroundColour(), QColor(255, 0, 0));
}

TEST_F(DialGaugeTest, ZoneMarksFollowTheScaleMaximum) {
    EXPECT_EQ(gauge.zone(0).start, 6.5);
    EXPECT_EQ(gauge.zone(0).end, 8);
    EXPECT_EQ(gauge.zone(1).start, 8);
    EXPECT_EQ(gauge.zone(1).end, 10);
    gauge.setMaximum(12); // the ECU reports a 12000 rpm engine
    EXPECT_EQ(gauge.zone(1).end, 12);
    EXPECT_NE(gauge.zone(0).colour, gauge.zone(1).colour);
}

TEST_F(DialGaugeTest, FallingMarksPutTheRedZoneAtTheLowEnd) {
    // Battery: amber below 12 V, red below 11 V.
    gauge.setRange(8, 16);
    gauge.setZoneMarks(12, 11);
    EXPECT_EQ(gauge.zone(0).start, 11);
    EXPECT_EQ(gauge.zone(0).end, 12);
    EXPECT_EQ(gauge.zone(1).start, 8);
    EXPECT_EQ(gauge.zone(1).end, 11);
}

TEST_F(DialGaugeTest, ExplicitZonesReplaceTheMarks) {
    gauge.setZone(0, 1, 2, Qt::green);
    EXPECT_EQ(gauge.zone(0).start, 1);
    EXPECT_EQ(gauge.zone(0).colour, QColor(Qt::green));
    // The other zone keeps what the marks gave it, and no longer follows the maximum.
    EXPECT_EQ(gauge.zone(1).start, 8);
    gauge.setMaximum(12);
    EXPECT_EQ(gauge.zone(1).end, 10);
    EXPECT_THROW(gauge.setZone(2, 0, 1, Qt::red), std::out_of_range);
    EXPECT_THROW(gauge.zone(-1), std::out_of_range);
}

TEST_F(DialGaugeTest, FaceIsDrawnInTheBackgroundColour) {
    for (const QColor colour : {QColor(0, 0, 255), QColor(0, 0x80, 0xFF), QColor(255, 0, 0)}) {
        gauge.setBackgroundColour(colour);
        const QImage image = gauge.grab().toImage();
        // A corner lies outside the dial.
        EXPECT_EQ(image.pixelColor(3, image.height() - 3), colour) << colour.name().toStdString();
    }
}

TEST_F(DialGaugeTest, NeedleMovesWithTheValue) {
    gauge.setCaption(QString());
    gauge.setValue(0);
    const QImage low = gauge.grab().toImage();
    gauge.setValue(10);
    const QImage high = gauge.grab().toImage();
    gauge.setValue(0);
    EXPECT_NE(low, high);
    EXPECT_EQ(gauge.grab().toImage(), low);
    // Beyond the maximum the needle stays on the end stop.
    gauge.setValue(14);
    EXPECT_EQ(gauge.grab().toImage(), high);
}

// A new value or caption repaints only the old and the new place of the needle and the caption;
// what the window then shows must equal a dial drawn afresh, with nothing of the old needle or
// the old (longer) caption left behind.
TEST_F(DialGaugeTest, APartialRepaintLeavesTheSameDialAsAFreshOne) {
    struct Step {
        double value;
        const char* caption;
    };
    const Step steps[] = {
        {0, "0"},      {9.8, "9800"}, {5, "5000"},   {5.01, "5010"}, {-3, "LOW BATTERY"},
        {14, "14000"}, {14, ""},      {2.5, "2500"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        // Only a part was repainted: the window's own image shows what the partial repaints left.
        EXPECT_EQ(paints.PaintsDuring([&] {
            gauge.setValue(step.value);
            gauge.setCaption(step.caption);
        }),
                  1);
        const QImage shown = QGuiApplication::primaryScreen()
                                 ->grabWindow(gauge.winId())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage fresh = gauge.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), fresh.size());
        EXPECT_TRUE(shown == fresh);
    }
}

} // namespace
} // namespace kv
