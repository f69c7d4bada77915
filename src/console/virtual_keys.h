// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Virtual key codes of a US keyboard layout: the codes the key handler works on and the
// Key_Pressed box shows.

namespace kv::vk {

// Codes follow the US layout, where letters and top-row digits equal their uppercase ASCII codes,
// so kA is 'A' and k0 is '0'.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kClear = 12;
inline constexpr int kReturn = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kAlt = 18;
inline constexpr int kPause = 19;
inline constexpr int kCapsLock = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kPrintScreen = 44;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
// Only the first code of each contiguous range is named; the others are reached by offset, as k0 +
// 7 for "7" (55).
inline constexpr int k0 = 48; // "0".."9" are 48..57
inline constexpr int kA = 65; // "A".."Z" are 65..90
inline constexpr int kLeftWindows = 91;
inline constexpr int kApps = 93;
// Keypad digits sit 48 above the top-row digits, so keypad 5 is 101 while "5" is 53.
inline constexpr int kNumpad0 = 96; // keypad "0".."9" are 96..105
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112; // F1..F24 are 112..135
inline constexpr int kNumLock = 144;
inline constexpr int kScrollLock = 145;
// Punctuation codes name the physical key, not the character, so a shifted ":" reports the same
// 186 as ";".
inline constexpr int kSemicolon = 186;     // ";" / ":"
inline constexpr int kEqualsPlus = 187;    // "=" / "+"
inline constexpr int kCommaLess = 188;     // "," / "<"
inline constexpr int kMinus = 189;         // "-" / "_"
inline constexpr int kPeriodGreater = 190; // "." / ">"
inline constexpr int kSlash = 191;         // "/" / "?"
inline constexpr int kBackquote = 192;     // "`" / "~"
inline constexpr int kBracketLeft = 219;   // "[" / "{"
inline constexpr int kBackslash = 220;     // "\" / "|"
inline constexpr int kBracketRight = 221;  // "]" / "}"
inline constexpr int kQuote = 222;         // "'" / '"'

// Expects an uppercase letter, so Letter('F') is 65 + 5 = 70. A lowercase 'f' gives 102, which is
// the keypad 6 code.
constexpr int Letter(char upper) {
    return kA + (upper - 'A');
}
// Counts from 1, so Function(1) is 112 and Function(7) is 118. Only n in 1..24 lands on a function
// key code.
constexpr int Function(int n) {
    return kF1 + (n - 1);
}

} // namespace kv::vk
