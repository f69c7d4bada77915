#pragma once
// The shared data log text: the quick log, the ECU log, or the last log the logger window
// loaded or left behind. One instance lives beside ConsoleState for the whole run and is
// handed to the windows by reference; the gauges window's player reads it.

#include "logging/drive_marks.h"

#include <string>

namespace kv {

struct LogBuffer {
    std::string text; // a log text: title blocks and records, CR LF line ends
    // Where the logger and the quick log mark what they do in the drive recording.
    DriveMarks marks;
};

} // namespace kv
