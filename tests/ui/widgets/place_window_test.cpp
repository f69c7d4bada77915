// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/place_window_rule.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Table-driven test of PlaceWindowRule: each case is a screen size in pixels, converted at 15
// twips per pixel, and the placement kind and top-left corner expected for a fixed 800 by 560
// pixel window, with cases just either side of the 800 and 640 pixel widths.
struct PlacementCase {
    const char* name;
    int screenWidth; // pixels
    int screenHeight;
    WindowPlacementKind kind;
    int left; // twips
    int top;
};

constexpr int kWindowWidth = 800 * 15; // twips, frame included
constexpr int kWindowHeight = 560 * 15;

// For example, 1280 by 1024 gives a left of (1280-800)*15/2 = 3600 twips, while 641 pixels gives
// -2385/2, which truncates to -1192.
const PlacementCase kPlacementCases[] = {
    {"wide screen: centred", 1280, 1024, WindowPlacementKind::Centred, (1280 - 800) * 15 / 2,
     (1024 - 560) * 15 / 2},
    {"just over 800 pixels: centred", 801, 700, WindowPlacementKind::Centred, 15 / 2,
     (700 - 560) * 15 / 2},
    {"800 pixels: centred across, 50 twips from the top", 800, 600,
     WindowPlacementKind::CentredNearTop, 0, 50},
    {"just over 640 pixels: near the top", 641, 480, WindowPlacementKind::CentredNearTop,
     (641 - 800) * 15 / 2, 50},
    {"640 pixels: maximised", 640, 480, WindowPlacementKind::Maximised, 0, 0},
};

TEST(PlaceWindowRule, ChoosesByTheScreenWidth) {
    for (const PlacementCase& c : kPlacementCases) {
        SCOPED_TRACE(c.name);
        const WindowPlacement placement =
            PlaceWindowRule(c.screenWidth * 15, c.screenHeight * 15, kWindowWidth, kWindowHeight);
        EXPECT_EQ(placement.kind, c.kind);
        // Maximised cases skip the position check, so their 0, 0 entries are never compared.
        if (c.kind != WindowPlacementKind::Maximised) {
            EXPECT_EQ(placement.left, c.left);
            EXPECT_EQ(placement.top, c.top);
        }
    }
}

} // namespace
} // namespace kv
