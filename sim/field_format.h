// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the ECU writes one value: as a REFs field of its page's width (3, 5 or 6 characters),
// as the 5 characters at the end of the programmer's first screen line, and as the 7-character
// output at the right of the second line. Values are whole numbers of the style's unit
// (degrees, percent, counts, or hundredths of a millisecond).

#include <string>

namespace kv::sim {

enum class FieldStyle {
    Degrees,  // 3 characters, a sign place and two digits: " 05", "-12"
    Percent,  // as Degrees
    Integer5, // 5 characters, right-aligned whole number: "  180"
    Millis5,  // 5 characters, milliseconds with two decimals: " 2.50"
    MapCell,  // 5 characters, a marker and four digits: " 0725" is 07.25 ms; "=----" cleared
    Integer6, // 6 characters, right-aligned whole number: "   950"
};

int FieldWidth(FieldStyle style);

// `value` in `width` characters with a sign place: " 05", "-05", "105", "-30".
std::string SignedField(int value, int width);

// The field of a REFs block or a map dump.
std::string RefsField(FieldStyle style, int value, bool cleared = false);
// The value as the programmer's first line ends with it (5 characters).
std::string ScreenCellText(FieldStyle style, int value, bool cleared = false);
// The value as the programmer's output field shows it (7 characters).
std::string OutputText(FieldStyle style, int value, bool cleared = false);

// 0..99 as two digits ("05", "45"); values outside are clamped.
std::string TwoDigits(int value);

// `text` cut or padded with blanks on the right to exactly `width` characters.
std::string FitLeft(const std::string& text, std::size_t width);
// `text` cut on the left or padded with blanks on the left to exactly `width` characters.
std::string FitRight(const std::string& text, std::size_t width);

} // namespace kv::sim
