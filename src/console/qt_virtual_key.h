// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one mapping from Qt's keys to the virtual key codes of a US layout that the key handler
// works on. Shifted punctuation maps to its unshifted key ("+" is the "=" key, 187); keypad
// keys map to the keypad codes (keypad "+" is 107, not 187).

#include <Qt>

namespace kv {

// 0 for a key that has no code on a US keyboard.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace kv
