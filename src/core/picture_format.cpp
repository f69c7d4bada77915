// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picture_format.h"

#include "core/numeric.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// Keeps the number as decimal digit strings, so rounding works on the written digits and not on a
// binary value.
struct DecimalDigits {
    bool negative = false;
    std::string integer;  // no leading zeros; empty for zero
    std::string fraction; // as written
};

// For example, "-007.50" gives negative, integer "7" and fraction "50"; ".5" gives an empty
// integer.
DecimalDigits SplitDecimal(std::string_view text) {
    text = TrimBlanks(text);
    DecimalDigits d;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        d.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view integer = text.substr(0, point);
    if (point != std::string_view::npos) {
        d.fraction = std::string(text.substr(point + 1));
    }
    while (!integer.empty() && integer.front() == '0') {
        integer.remove_prefix(1);
    }
    d.integer = std::string(integer);
    return d;
}

// Adds one unit in the last place of a string of decimal digits; returns true on a carry out.
bool IncrementDigits(std::string& digits) {
    // Walks from the last digit: "199" becomes "200" and returns false, while "99" becomes "00"
    // and returns true. An empty string returns true at once.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it == '9') {
            *it = '0';
        } else {
            ++*it;
            return false;
        }
    }
    return true;
}

// Rounds to `places` fraction digits, halves away from zero (the sign is applied afterwards).
void RoundToPlaces(DecimalDigits& d, std::size_t places) {
    // A shorter fraction is padded with zeros, so "5" at 3 places becomes "500".
    if (d.fraction.size() <= places) {
        d.fraction.append(places - d.fraction.size(), '0');
        return;
    }
    // Only the first dropped digit decides: 9.85 at 1 place sees '5', so "8" rounds up to "9".
    const bool roundUp = d.fraction[places] >= '5';
    d.fraction.resize(places);
    if (!roundUp) {
        return;
    }
    if (IncrementDigits(d.fraction)) {
        // A carry out of the fraction moves into the integer. When the integer was all nines or
        // empty, a leading "1" is added: 99.95 at 1 place gives "100.0", and 0.96 gives "1.0".
        if (IncrementDigits(d.integer) || d.integer.empty()) {
            d.integer.insert(d.integer.begin(), '1');
        }
    }
}

// Any run of zeros counts as zero, so a rounded "-0.00" is treated as zero.
bool IsZero(const DecimalDigits& d) {
    const auto zero = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
    };
    return zero(d.integer) && zero(d.fraction);
}

} // namespace

std::string FormatPicture(std::string_view text, std::string_view pattern) {
    // Text that is not a plain decimal number, such as "N/A", is returned unchanged.
    if (!IsDecimalNumberText(text)) {
        return std::string(text);
    }
    // A pattern without "." has no fraction places, so the value rounds to a whole number.
    const std::size_t point = pattern.find('.');
    const std::string_view integerPattern = pattern.substr(0, point);
    const std::string_view fractionPattern =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);

    DecimalDigits d = SplitDecimal(text);
    RoundToPlaces(d, fractionPattern.size());

    // "#" places in the fraction drop trailing zeros; "0" places always show.
    const std::size_t requiredFraction = fractionPattern.find_last_of('0') == std::string_view::npos
                                             ? 0
                                             : fractionPattern.find_last_of('0') + 1;
    // A "#" after the last "0" lets trailing zeros go: with "0.0#", 12.5 gives "12.5" and 12 gives
    // "12.0".
    std::string fraction = d.fraction;
    while (fraction.size() > requiredFraction && fraction.back() == '0') {
        fraction.pop_back();
    }

    // Each "0" in the integer part of the pattern is one required digit, so "00.0" pads 9 to "09";
    // an integer longer than the pattern is never cut.
    const std::size_t requiredInteger =
        static_cast<std::size_t>(std::count(integerPattern.begin(), integerPattern.end(), '0'));
    std::string integer = d.integer;
    if (integer.size() < requiredInteger) {
        integer.insert(0, requiredInteger - integer.size(), '0');
    }

    std::string out;
    // The minus sign is written only for a non-zero rounded value: -0.04 with "0.0" gives "0.0".
    if (d.negative && !IsZero(d)) {
        out += '-';
    }
    out += integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

std::string FormatPicture(double value, std::string_view pattern) {
    // Infinity and NaN have no decimal digits, so they skip the pattern and come back as
    // ShortestDecimal writes them.
    if (!std::isfinite(value)) {
        return ShortestDecimal(value);
    }
    // ShortestDecimal writes fixed notation without an exponent, so the text passes
    // IsDecimalNumberText and is formatted from its digits.
    return FormatPicture(ShortestDecimal(value), pattern);
}

} // namespace kv
