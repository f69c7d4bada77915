// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's command line. The console itself needs none; these options help at a car:
// choose the device behind a COM port, list the ports, record the serial link to a file for
// the simulator to replay. It is read before Qt starts, so a wrong argument, --help,
// --version and --list-ports need no display; Qt's own options (-platform, -style, ...) are
// let through for Qt.

#include <map>
#include <string>
#include <vector>

namespace kv {

// The environment variable that records the link like --record-link.
inline constexpr const char* kRecordLinkVariable = "KORVADYNE_RECORD_LINK";

struct ConsoleCommandLine {
    std::string recordLink; // the file to record the link to; empty: no recording
    // --port N=DEVICE: the device COM port N opens, by N (1 to 6); a later one for the same N
    // wins.
    std::map<int, std::string> ports;
    bool listPorts = false;
    bool noDriveRecording = false; // --no-drive-recording: no drive recording in this run
    bool help = false;
    bool version = false;
    std::string error; // empty when the command line was understood
};

// `args`: the arguments after the program name. `recordLinkVariable`: the value of
// KORVADYNE_RECORD_LINK, or null when it is not set; --record-link wins over it.
ConsoleCommandLine ParseConsoleCommandLine(const std::vector<std::string>& args,
                                           const char* recordLinkVariable);

// True when the arguments ask for the help text; looked at before Qt starts, so the help is
// shown without a display.
bool AsksForHelp(int argc, const char* const* argv);
// True when the arguments ask for the version; looked at before Qt starts too.
bool AsksForVersion(int argc, const char* const* argv);

std::string ConsoleHelpText();
// What --version prints: the program's name, its version and its licence.
std::string ConsoleVersionText();

} // namespace kv
