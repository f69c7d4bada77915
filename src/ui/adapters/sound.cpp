// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/sound.h"

#include "ui/adapters/sound_output_qt.h"
#include "ui/adapters/sound_play.h"

#include <QApplication>

namespace kv {

void QtSound::beep() {
    QApplication::beep();
}

void QtSound::playToEnd(const std::string& path) {
    // Each call builds its own output, which lives only until PlayToEnd returns.
    QtSoundOutput output;
    PlayToEnd(output, path);
}

} // namespace kv
