// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours and fonts of the console's windows.

#include <QColor>
#include <QFont>

namespace kv::look {

inline const QColor kBlue{0, 0, 255};
inline const QColor kRed{255, 0, 0};
inline const QColor kGreen{0, 255, 0};
inline const QColor kGrey{128, 128, 128};
inline const QColor kSilver{192, 192, 192};
inline const QColor kLightGrey{224, 224, 224};
inline const QColor kLightBlue{0, 128, 255};
inline const QColor kTeal{0, 128, 128};
inline const QColor kWhite{255, 255, 255};
inline const QColor kBlack{0, 0, 0};
inline const QColor kYellow{255, 255, 0};

// The window's text font at design size; the resize keeper scales it.
QFont TextFont(int pixelSize = 11, bool bold = false);
// The narrow font of the help boxes, whose lines are long.
QFont HelpFont();
// The programmer screen's character font.
QFont ScreenFont();

} // namespace kv::look
