// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/qt_virtual_key.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// One Qt key and its modifiers, the code expected back, and a name printed on failure.
struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int code;
};

// A shifted punctuation key gives the code of the key it is typed on: ! gives 49 as 1 does, and
// Shift with + gives 187 as = does. The keypad modifier gives separate codes for +, -, . and 5 but
// leaves Home at 36. Backtab gives Tab's 9, and a key with no code gives 0.
const KeyCase kKeyCases[] = {
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 8},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 9},
    {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, 9},
    {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 16},
    {"Ctrl", Qt::Key_Control, Qt::ControlModifier, 17},
    {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, 20},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, 27},
    {"Space", Qt::Key_Space, Qt::NoModifier, 32},
    {"PgUp", Qt::Key_PageUp, Qt::NoModifier, 33},
    {"PgDn", Qt::Key_PageDown, Qt::NoModifier, 34},
    {"Home", Qt::Key_Home, Qt::NoModifier, 36},
    {"Left", Qt::Key_Left, Qt::NoModifier, 37},
    {"Up", Qt::Key_Up, Qt::NoModifier, 38},
    {"Right", Qt::Key_Right, Qt::NoModifier, 39},
    {"Down", Qt::Key_Down, Qt::NoModifier, 40},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, 45},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, 46},
    {"A", Qt::Key_A, Qt::NoModifier, 65},
    {"Shift+X", Qt::Key_X, Qt::ShiftModifier, 88},
    {"7", Qt::Key_7, Qt::NoModifier, 55},
    {"! is the 1 key", Qt::Key_Exclam, Qt::ShiftModifier, 49},
    {"F11", Qt::Key_F11, Qt::NoModifier, 122},
    {"F12", Qt::Key_F12, Qt::NoModifier, 123},
    {"=", Qt::Key_Equal, Qt::NoModifier, 187},
    {"+ is the = key", Qt::Key_Plus, Qt::ShiftModifier, 187},
    {",", Qt::Key_Comma, Qt::NoModifier, 188},
    {"< is the , key", Qt::Key_Less, Qt::ShiftModifier, 188},
    {"-", Qt::Key_Minus, Qt::NoModifier, 189},
    {"_ is the - key", Qt::Key_Underscore, Qt::ShiftModifier, 189},
    {".", Qt::Key_Period, Qt::NoModifier, 190},
    {"> is the . key", Qt::Key_Greater, Qt::ShiftModifier, 190},
    {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, 107},
    {"keypad -", Qt::Key_Minus, Qt::KeypadModifier, 109},
    {"keypad .", Qt::Key_Period, Qt::KeypadModifier, 110},
    {"keypad 5", Qt::Key_5, Qt::KeypadModifier, 101},
    {"keypad Home (Num Lock off)", Qt::Key_Home, Qt::KeypadModifier, 36},
    {"a key with no code", Qt::Key_LaunchMail, Qt::NoModifier, 0},
};

// EXPECT rather than ASSERT, so every mismatching key is reported in one run.
TEST(VirtualKeyFromQt, MapsToTheCodesOfAUsKeyboard) {
    for (const KeyCase& c : kKeyCases) {
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.modifiers), c.code) << c.name;
    }
}

} // namespace
} // namespace kv
