// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint_counter.h"
#include "ui/components/led_circle.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kv {
namespace {

// Fixture: a circle shown on screen, with a paint counter watching it, built fresh for each test.
class LedCircleTest : public testing::Test {
  protected:
    // At 17 by 17 pixels the centre falls on pixel (8, 8), which the tests read to check the fill.
    // The resize runs in the body, after both members are built, so the widget is already shown
    // when it is sized.
    LedCircleTest() { led.resize(17, 17); }
    LedCircle led;
    // Members are built in declaration order, so led exists before the counter takes a reference
    // to it and shows it.
    test::PaintCounter paints{led};
};

// The colour read back must be the colour set, since each toggle chooses its next colour from it.
TEST_F(LedCircleTest, ReceiveLedTogglesByReadingItsColour) {
    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    led.setColour(green);
    for (int i = 0; i < 4; ++i) {
        // Starting from green, i = 0 gives red, 1 green, 2 red and 3 green, which is what the
        // parity check expects.
        led.setColour(led.colour() == green ? red : green);
        EXPECT_EQ(led.colour(), i % 2 == 0 ? red : green);
    }
    // Four toggles, an even number, leave the centre green on screen as well as in the property.
    EXPECT_EQ(led.grab().toImage().pixelColor(8, 8), green);
}

// Each look is drawn once and kept: every change of colour, border, text, font or size must
// still show, and coming back to a look shows it as it was.
TEST_F(LedCircleTest, EveryChangeOfLookIsDrawn) {
    // grab renders the widget into a pixmap, and the image form allows both pixel reads and
    // whole-image comparison.
    const auto shown = [this] { return led.grab().toImage(); };
    led.setColour(QColor(255, 0, 0));
    const QImage red = shown();
    EXPECT_EQ(red.pixelColor(8, 8), QColor(255, 0, 0));
    led.setColour(QColor(0, 255, 0));
    EXPECT_EQ(shown().pixelColor(8, 8), QColor(0, 255, 0));
    led.setColour(QColor(255, 0, 0));
    // Whole-image equality: coming back to red must reproduce the first red drawing exactly, with
    // nothing left over from green.
    EXPECT_EQ(shown(), red);

    led.setBorderColour(QColor(0, 0, 255));
    const QImage blueBorder = shown();
    EXPECT_NE(blueBorder, red);
    // The border changes the picture, but the centre keeps the fill colour.
    EXPECT_EQ(blueBorder.pixelColor(8, 8), QColor(255, 0, 0));

    led.setText("7");
    const QImage withText = shown();
    EXPECT_NE(withText, blueBorder);
    // The font is copied, enlarged and set back, and the text must then be redrawn at the new
    // size.
    QFont larger = led.font();
    larger.setPixelSize(14);
    led.setFont(larger);
    EXPECT_NE(shown(), withText);

    // On a 21 by 21 circle the centre column is 10. Row 2 lies inside the circle near its top, so
    // the fill must follow the new size and not the old 17 pixels.
    led.resize(21, 21);
    EXPECT_EQ(shown().size(), QSize(21, 21));
    EXPECT_EQ(shown().pixelColor(10, 2), QColor(255, 0, 0));
}

TEST_F(LedCircleTest, RepaintsOnlyOnChange) {
    // EXPECT_GE lets the first change paint more than once. Setting the same value again must ask
    // for no repaint.
    EXPECT_GE(paints.PaintsDuring([&] { led.setColour(QColor(255, 0, 0)); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { led.setColour(QColor(255, 0, 0)); }), 0);
    EXPECT_GE(paints.PaintsDuring([&] { led.setText("7"); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { led.setText("7"); }), 0);
}

TEST_F(LedCircleTest, ClickNeedsPressAndReleaseInside) {
    QSignalSpy clicked(&led, &LedCircle::clicked);
    // A left press and release at the centre emit clicked once.
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(clicked.count(), 1);
    QTest::mousePress(&led, Qt::LeftButton, {}, QPoint(8, 8));
    // (40, 40) lies outside the 17 by 17 widget, so this press and release must not count as a
    // click.
    QTest::mouseRelease(&led, Qt::LeftButton, {}, QPoint(40, 40)); // dragged off
    EXPECT_EQ(clicked.count(), 1);
    // A right button click at the centre leaves the count at one.
    QTest::mouseClick(&led, Qt::RightButton, {}, QPoint(8, 8));
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
} // namespace kv
