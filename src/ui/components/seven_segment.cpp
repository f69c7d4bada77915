// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/components/seven_segment.h"

#include "core/numeric.h"
#include "core/text.h"

#include <algorithm>
#include <string>

namespace kv {

namespace {

// Indexed by digit value, '0' at 0; each entry ORs the SevenSegmentBit flags lit for that digit.
constexpr std::uint8_t kDigitPatterns[10] = {
    kSegmentA | kSegmentB | kSegmentC | kSegmentD | kSegmentE | kSegmentF,             // 0
    kSegmentB | kSegmentC,                                                             // 1
    kSegmentA | kSegmentB | kSegmentD | kSegmentE | kSegmentG,                         // 2
    kSegmentA | kSegmentB | kSegmentC | kSegmentD | kSegmentG,                         // 3
    kSegmentB | kSegmentC | kSegmentF | kSegmentG,                                     // 4
    kSegmentA | kSegmentC | kSegmentD | kSegmentF | kSegmentG,                         // 5
    kSegmentA | kSegmentC | kSegmentD | kSegmentE | kSegmentF | kSegmentG,             // 6
    kSegmentA | kSegmentB | kSegmentC,                                                 // 7
    kSegmentA | kSegmentB | kSegmentC | kSegmentD | kSegmentE | kSegmentF | kSegmentG, // 8
    kSegmentA | kSegmentB | kSegmentC | kSegmentD | kSegmentF | kSegmentG,             // 9
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct NumberParts {
    bool negative = false;
    std::string whole;    // digits before the point ("0" when there were none)
    std::string fraction; // digits after it
    bool point = false;
};

// Expects text that IsDisplayableNumber accepted, so the trimmed text has at least one character
// and front() is defined. Example: " -.5" gives negative, whole "0", point, fraction "5".
NumberParts SplitNumber(std::string_view text) {
    NumberParts parts;
    text = TrimBlanks(text);
    if (text.front() == '-' || text.front() == '+') {
        parts.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const auto point = text.find('.');
    parts.point = point != std::string_view::npos;
    parts.whole = std::string(text.substr(0, point));
    if (parts.point) {
        parts.fraction = std::string(text.substr(point + 1));
    }
    if (parts.whole.empty()) {
        parts.whole.push_back('0');
    }
    return parts;
}

} // namespace

std::uint8_t SevenSegmentPattern(char c) {
    if (IsDigit(c)) {
        return kDigitPatterns[c - '0'];
    }
    return c == '-' ? kSegmentG : 0;
}

bool IsDisplayableNumber(std::string_view text) {
    return IsDecimalNumberText(text);
}

// Starts from count blank cells and right-aligns the digits over them, leaving unused leading
// cells dark.
std::vector<SevenSegmentCell> SevenSegmentCells(std::string_view text, int digitCount) {
    const auto count = static_cast<std::size_t>(std::max(1, digitCount));
    std::vector<SevenSegmentCell> cells(count);
    const auto dashes = [&] {
        std::fill(cells.begin(), cells.end(), SevenSegmentCell{kSegmentG, false});
        return cells;
    };
    if (!IsDisplayableNumber(text)) {
        return dashes();
    }
    NumberParts parts = SplitNumber(text);
    // The sign takes a cell of its own; the point does not, riding on the last whole digit.
    // "12345" in 4 cells fails here and shows dashes.
    const std::size_t wholeCells = parts.whole.size() + (parts.negative ? 1 : 0);
    if (wholeCells > count) {
        return dashes();
    }
    // Decimals are cut, not rounded, to the cells left: "-12.345" in 4 cells keeps fraction "3"
    // and shows -, 1, 2., 3.
    parts.fraction.resize(std::min(parts.fraction.size(), count - wholeCells));

    std::vector<SevenSegmentCell> shown;
    if (parts.negative) {
        shown.push_back({kSegmentG, false});
    }
    for (char c : parts.whole) {
        shown.push_back({SevenSegmentPattern(c), false});
    }
    // whole is never empty, so back() exists. The point lights only if a decimal survives: "12."
    // and "123.4" in 3 cells show no point.
    shown.back().point = parts.point && !parts.fraction.empty();
    for (char c : parts.fraction) {
        shown.push_back({SevenSegmentPattern(c), false});
    }
    // shown never holds more than count cells, so the copy ends exactly at the last cell.
    std::copy(shown.begin(), shown.end(), cells.end() - static_cast<std::ptrdiff_t>(shown.size()));
    return cells;
}

} // namespace kv
