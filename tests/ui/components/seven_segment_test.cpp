// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/seven_segment.h"

#include <gtest/gtest.h>
#include <string>

namespace kv {
namespace {

// The dash is the pattern SevenSegmentPattern gives for '-', which is segment G alone.
constexpr std::uint8_t kDash = kSegmentG;

// Cells written as text: a digit or '-' per cell, ' ' for a blank one, '.' after a cell with
// its point lit. "Dashes" is tested on the segments directly.
std::string Render(const std::vector<SevenSegmentCell>& cells) {
    std::string text;
    for (const SevenSegmentCell& cell : cells) {
        // '?' stays for a pattern that is neither blank, dash nor a digit, so a wrong pattern
        // shows up in the failure message.
        char shown = '?';
        if (cell.segments == 0) {
            shown = ' ';
        } else if (cell.segments == kDash) {
            shown = '-';
        }
        // Digits are checked after blank and dash, so a digit match has the last word.
        for (char c = '0'; c <= '9'; ++c) {
            if (cell.segments == SevenSegmentPattern(c)) {
                shown = c;
            }
        }
        text += shown;
        // The point is written after its own cell, so " 14.7" reads as the 4 cell with its point
        // lit.
        if (cell.point) {
            text += '.';
        }
    }
    return text;
}

TEST(SevenSegmentPattern, DigitsLightTheirSegments) {
    EXPECT_EQ(SevenSegmentPattern('1'), kSegmentB | kSegmentC);
    EXPECT_EQ(SevenSegmentPattern('4'), kSegmentB | kSegmentC | kSegmentF | kSegmentG);
    EXPECT_EQ(SevenSegmentPattern('7'), kSegmentA | kSegmentB | kSegmentC);
    // 0x7F sets all seven segment bits, so 8 lights every segment and 0 lights all but G.
    EXPECT_EQ(SevenSegmentPattern('8'), 0x7F);
    EXPECT_EQ(SevenSegmentPattern('0'), 0x7F & ~kSegmentG);
    EXPECT_EQ(SevenSegmentPattern('-'), kSegmentG);
    // A character with no pattern lights nothing.
    EXPECT_EQ(SevenSegmentPattern('x'), 0);
    // Ten digits, ten different patterns.
    for (char a = '0'; a <= '9'; ++a) {
        for (char b = a + 1; b <= '9'; ++b) {
            EXPECT_NE(SevenSegmentPattern(a), SevenSegmentPattern(b)) << a << b;
        }
    }
}

TEST(SevenSegmentCells, AfrReading) {
    // "14.7" has three digits. On four cells it sits right-aligned behind one blank cell, and the
    // point belongs to the 4 cell in front of it.
    const auto cells = SevenSegmentCells("14.7", 4);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], (SevenSegmentCell{0, false}));
    EXPECT_EQ(cells[1], (SevenSegmentCell{kSegmentB | kSegmentC, false}));
    EXPECT_EQ(cells[2], (SevenSegmentCell{kSegmentB | kSegmentC | kSegmentF | kSegmentG, true}));
    EXPECT_EQ(cells[3], (SevenSegmentCell{kSegmentA | kSegmentB | kSegmentC, false}));
}

TEST(SevenSegmentCells, NumbersAndNonNumbers) {
    const struct {
        const char* text;
        int digits;
        const char* shown;
    } cases[] = {
        {"14.7", 4, " 14.7"},    {"9.8", 4, "  9.8"},  {"-5", 3, " -5"},   {"09.9", 4, " 09.9"},
        {" 14.7\t", 4, " 14.7"}, {"+7", 2, " 7"},      {".5", 3, " 0.5"},  {"-12.5", 3, "-12"},
        {"9.876", 3, "9.87"},    {"12345", 4, "----"}, {"-123", 3, "---"}, {"123", 3, "123"},
        {"ERR", 4, "----"},      {"", 4, "----"},      {"-", 3, "---"},    {"1.2.3", 4, "----"},
        {"14.7a", 4, "----"},    {"1 4", 4, "----"},   {"0", 1, "0"},      {"7", 0, "7"},
    };
    // A sign takes a cell ("-5" on 3 gives " -5"), but a plus does not ("+7" gives " 7"). A lone
    // fraction gains a 0 (".5" gives " 0.5"). Fraction digits that do not fit are cut, not rounded
    // ("9.876" on 3 gives "9.87"). An integer part too wide dashes every cell ("-123" on 3). Zero
    // digits still show one cell.
    for (const auto& c : cases) {
        EXPECT_EQ(Render(SevenSegmentCells(c.text, c.digits)), c.shown)
            << '"' << c.text << "\" on " << c.digits;
    }
}

TEST(IsDisplayableNumber, AcceptsOnlyPlainDecimals) {
    // A trailing point ("5.") and a plus sign are both accepted.
    for (const char* yes : {"14.7", "-5", " 09.9", ".5", "5.", "+3"}) {
        EXPECT_TRUE(IsDisplayableNumber(yes)) << yes;
    }
    // These fail: a point or sign with no digit, an exponent, a second point or sign, and a comma
    // used as the point.
    for (const char* no : {"", " ", "-", ".", "ERR", "1e3", "1.2.3", "--1", "14,7"}) {
        EXPECT_FALSE(IsDisplayableNumber(no)) << no;
    }
}

} // namespace
} // namespace kv
