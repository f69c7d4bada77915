#include "app/command_line.h"

#include <string_view>

namespace kv {

namespace {

constexpr std::string_view kRecordLinkOption = "--record-link";

bool IsHelpOption(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

} // namespace

ConsoleCommandLine ParseConsoleCommandLine(const std::vector<std::string>& args,
                                           const char* recordLinkVariable) {
    ConsoleCommandLine parsed;
    if (recordLinkVariable != nullptr) {
        parsed.recordLink = recordLinkVariable;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (IsHelpOption(arg)) {
            parsed.help = true;
        } else if (arg == kRecordLinkOption) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                parsed.error = "--record-link needs a file";
                return parsed;
            }
            parsed.recordLink = args[++i];
        } else if (arg.starts_with(std::string(kRecordLinkOption) + "=")) {
            parsed.recordLink = arg.substr(kRecordLinkOption.size() + 1);
            if (parsed.recordLink.empty()) {
                parsed.error = "--record-link needs a file";
                return parsed;
            }
        } else {
            parsed.error = "unknown argument \"" + arg + "\" (see --help)";
            return parsed;
        }
    }
    return parsed;
}

bool AsksForHelp(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsHelpOption(argv[i])) {
            return true;
        }
    }
    return false;
}

std::string ConsoleHelpText() {
    return R"(Usage: korvadyne [--record-link FILE]

The Korvadyne Console: a tuning console for Korvadyne engine control units.
Connect with "Connect System" (F1 to F6 for COM port 1 to 6).

Options:
  --record-link FILE  append every byte received and sent on the serial link
                      to FILE, one line per chunk with its time in milliseconds
                      (also: environment variable KORVADYNE_RECORD_LINK=FILE);
                      korvadyne-ecu-sim --replay FILE plays the ECU's side back
  -h, --help          show this help and exit

Environment:
  KORVADYNE_COM1 ... KORVADYNE_COM6   the device a COM port number opens
                      (default /dev/ttyUSB0 ... or /dev/ttyS0 ...)
)";
}

} // namespace kv
