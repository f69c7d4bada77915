// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading numbers out of texts the way the ECU's texts need it.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

// The number at the start of a text: leading blanks and Tabs skipped, an optional sign,
// digits with "." as decimal point; reading stops at the first other character.
// 0 when the text does not start with a number ("Hg", "", " Saving").
double NumericValue(std::string_view text);

// Thrown when a whole number does not fit the 16-bit range the ECU's values use.
struct NumberOutOfRange : std::range_error {
    using std::range_error::range_error;
};

// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Throws NumberOutOfRange outside -32768..32767.
std::int16_t RoundToInt16(double value);

// RoundToInt16(NumericValue(text)).
std::int16_t IntegerValue(std::string_view text);

// The shortest decimal text that reads back as the same double: "14.7", "14", "-0.5".
std::string ShortestDecimal(double value);

// `value` with exactly `decimals` digits after the point (0 to 17), rounded as printf's "%.Nf"
// rounds the binary value, but always with "." as the point, whatever locale the program runs
// in: FixedDecimal(12.5, 1) is "12.5" under a German locale too.
std::string FixedDecimal(double value, int decimals);

// ShortestDecimal(NumericValue(text)), without the detour through binary for short numbers:
// "14.70" -> "14.7", " 014" -> "14", "abc" -> "0".
std::string NumberText(std::string_view text);

// True when the whole text (blanks at either end allowed) is one decimal number:
// optional sign, digits, optional "." and digits. "12", " -3.5 ", ".5" are; "12a", "" are not.
bool IsDecimalNumberText(std::string_view text);

} // namespace kv
