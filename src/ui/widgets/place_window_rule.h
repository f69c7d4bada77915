// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rule by which every window places itself when it opens, by the width of the screen in
// twips: wider than 12000, centred on the screen; wider than 9600, centred across with its top
// 50 twips below the screen's top; otherwise maximised.

namespace kv {

enum class WindowPlacementKind { Centred, CentredNearTop, Maximised };

struct WindowPlacement {
    WindowPlacementKind kind = WindowPlacementKind::Maximised;
    int left = 0; // twips from the screen's left edge, when not maximised
    int top = 0;
};

// All sizes in twips; the window size includes its frame.
WindowPlacement PlaceWindowRule(int screenWidth, int screenHeight, int windowWidth,
                                int windowHeight);

} // namespace kv
