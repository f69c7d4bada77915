// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator's command line.

#include "sim/ecu_model.h"
#include "sim/line_faults.h"

#include <string>
#include <vector>

namespace kv::sim {

inline constexpr double kSerialCharactersPerSecond = 1920; // 19200 baud, 10 bits a character

struct SimOptions {
    EcuSettings ecu;
    LineFaultSettings line;
    double rate = kSerialCharactersPerSecond;
    bool fast = false;
    // While sending, characters are handed on in chunks this often: a USB serial adapter's
    // latency timer is 16 ms, a native UART with a FIFO interrupts about every 4 ms.
    int chunkMs = 16;
    std::string link; // stable symlink to the device; empty: none
    // A link recording to play back instead of running the ECU model; empty: none.
    std::string replay;
    bool help = false;
    std::string control; // named pipe for changing states while running; empty: none
};

struct ParsedOptions {
    SimOptions options;
    std::string error; // empty when the command line was understood
};

// `args` without the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

std::string HelpText();

} // namespace kv::sim
