// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/key_table.h"

#include "console/virtual_keys.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

using K = KeyCommands;
using A = KeyAction;

// Searched front to back, so if a key appeared twice only its first entry would count. Several
// keys share a command: Backspace and Tab send Tab, Escape and Home send the main screen, M and P
// both press the Mode pad key, = and . go fast up, and , and - go fast down. Entries whose action
// uses no command leave send as nullptr; the R entry carries the REC pad key with no command at
// all.
const std::array kKeyTable{
    KeyBinding{vk::kBackspace, A::Send, &K::SendTab},
    KeyBinding{vk::kTab, A::Send, &K::SendTab},
    KeyBinding{vk::kShift, A::ClearCaptureAndHistory},
    KeyBinding{vk::kControl, A::ClearCaptureAndHistory},
    KeyBinding{vk::kCapsLock, A::ToggleAfrDisplay},
    KeyBinding{vk::kEscape, A::Send, &K::SendMainScreen},
    KeyBinding{vk::kSpace, A::SendSpaceAndCapture, &K::SendSpace},
    KeyBinding{vk::kPageUp, A::Send, &K::SendPageUp},
    KeyBinding{vk::kPageDown, A::Send, &K::SendPageDown},
    KeyBinding{vk::kHome, A::Send, &K::SendMainScreen},
    KeyBinding{vk::kLeft, A::PressPadAndSend, &K::SendLeft, PadKey::Left},
    KeyBinding{vk::kUp, A::PressPadAndSend, &K::SendUp, PadKey::Up},
    KeyBinding{vk::kRight, A::PressPadAndSend, &K::SendRight, PadKey::Right},
    KeyBinding{vk::kDown, A::PressPadAndSend, &K::SendDown, PadKey::Down},
    KeyBinding{vk::kInsert, A::Send, &K::SendInsert},
    KeyBinding{vk::kDelete, A::Send, &K::SendDelete},
    KeyBinding{vk::Letter('A'), A::Send, &K::SendAccelPump},
    KeyBinding{vk::Letter('C'), A::Send, &K::SendCopy},
    KeyBinding{vk::Letter('D'), A::Send, &K::SendData},
    KeyBinding{vk::Letter('E'), A::Send, &K::SendEcuSetup},
    KeyBinding{vk::Letter('F'), A::Send, &K::SendFuel},
    KeyBinding{vk::Letter('G'), A::ShowMapGraph},
    KeyBinding{vk::Letter('H'), A::ToggleCellHistory},
    KeyBinding{vk::Letter('I'), A::Send, &K::SendIgnition},
    KeyBinding{vk::Letter('L'), A::Send, &K::SendFuelTables},
    KeyBinding{vk::Letter('M'), A::PressPadAndSend, &K::SendMode, PadKey::Mode},
    KeyBinding{vk::Letter('O'), A::Send, &K::SendOptions},
    KeyBinding{vk::Letter('P'), A::PressPadAndSend, &K::SendMode, PadKey::Mode},
    KeyBinding{vk::Letter('R'), A::PressRecAndToggleLog, nullptr, PadKey::Rec},
    KeyBinding{vk::Letter('S'), A::Send, &K::SendSetup},
    KeyBinding{vk::Letter('T'), A::ReadMatrixTables},
    KeyBinding{vk::Letter('W'), A::Send, &K::SendTempMaps},
    KeyBinding{vk::Letter('X'), A::Send, &K::SendAux},
    KeyBinding{vk::Function(11), A::Send, &K::SendR},
    KeyBinding{vk::Function(12), A::Send, &K::SendLogRequest},
    KeyBinding{vk::kEqualsPlus, A::Send, &K::SendFastUp},
    KeyBinding{vk::kCommaLess, A::Send, &K::SendFastDown},
    KeyBinding{vk::kMinus, A::Send, &K::SendFastDown},
    KeyBinding{vk::kPeriodGreater, A::Send, &K::SendFastUp},
};

} // namespace

// A linear scan returning a copy of the first entry with that code, or nullopt when the key is not
// bound.
std::optional<KeyBinding> KeyBindingFor(int virtualKey) {
    const auto found =
        std::find_if(kKeyTable.begin(), kKeyTable.end(),
                     [virtualKey](const auto& b) { return b.virtualKey == virtualKey; });
    if (found == kKeyTable.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace kv
