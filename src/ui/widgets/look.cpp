// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/look.h"

namespace kv::look {

namespace {

// The console's texts are Latin-1, and many of them change at every frame or display tick: laid
// out without OpenType shaping (the font's kerning still applies) they cost a fraction of a
// shaped layout, and look the same.
QFont Unshaped(QFont font) {
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

QFont TextFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return Unshaped(font);
}

QFont HelpFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Condensed);
    font.setPixelSize(10);
    return font;
}

QFont ScreenFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(15);
    font.setBold(true);
    return Unshaped(font);
}

} // namespace kv::look
