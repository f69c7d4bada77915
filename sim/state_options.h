// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command-line switches for the ECU's special states and its one-off answers to requests.

#include "sim/sim_options.h"

#include <string>

namespace kv::sim {

// Sets the switch `name` (a flag without a value) and returns true; false for any other name.
bool ApplyStateFlag(const std::string& name, SimOptions& options);

// True for the name of such a switch ("--staged-injectors").
bool IsStateFlag(const std::string& name);

// The part of the help that explains these switches.
std::string StateOptionsHelp();

} // namespace kv::sim
