// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Korvadyne wordmark, drawn at run time in the three colourings the disconnected window
// cycles through.

#include <QPixmap>
#include <QSize>

namespace kv {

enum class LogoColouring {
    Base,  // Image3: red on black
    First, // Image1: yellow on deep blue
    Second // Image2: white on red
};

QPixmap DrawLogo(LogoColouring colouring, QSize size);

} // namespace kv
