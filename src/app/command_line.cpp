// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "app/program_version.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace kv {

namespace {

constexpr std::string_view kRecordLinkOption = "--record-link";
constexpr std::string_view kPortOption = "--port";
constexpr std::string_view kListPortsOption = "--list-ports";
constexpr std::string_view kVersionOption = "--version";
// The largest N that --port accepts, so COM ports run from 1 to 6.
constexpr int kHighestPort = 6;

bool IsHelpOption(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

// The options QApplication reads itself and takes out of the arguments it is handed (Qt takes
// "--name" for "-name" too). One with a value takes the next argument, or "=VALUE".
struct QtOption {
    // Matched after the one or two leading dashes are taken off.
    std::string_view name;
    // Whether the option takes a value; an option that takes none is not recognised when it is
    // written with "=".
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"reverse", false},
    {"session", true},         {"display", true},
    {"geometry", true},        {"style", true},
    {"stylesheet", true},      {"widgetcount", false},
    {"qmljsdebugger", true},   {"nograb", false},
    {"dograb", false},         {"sync", false},
};

// True when args[i] is one of Qt's options; `i` then stands on its last argument.
bool SkipQtOption(const std::vector<std::string>& args, std::size_t& i) {
    std::string_view arg = args[i];
    // Either dash form is accepted, as Qt reads "--style" like "-style"; an argument with no
    // leading dash is never Qt's.
    if (arg.starts_with("--")) {
        arg.remove_prefix(2);
    } else if (arg.starts_with("-")) {
        arg.remove_prefix(1);
    } else {
        return false;
    }
    // The name is everything before the first "=", or the whole argument when there is none, since
    // substr takes npos as "to the end".
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    for (const QtOption& option : kQtOptions) {
        if (option.name != name || (!option.takesValue && equals != std::string_view::npos)) {
            continue;
        }
        // Example: {"-style", "fusion"} at i = 0 moves i to 1, so the caller's loop goes on at 2
        // and "fusion" is not read as an argument of its own. A valued option given last still
        // counts as Qt's, with nothing taken.
        if (option.takesValue && equals == std::string_view::npos && i + 1 < args.size()) {
            ++i;
        }
        return true;
    }
    return false;
}

// The value of `option` at args[i], given as "--option VALUE" (taking the next argument) or
// "--option=VALUE"; nothing when args[i] is another option. An empty value stands for none.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view option) {
    // An exact match takes the next argument and moves i past it. As the last argument it yields
    // an empty string, which the callers report as a missing value.
    const std::string& arg = args[i];
    if (arg == option) {
        return i + 1 < args.size() ? args[++i] : std::string();
    }
    // Requiring "=" right after the name keeps "--portx" or "--record-linked" from matching;
    // "--port=" gives an empty value.
    if (arg.size() > option.size() && arg.starts_with(option) && arg[option.size()] == '=') {
        return arg.substr(option.size() + 1);
    }
    return std::nullopt;
}

// "2=/dev/ttyACM0" into the port map; false when it is not N=DEVICE with N from 1 to 6.
bool AddPort(const std::string& value, std::map<int, std::string>& ports) {
    // Example: for "2=/dev/ttyACM0" the "=" is at 1, from_chars reads 2 from "2" and stops exactly
    // at the "=", and the device is the rest. "=x" fails because from_chars finds no digits, "2="
    // fails for its empty device, and "2a=x" fails because parsing stops short of the "=".
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos || equals + 1 >= value.size()) {
        return false;
    }
    int number = 0;
    const char* end = value.data() + equals;
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || stop != end || number < 1 || number > kHighestPort) {
        return false;
    }
    ports[number] = value.substr(equals + 1);
    return true;
}

// Starts at 1 to pass over the program name, and tests each argument on its own, without the parse
// that ParseConsoleCommandLine makes.
bool HasArgument(int argc, const char* const* argv, bool (*matches)(std::string_view)) {
    for (int i = 1; i < argc; ++i) {
        if (matches(argv[i])) {
            return true;
        }
    }
    return false;
}

} // namespace

ConsoleCommandLine ParseConsoleCommandLine(const std::vector<std::string>& args,
                                           const char* recordLinkVariable) {
    // The environment value goes in first, so a --record-link read later in the loop overwrites
    // it.
    ConsoleCommandLine parsed;
    if (recordLinkVariable != nullptr) {
        parsed.recordLink = recordLinkVariable;
    }
    // The exact flags are tested first, then the valued options, then Qt's, and anything left is
    // an error. The first error returns at once with whatever was parsed before it. --help or
    // --version does not stop the loop, so a bad argument after them still sets the error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (IsHelpOption(arg)) {
            parsed.help = true;
        } else if (arg == kVersionOption) {
            parsed.version = true;
        } else if (arg == kListPortsOption) {
            parsed.listPorts = true;
        } else if (arg == "--no-drive-recording") {
            parsed.noDriveRecording = true;
        } else if (auto file = OptionValue(args, i, kRecordLinkOption)) {
            // Both "--record-link" given as the last argument and "--record-link=" end here.
            if (file->empty()) {
                parsed.error = "--record-link needs a file";
                return parsed;
            }
            parsed.recordLink = *file;
        } else if (auto port = OptionValue(args, i, kPortOption)) {
            // An empty value, from "--port" given last or from "--port=", fails in AddPort because
            // it has no "=".
            if (!AddPort(*port, parsed.ports)) {
                parsed.error = "--port needs N=DEVICE with N from 1 to 6, not \"" + *port + "\"";
                return parsed;
            }
        } else if (SkipQtOption(args, i)) {
            // Qt's, read when the application object is made.
        } else {
            parsed.error = "unknown argument \"" + arg + "\" (see --help)";
            return parsed;
        }
    }
    return parsed;
}

bool AsksForHelp(int argc, const char* const* argv) {
    return HasArgument(argc, argv, IsHelpOption);
}

bool AsksForVersion(int argc, const char* const* argv) {
    return HasArgument(argc, argv, [](std::string_view arg) { return arg == kVersionOption; });
}

// The three numbers from ThisProgramVersion are joined with dots after the program name, followed
// by the fixed licence lines of the raw string.
std::string ConsoleVersionText() {
    const ProgramVersion version = ThisProgramVersion();
    return "korvadyne " + std::to_string(version.major) + "." + std::to_string(version.minor) +
           "." + std::to_string(version.revision) + R"(
Copyright (C) 2026 Korvadyne Console developers
License GPL-3.0-or-later: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";
}

// Fixed text that lists the options for the reader; only the parser above decides what is
// accepted.
std::string ConsoleHelpText() {
    return R"(Usage: korvadyne [--port N=DEVICE]... [--list-ports] [--record-link FILE] [--version]
                 [--no-drive-recording]

The Korvadyne Console: a tuning console for Korvadyne engine control units.
Connect with "Connect System" (F1 to F6 for COM port 1 to 6).

Options:
  --port N=DEVICE   open DEVICE for "COM port# N" (N from 1 to 6); may be given more than once
  --list-ports      print COM1 to COM6 with the device each opens now and its description,
                    marking a device that is missing or cannot be opened, then exit
  --record-link FILE  append every byte received and sent on the serial link
                      to FILE, one line per chunk with its time in milliseconds
                      (also: environment variable KORVADYNE_RECORD_LINK=FILE);
                      korvadyne-ecu-sim --replay FILE plays the ECU's side back
  --no-drive-recording  record no drive in this run (every connection is recorded
                      otherwise, in $XDG_STATE_HOME/korvadyne/drives, by default
                      ~/.local/state/korvadyne/drives; settings: folder, on/off and
                      limits in $XDG_CONFIG_HOME/korvadyne/drive-recording.ini)
  --version           show the version and the licence, then exit
  -h, --help          show this help and exit

Environment:
  KORVADYNE_COM1 ... KORVADYNE_COM6   the device a COM port number opens when
                      --port does not name one; without either, COM n is the
                      n-th USB serial adapter (ttyUSB* before ttyACM*, each by
                      number), past the adapters /dev/ttyS<n-1>

A port that does not open shows why under the box's details: the group to join
when the device's group may use it (dialout on Debian), else that an administrator
must give access to the device. Qt's own options (-platform, -style, ...) are
passed on to Qt.
)";
}

} // namespace kv
