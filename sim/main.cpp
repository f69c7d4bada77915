// SPDX-License-Identifier: GPL-3.0-or-later
// korvadyne-ecu-sim: a virtual Korvadyne ECU on a pseudo-terminal.

#include "sim/replay_runner.h"
#include "sim/sim_options.h"
#include "sim/sim_runner.h"

#include <csignal>
#include <exception>
#include <iostream>

namespace {

// Set to 1 by the signal handler and polled by both runners' loops. The volatile sig_atomic_t type
// is what makes a write from a handler well defined.
volatile std::sig_atomic_t g_stop = 0;

void OnStopSignal(int) {
    g_stop = 1;
}

// SIGINT, SIGTERM and SIGHUP only raise the stop flag, so the runners can finish their loops and
// the destructors remove the device and the link. SIGPIPE is ignored, so a write that would raise
// it fails with an error instead of ending the process.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: the wait returns at once and the loop ends cleanly
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace

int main(int argc, char** argv) {
    const kv::sim::ParsedOptions parsed =
        kv::sim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    // A bad command line exits with 2 and an error thrown during the run with 1. Help is shown
    // only when the whole command line parsed.
    if (!parsed.error.empty()) {
        std::cerr << "korvadyne-ecu-sim: " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << kv::sim::HelpText();
        return 0;
    }
    CatchStopSignals();
    try {
        // When --replay is given, the ECU model is not run at all.
        if (!parsed.options.replay.empty()) {
            return kv::sim::RunReplay(parsed.options, std::cout, g_stop);
        }
        return kv::sim::RunSimulator(parsed.options, std::cout, g_stop);
    } catch (const std::exception& e) {
        std::cerr << "korvadyne-ecu-sim: " << e.what() << "\n";
        return 1;
    }
}
