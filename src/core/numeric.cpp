// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/numeric.h"

#include "core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the run "digits [. digits]" at the start of `text`, and whether it held a digit.
std::size_t NumberRunLength(std::string_view text, bool& sawDigit) {
    std::size_t i = 0;
    bool sawPoint = false;
    sawDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    return i;
}

// Exact powers of ten up to 1e22 are representable, so a mantissa below 2^53 divided by one of
// them is the correctly rounded value (the usual fast path); anything longer goes through
// from_chars.
double ParseDecimalRun(std::string_view run) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::uint64_t mantissa = 0;
    int significant = 0;
    int fractionDigits = 0;
    bool afterPoint = false;
    for (char c : run) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (significant > 0 || c != '0') {
            ++significant;
        }
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        fractionDigits += afterPoint ? 1 : 0;
    }
    if (significant <= 15 && fractionDigits <= 22) {
        return static_cast<double>(mantissa) / kPowersOfTen[fractionDigits];
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        value = std::numeric_limits<double>::infinity();
    }
    return value;
}

// The sign and the "digits [. digits]" run at the start of a text, as NumericValue reads it.
struct NumberRun {
    bool negative = false;
    std::string_view digits; // empty when the text holds no number
};

NumberRun LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
    };
    skipBlanks();
    NumberRun run;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        run.negative = text[i] == '-';
        ++i;
        skipBlanks();
    }
    const std::string_view rest = text.substr(i);
    bool sawDigit = false;
    const std::size_t length = NumberRunLength(rest, sawDigit);
    if (sawDigit) {
        run.digits = rest.substr(0, length);
    }
    return run;
}

} // namespace

double NumericValue(std::string_view text) {
    const NumberRun run = LeadingNumber(text);
    if (run.digits.empty()) {
        return 0.0;
    }
    const double value = ParseDecimalRun(run.digits);
    return run.negative ? -value : value;
}

std::int16_t RoundToInt16(double value) {
    // The default floating-point rounding mode rounds halves to the even neighbour.
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
          rounded <= std::numeric_limits<std::int16_t>::max())) {
        throw NumberOutOfRange("number outside the 16-bit range");
    }
    return static_cast<std::int16_t>(rounded);
}

std::int16_t IntegerValue(std::string_view text) {
    return RoundToInt16(NumericValue(text));
}

std::string ShortestDecimal(double value) {
    if (value == 0.0) {
        return "0";
    }
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) {
        return FixedDecimal(value, 17);
    }
    return std::string(buffer, end);
}

std::string FixedDecimal(double value, int decimals) {
    // 309 integer digits of the largest double, the point, the decimals, the sign.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                            std::chars_format::fixed, std::clamp(decimals, 0, 17));
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string NumberText(std::string_view text) {
    const NumberRun run = LeadingNumber(text);
    const std::size_t point = run.digits.find('.');
    std::string_view integer = run.digits.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : run.digits.substr(point + 1);
    while (!integer.empty() && integer.front() == '0') {
        integer.remove_prefix(1);
    }
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.remove_suffix(1);
    }
    if (integer.size() + fraction.size() > 15) {
        // Too many digits to be sure the decimal text is what reads back: go through binary.
        return ShortestDecimal(NumericValue(text));
    }
    if (integer.empty() && fraction.empty()) {
        return "0";
    }
    std::string out;
    if (run.negative) {
        out += '-';
    }
    out += integer.empty() ? std::string_view("0") : integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

bool IsDecimalNumberText(std::string_view text) {
    text = TrimBlanks(text);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    bool sawDigit = false;
    return NumberRunLength(text, sawDigit) == text.size() && sawDigit;
}

} // namespace kv
