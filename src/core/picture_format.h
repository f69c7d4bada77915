// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One formatter for every picture pattern the console shows numbers with:
// "0" a digit always shown, "#" a digit shown only when significant, "." the decimal point.
// The value is rounded to the last digit shown, on its decimal digits, halves away from zero
// (9.85 with "00.0" gives "09.9"); a minus sign stays; integer digits beyond the pattern are kept.

#include <string>
#include <string_view>

namespace kv {

// A text that is a decimal number (see IsDecimalNumberText) is formatted from its own digits,
// exactly; any other text is returned unchanged.
std::string FormatPicture(std::string_view text, std::string_view pattern);

// A double is first written as its shortest round-trip decimal text, then formatted from that,
// so the binary representation of 9.85 does not turn it into 9.8.
std::string FormatPicture(double value, std::string_view pattern);

} // namespace kv
