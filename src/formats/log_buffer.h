// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared data log text: the quick log, the ECU log, or the last log the logger window
// loaded or left behind. One instance lives beside ConsoleState for the whole run and is
// handed to the windows by reference; the gauges window's player reads it.

#include <string>

namespace kv {

struct LogBuffer {
    std::string text; // a log text: title blocks and records, CR LF line ends
};

} // namespace kv
