// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared data log text: the quick log, the ECU log, or the last log the logger window
// loaded or left behind. One instance lives beside ConsoleState for the whole run and is
// handed to the windows by reference; the gauges window's player reads it.

#include <functional>
#include <string>
#include <string_view>

namespace kv {

struct LogBuffer {
    std::string text; // a log text: title blocks and records, CR LF line ends
    // Where the logger and the quick log mark what they do in the drive recording (the marks
    // are made by logging/drive_marks.h); empty when nothing records.
    std::function<void(std::string_view)> driveMarks;
};

} // namespace kv
