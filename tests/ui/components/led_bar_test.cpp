// SPDX-License-Identifier: GPL-3.0-or-later
#include "paint_counter.h"
#include "ui/components/led_bar.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace kv {
namespace {

class LedBarTest : public testing::Test {
  protected:
    // Every test starts from a 16-segment bar, so cases that need another count set it themselves.
    LedBarTest() {
        bar.resize(209, 33); // the AFR bar, 3135 x 495 twips
        bar.setSegmentCount(16);
    }
    LedBar bar;
    test::PaintCounter paints{bar};
};

TEST_F(LedBarTest, LevelIsClampedToTheSegments) {
    // setLevel keeps the level within 0 to the segment count, so 17 of 16 reads 16, −3 reads 0 and
    // 5 of 1 reads 1.
    const struct {
        int count;
        int set;
        int level;
    } cases[] = {{16, 8, 8},   {16, 16, 16}, {16, 17, 16}, {16, -3, 0},
                 {21, 21, 21}, {21, 25, 21}, {21, 0, 0},   {1, 5, 1}};
    for (const auto& c : cases) {
        bar.setSegmentCount(c.count);
        bar.setLevel(c.set);
        EXPECT_EQ(bar.level(), c.level) << c.set << " of " << c.count;
    }
}

TEST_F(LedBarTest, FewerSegmentsClampTheLevel) {
    bar.setLevel(16);
    bar.setSegmentCount(10);
    EXPECT_EQ(bar.level(), 10);
    // A count of 0 is raised to 1, and the level is clamped to that one segment.
    bar.setSegmentCount(0);
    EXPECT_EQ(bar.segmentCount(), 1);
    EXPECT_EQ(bar.level(), 1);
}

TEST_F(LedBarTest, RepaintsOnlyOnChange) {
    EXPECT_GE(paints.PaintsDuring([&] { bar.setLevel(8); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { bar.setLevel(8); }), 0);
    // A level clamped to the present one is no change either.
    bar.setLevel(16);
    // Lets the repaint that setLevel(16) queued happen now, so the next count sees only what
    // setLevel(30) causes.
    paints.PaintsDuring([] {});
    EXPECT_EQ(paints.PaintsDuring([&] { bar.setLevel(30); }), 0);
    EXPECT_GE(paints.PaintsDuring([&] { bar.setOrientation(Qt::Vertical); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { bar.setOrientation(Qt::Vertical); }), 0);
    EXPECT_GE(paints.PaintsDuring([&] { bar.setSegmentCount(21); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { bar.setSegmentCount(21); }), 0);
}

TEST_F(LedBarTest, ColoursAreGradedOrSetPerSegment) {
    // Of 16 segments, the first 10 share one colour, the next 4 another and the last 2 a third.
    bar.setColourZones(10, 4);
    EXPECT_EQ(bar.segmentColour(0), bar.segmentColour(9));
    EXPECT_NE(bar.segmentColour(9), bar.segmentColour(10));
    EXPECT_EQ(bar.segmentColour(10), bar.segmentColour(13));
    EXPECT_NE(bar.segmentColour(13), bar.segmentColour(14));
    EXPECT_EQ(bar.segmentColour(14), bar.segmentColour(15));

    bar.setSegmentColours({Qt::red, Qt::yellow});
    EXPECT_EQ(bar.segmentColour(0), QColor(Qt::red));
    EXPECT_EQ(bar.segmentColour(1), QColor(Qt::yellow));
    EXPECT_EQ(bar.segmentColour(15), QColor(Qt::yellow)); // the last colour repeats
    EXPECT_THROW(bar.segmentColour(16), std::out_of_range);
    EXPECT_THROW(bar.segmentColour(-1), std::out_of_range);
}

TEST_F(LedBarTest, LitSegmentsShowTheirColourAndUnlitOnesDoNot) {
    bar.setSegmentColours({QColor(0, 255, 0)});
    bar.setLevel(8);
    const QImage image = bar.grab().toImage();
    const int y = image.height() - 6; // below the lighter shine band
    // The bar has a 3-pixel margin at each side, so each segment is (209 − 6) / 16 = 12.6875
    // pixels wide; centre(15) is 3 + 12.6875 × 15.5, about 199. A level of 8 lights segments 0 to
    // 7.
    const double pitch = (bar.width() - 6) / 16.0;
    const auto centre = [&](int segment) { return static_cast<int>(3 + pitch * (segment + 0.5)); };
    EXPECT_EQ(image.pixelColor(centre(0), y), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(centre(7), y), QColor(0, 255, 0));
    EXPECT_NE(image.pixelColor(centre(8), y), QColor(0, 255, 0));
    EXPECT_NE(image.pixelColor(centre(15), y), QColor(0, 255, 0));
}

} // namespace
} // namespace kv
