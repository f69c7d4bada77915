// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text.h"

#include <stdexcept>

namespace kv {

// 1-based, so Mid("ABCDEF", 2, 3) is "BCD". substr clamps the length, so a length past the end
// returns the rest of the text.
std::string Mid(std::string_view text, std::size_t start, std::size_t length) {
    if (start == 0) {
        start = 1;
    }
    // A start of size + 1 or more gives an empty text instead of the exception substr would throw.
    if (start > text.size()) {
        return {};
    }
    return std::string(text.substr(start - 1, length));
}

std::string Left(std::string_view text, std::size_t length) {
    // substr clamps the length, so asking for more than the text holds returns the whole text.
    return std::string(text.substr(0, length));
}

std::string Right(std::string_view text, std::size_t length) {
    if (length >= text.size()) {
        return std::string(text);
    }
    // For example, Right("ABCDEF", 2) is "EF".
    return std::string(text.substr(text.size() - length));
}

int CharCodeAt(std::string_view text, std::size_t pos) {
    // Position 0 throws here, unlike Mid, which reads it as 1.
    if (pos == 0 || pos > text.size()) {
        throw std::out_of_range("character position " + std::to_string(pos) + " beyond a text of " +
                                std::to_string(text.size()));
    }
    // The unsigned char cast keeps bytes above 127 in 128..255 instead of making them negative.
    return static_cast<unsigned char>(text[pos - 1]);
}

std::string JoinCrLf(std::initializer_list<std::string_view> lines, bool trailing) {
    std::string joined;
    bool first = true;
    for (std::string_view line : lines) {
        if (!first) {
            joined += kCrLf;
        }
        joined += line;
        first = false;
    }
    // An empty list stays an empty text even when trailing is set.
    if (trailing && lines.size() > 0) {
        joined += kCrLf;
    }
    return joined;
}

std::string_view TrimBlanks(std::string_view text) {
    // Only spaces and Tabs count as blanks; CR and LF stay in the text.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace kv
