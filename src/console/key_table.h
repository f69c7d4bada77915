// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What each key of the laptop keyboard does, by its virtual key code (US layout). The modifier
// state is not looked at.

#include "console/key_commands.h"
#include "console/pad_keys.h"

#include <optional>

namespace kv {

enum class KeyAction {
    Send,                   // the binding's command
    PressPadAndSend,        // the pad key's pressed colour, then the binding's command
    PressRecAndToggleLog,   // the REC key's pressed colour, then the quick data log on/off
    ClearCaptureAndHistory, // Shift, Ctrl
    ToggleAfrDisplay,       // Caps Lock, while connected
    SendSpaceAndCapture,    // the Space command, then a capture of the DATA panel
    ShowMapGraph,           // G
    ToggleCellHistory,      // H, while a table grid is shown
    ReadMatrixTables,       // T, while connected
};

struct KeyBinding {
    int virtualKey;
    KeyAction action;
    void (KeyCommands::*send)() = nullptr;
    std::optional<PadKey> pad = std::nullopt;
};

// The binding of a key; nullopt for a key that does nothing beyond showing its code.
std::optional<KeyBinding> KeyBindingFor(int virtualKey);

} // namespace kv
