// SPDX-License-Identifier: GPL-3.0-or-later
#include "comma_decimal_locale.h"
#include "paint_counter.h"
#include "ui/components/numeric_led_display.h"

#include <gtest/gtest.h>
#include <utility>

namespace kv {
namespace {

// Fixture: a 140 by 52 display, shown and watched by a paint counter declared after it, so the
// counter wraps an already built widget.
class NumericLedDisplayTest : public testing::Test {
  protected:
    NumericLedDisplayTest() { display.resize(140, 52); }
    NumericLedDisplay display;
    test::PaintCounter paints{display};
};

TEST_F(NumericLedDisplayTest, ShowsTheNumberTextItIsGiven) {
    // setText keeps the text exactly as given and parses the number from it separately.
    display.setText("14.7");
    EXPECT_EQ(display.text(), "14.7");
    EXPECT_TRUE(display.hasNumber());
    EXPECT_DOUBLE_EQ(display.value(), 14.7);
    // The display's layout matches four cells: a blank, then 1, then 4 with its point lit, then 7.
    // That is why cells()[2] carries the point.
    EXPECT_EQ(display.cells(), SevenSegmentCells("14.7", 4));
    EXPECT_TRUE(display.cells()[2].point);
}

// The number shown is read back with "." as the point, also where the C library writes ",".
TEST_F(NumericLedDisplayTest, ReadsItsNumberTheSameUnderACommaDecimalLocale) {
    // active() reports whether the comma locale could be switched on. When it could not, the test
    // is skipped with the helper's reason instead of running under the usual locale, where it
    // would prove nothing.
    const test::CommaDecimalLocale german;
    if (!german.active()) {
        GTEST_SKIP() << german.why();
    }
    // The cases cover a leading space, a sign, a missing integer part and a text with no point.
    // EXPECT_EQ compares the doubles exactly, so the parse must give the very value of each
    // literal.
    for (const auto& [text, value] :
         {std::pair{"14.3", 14.3}, {" 9.85", 9.85}, {"-0.5", -0.5}, {".5", 0.5}, {"14", 14.0}}) {
        display.setText(text);
        EXPECT_EQ(display.value(), value) << text;
    }
    // Writing a number under the comma locale must still put "." in the text.
    display.setNumber(12.5);
    EXPECT_EQ(display.text(), "12.5");
}

TEST_F(NumericLedDisplayTest, NonNumbersShowDashesAndReadAsZero) {
    // An empty text, a text of letters and a text of dashes around a point all count as
    // non-numbers.
    for (const char* text : {"ERR", "", "--.-"}) {
        display.setText(text);
        EXPECT_FALSE(display.hasNumber()) << text;
        EXPECT_EQ(display.value(), 0) << text;
        // Each cell lights the dash segment alone, whatever the text was.
        for (const SevenSegmentCell& cell : display.cells()) {
            EXPECT_EQ(cell.segments, kSegmentG) << text;
        }
    }
}

// Whole numbers lose their ".0" (12.0 gives "12"), and fractions keep just the digits they need
// (9.85 stays "9.85").
TEST_F(NumericLedDisplayTest, SetNumberWritesTheShortestText) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{14.7, "14.7"}, {9.85, "9.85"}, {-5, "-5"}, {0, "0"}, {12.0, "12"}};
    for (const auto& c : cases) {
        display.setNumber(c.value);
        EXPECT_EQ(display.text(), c.text) << c.value;
    }
}

TEST_F(NumericLedDisplayTest, RepaintsOnlyOnChange) {
    EXPECT_GE(paints.PaintsDuring([&] { display.setText("14.7"); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { display.setText("14.7"); }), 0);
    // After setText("14.7"), setNumber(14.7) writes the same text, so nothing changes and no
    // repaint is asked for.
    EXPECT_EQ(paints.PaintsDuring([&] { display.setNumber(14.7); }), 0);
    EXPECT_GE(paints.PaintsDuring([&] { display.setBackgroundColour(QColor(0, 128, 255)); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { display.setBackgroundColour(QColor(0, 128, 255)); }), 0);
    // Changing the digit count redraws the display, and setting the same count again does not.
    EXPECT_GE(paints.PaintsDuring([&] { display.setDigitCount(5); }), 1);
    EXPECT_EQ(paints.PaintsDuring([&] { display.setDigitCount(5); }), 0);
}

TEST_F(NumericLedDisplayTest, DrawsLitSegmentsInTheSegmentColour) {
    display.setSegmentColour(QColor(255, 255, 0));
    // An empty text gives four dashes, one lit segment per cell; this image is the reference.
    display.setText("");
    const QImage dashes = display.grab().toImage();
    display.setText("8.8.8.8");
    display.setText("88.88");
    const QImage eights = display.grab().toImage();
    const auto yellowPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Only pixels of exactly the segment colour count, so the background and anything
                // drawn in another colour are left out.
                count += image.pixelColor(x, y) == QColor(255, 255, 0) ? 1 : 0;
            }
        }
        return count;
    };
    // Four dashes light one segment per digit, four eights all seven.
    EXPECT_GT(yellowPixels(dashes), 0);
    // Seven segments per digit against one would give about seven times the pixels. The bound of
    // four leaves room for segments of different lengths and for the lit points.
    EXPECT_GT(yellowPixels(eights), 4 * yellowPixels(dashes));
}

} // namespace
} // namespace kv
