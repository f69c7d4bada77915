#pragma once
// The console's command line. The console itself needs none; these options help to look into
// a problem at a car: record the serial link to a file for the simulator to replay.

#include <string>
#include <vector>

namespace kv {

// The environment variable that records the link like --record-link.
inline constexpr const char* kRecordLinkVariable = "KORVADYNE_RECORD_LINK";

struct ConsoleCommandLine {
    std::string recordLink; // the file to record the link to; empty: no recording
    bool help = false;
    std::string error; // empty when the command line was understood
};

// `args`: the arguments after the program name that Qt left. `recordLinkVariable`: the value
// of KORVADYNE_RECORD_LINK, or null when it is not set; --record-link wins over it.
ConsoleCommandLine ParseConsoleCommandLine(const std::vector<std::string>& args,
                                           const char* recordLinkVariable);

// True when the arguments ask for the help text; looked at before Qt starts, so the help is
// shown without a display.
bool AsksForHelp(int argc, const char* const* argv);

std::string ConsoleHelpText();

} // namespace kv
