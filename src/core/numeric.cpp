#include "core/numeric.h"

#include "core/text.h"

#include <charconv>
#include <cmath>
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

} // namespace

double NumericValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
    }
    const std::string_view rest = text.substr(i);
    bool sawDigit = false;
    const std::size_t length = NumberRunLength(rest, sawDigit);
    if (!sawDigit) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + length, value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        value = std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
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
        return std::to_string(value);
    }
    return std::string(buffer, end);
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
