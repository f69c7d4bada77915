// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/qt_virtual_key.h"

#include "console/virtual_keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kv {

namespace {

using Pair = std::pair<int, int>; // Qt key, virtual key

// Keys of the main block, navigation block and function row.
constexpr std::array kMainKeys{
    Pair{Qt::Key_Backspace, vk::kBackspace},
    Pair{Qt::Key_Tab, vk::kTab},
    Pair{Qt::Key_Backtab, vk::kTab},
    Pair{Qt::Key_Clear, vk::kClear},
    Pair{Qt::Key_Return, vk::kReturn},
    Pair{Qt::Key_Enter, vk::kReturn},
    Pair{Qt::Key_Shift, vk::kShift},
    Pair{Qt::Key_Control, vk::kControl},
    Pair{Qt::Key_Alt, vk::kAlt},
    Pair{Qt::Key_AltGr, vk::kAlt},
    Pair{Qt::Key_Pause, vk::kPause},
    Pair{Qt::Key_CapsLock, vk::kCapsLock},
    Pair{Qt::Key_Escape, vk::kEscape},
    Pair{Qt::Key_Space, vk::kSpace},
    Pair{Qt::Key_PageUp, vk::kPageUp},
    Pair{Qt::Key_PageDown, vk::kPageDown},
    Pair{Qt::Key_End, vk::kEnd},
    Pair{Qt::Key_Home, vk::kHome},
    Pair{Qt::Key_Left, vk::kLeft},
    Pair{Qt::Key_Up, vk::kUp},
    Pair{Qt::Key_Right, vk::kRight},
    Pair{Qt::Key_Down, vk::kDown},
    Pair{Qt::Key_Print, vk::kPrintScreen},
    Pair{Qt::Key_Insert, vk::kInsert},
    Pair{Qt::Key_Delete, vk::kDelete},
    Pair{Qt::Key_Meta, vk::kLeftWindows},
    Pair{Qt::Key_Menu, vk::kApps},
    Pair{Qt::Key_NumLock, vk::kNumLock},
    Pair{Qt::Key_ScrollLock, vk::kScrollLock},
    // Shifted digits of a US keyboard are their digit keys.
    Pair{Qt::Key_ParenRight, vk::k0},
    Pair{Qt::Key_Exclam, vk::k0 + 1},
    Pair{Qt::Key_At, vk::k0 + 2},
    Pair{Qt::Key_NumberSign, vk::k0 + 3},
    Pair{Qt::Key_Dollar, vk::k0 + 4},
    Pair{Qt::Key_Percent, vk::k0 + 5},
    Pair{Qt::Key_AsciiCircum, vk::k0 + 6},
    Pair{Qt::Key_Ampersand, vk::k0 + 7},
    Pair{Qt::Key_Asterisk, vk::k0 + 8},
    Pair{Qt::Key_ParenLeft, vk::k0 + 9},
    // Punctuation, shifted or not.
    Pair{Qt::Key_Semicolon, vk::kSemicolon},
    Pair{Qt::Key_Colon, vk::kSemicolon},
    Pair{Qt::Key_Equal, vk::kEqualsPlus},
    Pair{Qt::Key_Plus, vk::kEqualsPlus},
    Pair{Qt::Key_Comma, vk::kCommaLess},
    Pair{Qt::Key_Less, vk::kCommaLess},
    Pair{Qt::Key_Minus, vk::kMinus},
    Pair{Qt::Key_Underscore, vk::kMinus},
    Pair{Qt::Key_Period, vk::kPeriodGreater},
    Pair{Qt::Key_Greater, vk::kPeriodGreater},
    Pair{Qt::Key_Slash, vk::kSlash},
    Pair{Qt::Key_Question, vk::kSlash},
    Pair{Qt::Key_QuoteLeft, vk::kBackquote},
    Pair{Qt::Key_AsciiTilde, vk::kBackquote},
    Pair{Qt::Key_BracketLeft, vk::kBracketLeft},
    Pair{Qt::Key_BraceLeft, vk::kBracketLeft},
    Pair{Qt::Key_Backslash, vk::kBackslash},
    Pair{Qt::Key_Bar, vk::kBackslash},
    Pair{Qt::Key_BracketRight, vk::kBracketRight},
    Pair{Qt::Key_BraceRight, vk::kBracketRight},
    Pair{Qt::Key_Apostrophe, vk::kQuote},
    Pair{Qt::Key_QuoteDbl, vk::kQuote},
};

// Keys that have their own code on the keypad.
constexpr std::array kKeypadKeys{
    Pair{Qt::Key_Asterisk, vk::kMultiply}, Pair{Qt::Key_Plus, vk::kAdd},
    Pair{Qt::Key_Minus, vk::kSubtract},    Pair{Qt::Key_Period, vk::kDecimal},
    Pair{Qt::Key_Comma, vk::kDecimal},     Pair{Qt::Key_Slash, vk::kDivide},
};

// Returns the second value of the first pair whose Qt key matches, or 0 when none does; callers
// treat 0 as no virtual key.
template <std::size_t N> int Lookup(const std::array<Pair, N>& table, int qtKey) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [qtKey](const Pair& p) { return p.first == qtKey; });
    return found == table.end() ? 0 : found->second;
}

} // namespace

// Keypad handling comes first so keypad keys can get their own codes, then the contiguous Qt
// ranges for digits, letters and F1 to F24 are offset into the virtual ranges, and everything else
// goes to the main table. Example: Qt::Key_5 with the keypad modifier gives kNumpad0 + 5, without
// it k0 + 5. Modifiers other than the keypad flag are not looked at, and an unknown key gives 0.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return vk::kNumpad0 + (qtKey - Qt::Key_0);
    }
    if (keypad) {
        // A keypad key missing from the keypad table falls through to the main-block mapping, so
        // keypad Enter gives kReturn.
        if (const int code = Lookup(kKeypadKeys, qtKey)) {
            return code;
        }
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return vk::k0 + (qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return vk::kA + (qtKey - Qt::Key_A);
    }
    // Qt::Key_F1 to Qt::Key_F24 are consecutive, so F12 gives kF1 + 11.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return vk::kF1 + (qtKey - Qt::Key_F1);
    }
    return Lookup(kMainKeys, qtKey);
}

} // namespace kv
