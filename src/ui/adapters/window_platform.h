// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program's windows need from the platform, handed in by main (or by a test with
// fakes).

#include "ui/adapters/clock.h"
#include "ui/adapters/dialogs.h"
#include "ui/adapters/help_viewer.h"
#include "ui/adapters/serial_port.h"
#include "ui/adapters/sound.h"
#include "ui/adapters/tick_timer.h"

#include <string>

namespace kv {

struct WindowPlatform {
    SerialPort& port;
    Dialogs& dialogs;
    Sound& sound;
    Clock& clock;
    TimerFactory& timers;
    HelpViewer& help;
    // The program's own folder, where the help file and the sound sit.
    std::string programFolder;
};

} // namespace kv
