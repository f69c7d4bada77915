// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The on-screen key pad of the programmer: six round keys, each a coloured shape with a
// clickable label of the same size on top.

#include "console/key_commands.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kv {

enum class PadKey { Up, Down, Left, Right, Mode, Rec };

inline constexpr std::uint32_t kPadBlue = 0x0000FF;
inline constexpr std::uint32_t kPadRed = 0xFF0000;
inline constexpr std::uint32_t kPadGrey = 0x808080;

struct PadKeyDefinition {
    PadKey key;
    std::string_view label; // the clickable label
    std::string_view shape; // the coloured circle under it
    std::uint32_t restingRgb;
    std::uint32_t pressedRgb;
    void (KeyCommands::*send)(); // nullptr: REC toggles the quick data log instead
    // Position inside the "Program Screen" frame, twips; every key is 495 x 375.
    int left;
    int top;
};

inline constexpr int kPadKeyWidth = 495;
inline constexpr int kPadKeyHeight = 375;

inline constexpr std::array<PadKeyDefinition, 6> kPadKeys{{
    {PadKey::Up, "UP_button", "button_up", kPadBlue, kPadRed, &KeyCommands::SendUp, 1320, 1920},
    {PadKey::Down, "DOWN_button", "button_down", kPadBlue, kPadRed, &KeyCommands::SendDown, 1320,
     2520},
    {PadKey::Left, "LEFT_button", "button_left", kPadBlue, kPadRed, &KeyCommands::SendLeft, 600,
     2160},
    {PadKey::Right, "RIGHT_button", "button_right", kPadBlue, kPadRed, &KeyCommands::SendRight,
     2040, 2160},
    {PadKey::Mode, "MODE_button", "button_prog", kPadRed, kPadGrey, &KeyCommands::SendMode, 2520,
     1680},
    {PadKey::Rec, "REC_button", "Button_REC", kPadGrey, kPadRed, nullptr, 120, 1680},
}};

// The table is indexed by the key.
static_assert([] {
    for (std::size_t i = 0; i < kPadKeys.size(); ++i) {
        if (kPadKeys[i].key != static_cast<PadKey>(i)) {
            return false;
        }
    }
    return true;
}());

constexpr const PadKeyDefinition& PadKeyDefinitionOf(PadKey key) {
    return kPadKeys[static_cast<std::size_t>(key)];
}

} // namespace kv
