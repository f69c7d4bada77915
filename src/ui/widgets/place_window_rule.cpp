// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/place_window_rule.h"

namespace kv {

// Chooses where a window opens from the screen width, both sizes in twips.
WindowPlacement PlaceWindowRule(int screenWidth, int screenHeight, int windowWidth,
                                int windowHeight) {
    constexpr int kWideScreen = 12000;  // 800 pixels
    constexpr int kMediumScreen = 9600; // 640 pixels
    constexpr int kTopMargin = 50;
    // Both centred cases share this offset; a window wider than the screen gets a negative one,
    // e.g. screen 13000 and window 14000 give -500.
    const int left = (screenWidth - windowWidth) / 2;
    if (screenWidth > kWideScreen) {
        return {WindowPlacementKind::Centred, left, (screenHeight - windowHeight) / 2};
    }
    if (screenWidth > kMediumScreen) {
        return {WindowPlacementKind::CentredNearTop, left, kTopMargin};
    }
    return {WindowPlacementKind::Maximised, 0, 0};
}

} // namespace kv
