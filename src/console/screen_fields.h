// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programmer screen fields of a data frame (positions 1..36), taken into LiveValues by
// the screen mirror before the frame is decoded.

#include "link/live_values.h"

#include <string_view>

namespace kv {

// Line 1, line 2 and the value field as they are shown on the programmer screen.
struct ScreenLines {
    std::string line1; // characters 5..20
    std::string line2; // characters 21..29
    std::string value; // characters 30..36
};

// Writes EcuType, ScreenRef, ScreenPage, ScreenModeTag, ScreenEditMark, FunctionName and
// ScreenCellValue (plus ScreenLine1/ScreenLine2) of `frame` into `live` and returns the lines.
ScreenLines TakeScreenFields(std::string_view frame, LiveValues& live);

} // namespace kv
