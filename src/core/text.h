// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text helpers with 1-based positions, as the ECU's frame layout counts them.
// Texts are bytes (single-byte Latin-1); nothing here knows about encodings.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kv {

inline constexpr std::size_t kRestOfText = std::string_view::npos;
inline constexpr char kDegreeSign = '\xB0';
inline constexpr std::string_view kCrLf = "\r\n";

// Characters from 1-based position `start`, at most `length` of them.
// A start past the end gives an empty text; start 0 counts as 1.
std::string Mid(std::string_view text, std::size_t start, std::size_t length = kRestOfText);
std::string Left(std::string_view text, std::size_t length);
std::string Right(std::string_view text, std::size_t length);

// The character code (0..255) at 1-based position `pos`; throws std::out_of_range when the
// text is shorter, so a caller's error path sees the fault instead of undefined behaviour.
int CharCodeAt(std::string_view text, std::size_t pos);

// Lines joined by CR LF; with `trailing` every line, the last too, is followed by CR LF.
std::string JoinCrLf(std::initializer_list<std::string_view> lines, bool trailing = false);

// Blanks and Tabs removed from both ends.
std::string_view TrimBlanks(std::string_view text);

} // namespace kv
