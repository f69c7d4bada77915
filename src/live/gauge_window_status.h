// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ECU status panel of the data gauges window: the title and value label of each line and
// the text the value label shows for the last decoded frame.

#include "link/live_values.h"

#include <array>
#include <string>

namespace kv {

struct StatusLine {
    const char* title; // the fixed title beside the value
    const char* label; // the value label's object name
    std::string text;
};

// Under "E.C.U. Status": ECU type, programming mode (StatusD bit 2: "T.P.S.", else "MAP"), the
// auxiliary input and output, fan, staged injectors (each "ON" / "OFF") and the auxiliary
// injector (StatusD bit 3).
std::array<StatusLine, 7> EcuStatusLines(const LiveValues& live);

// Under "ERROR Check": "Error" or "OK..." for the six sensor fault bits and TPS calibration.
std::array<StatusLine, 7> ErrorCheckLines(const LiveValues& live);

} // namespace kv
