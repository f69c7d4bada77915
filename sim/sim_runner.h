// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the virtual ECU on a pseudo-terminal until `stop` becomes non-zero (set by a signal
// handler): feeds the console's characters to the model, and paces the model's frames out.

#include "sim/sim_options.h"

#include <csignal>
#include <ostream>

namespace kv::sim {

// Returns the exit status. Throws std::system_error when the device cannot be set up.
int RunSimulator(const SimOptions& options, std::ostream& out,
                 const volatile std::sig_atomic_t& stop);

} // namespace kv::sim
