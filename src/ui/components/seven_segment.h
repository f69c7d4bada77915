// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which segments of a seven-segment display light for a number text, free of Qt.
// Segment bits: a top, b upper right, c lower right, d bottom, e lower left, f upper left,
// g middle.

#include <cstdint>
#include <string_view>
#include <vector>

namespace kv {

enum SevenSegmentBit : std::uint8_t {
    kSegmentA = 1 << 0,
    kSegmentB = 1 << 1,
    kSegmentC = 1 << 2,
    kSegmentD = 1 << 3,
    kSegmentE = 1 << 4,
    kSegmentF = 1 << 5,
    kSegmentG = 1 << 6,
};

struct SevenSegmentCell {
    std::uint8_t segments = 0;
    bool point = false; // the decimal point after this digit
    bool operator==(const SevenSegmentCell&) const = default;
};

// Segments of '0'..'9' and '-'; any other character lights nothing.
std::uint8_t SevenSegmentPattern(char c);

// A number as the display accepts it: blanks and Tabs around it, an optional sign, digits with at
// most one decimal point, at least one digit ("14.7", "-5", " 09.9", ".5").
bool IsDisplayableNumber(std::string_view text);

// The cells of a display of digitCount digits showing text, right-aligned. A text that is not a
// number, or whose sign and whole part do not fit, shows a dash in every cell; decimals that do
// not fit are cut off. A leading "+" is not shown, a bare ".5" shows as "0.5".
std::vector<SevenSegmentCell> SevenSegmentCells(std::string_view text, int digitCount);

} // namespace kv
