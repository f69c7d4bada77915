// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Changing the running ECU's special states from outside: one line of the state options of
// --help, separated by blanks, e.g. "--staged-injectors --intermittent-faults 12" or
// "--damaged-log". States named are switched on (added to those on), "--faults N" sets the
// fixed faults and "--live-point-offset N" the offset, one-off answers are armed for the next
// request. "--clear-states" first switches every state off, the scripted drive too, sets the
// faults to 0 and answers dumps again.

#include "sim/ecu_model.h"

#include <string>
#include <string_view>

namespace kv::sim {

inline constexpr std::string_view kClearStates = "--clear-states";

// Applies the line; returns "" when it was applied, else why not (nothing changes then).
std::string ApplyControlLine(std::string_view line, EcuModel& model);

} // namespace kv::sim
