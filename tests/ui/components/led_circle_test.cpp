#include "paint_counter.h"
#include "ui/components/led_circle.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kv {
namespace {

class LedCircleTest : public testing::Test {
  protected:
    LedCircleTest() { led.resize(17, 17); }
    LedCircle led;
    test::PaintCounter paints{led};
};

TEST_F(LedCircleTest, ReceiveLedTogglesByReadingItsColour) {
    const QColor green(0, 255, 0);
    const QColor red(255, 0, 0);
    led.setColour(green);
    for (int i = 0; i < 4; ++i) {
        led.setColour(led.colour() == green ? red : green);
        EXPECT_EQ(led.colour(), i % 2 == 0 ? red : green);
    }
    EXPECT_EQ(led.grab().toImage().pixelColor(8, 8), green);
}

TEST_F(LedCircleTest, RepaintsOnlyOnChange) {
    EXPECT_GE(paints.PaintsDuring([&] { led.setColour(QColor(255, 0, 0)); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { led.setColour(QColor(255, 0, 0)); }), 0);
    EXPECT_GE(paints.PaintsDuring([&] { led.setText("7"); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { led.setText("7"); }), 0);
}

TEST_F(LedCircleTest, ClickNeedsPressAndReleaseInside) {
    QSignalSpy clicked(&led, &LedCircle::clicked);
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(clicked.count(), 1);
    QTest::mousePress(&led, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseRelease(&led, Qt::LeftButton, {}, QPoint(40, 40)); // dragged off
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(&led, Qt::RightButton, {}, QPoint(8, 8));
    EXPECT_EQ(clicked.count(), 1);
}

} // namespace
} // namespace kv
