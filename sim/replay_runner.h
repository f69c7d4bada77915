// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator in replay mode: the received side of a link recording sent to the console on
// a pseudo-terminal, at its recorded pace or (with --fast) as fast as the console reads.

#include "sim/sim_options.h"

#include <csignal>
#include <ostream>

namespace kv::sim {

// Plays options.replay. Returns the exit status. Throws std::runtime_error (a recording that
// cannot be read) or std::system_error (the device cannot be set up).
int RunReplay(const SimOptions& options, std::ostream& out, const volatile std::sig_atomic_t& stop);

} // namespace kv::sim
