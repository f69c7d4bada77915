// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows are designed in twips (1/1440 inch): 15 twips to a pixel at 96 dots per inch.
// Every design position goes through these, so there is one conversion in the program.

#include <QRect>

namespace kv {

inline constexpr int kTwipsPerPixel = 15;

// Nearest whole pixel; halves away from zero.
constexpr int TwipsToPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// A design rectangle (left, top, width, height in twips) in pixels.
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                 TwipsToPixels(height));
}

} // namespace kv
