// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/sim_options.h"

#include "analysis/afr_table_csv.h"
#include "sim/state_options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace kv::sim {

namespace {

// from_chars takes no leading '+' or whitespace. The ptr check refuses trailing text such as
// "12x". A value outside low..high, both ends included, is refused too; for example, "64" against
// 0..63 gives nullopt.
std::optional<long> ParseWhole(const std::string& text, long low, long high) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// A whole text that is a number ("2000", "+2.5", "1e4"), read with "." as the point in every
// locale.
std::optional<double> ParseReal(const std::string& text, double low, double high) {
    // std::from_chars refuses a leading '+', so one is stepped over here by hand. An empty text,
    // or a lone "+", leaves begin equal to end and is refused.
    const char* begin = text.data() + (text.starts_with('+') ? 1 : 0);
    const char* end = text.data() + text.size();
    double value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // from_chars also reads "inf" and "nan". isfinite turns those away before the inclusive range
    // check.
    if (begin == end || ec != std::errc() || ptr != end || !std::isfinite(value) || value < low ||
        value > high) {
        return std::nullopt;
    }
    return value;
}

using ValueSetter = std::function<std::string(SimOptions&, const std::string&)>;

// Returns the message to show, or an empty string on success. `store` is called only with a number
// that passed the range check.
std::string SetWhole(const std::string& value, long low, long high, const char* what,
                     const std::function<void(long)>& store) {
    const auto number = ParseWhole(value, low, high);
    if (!number) {
        return std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not \"" + value + "\"";
    }
    store(*number);
    return {};
}

// A function-local static, built on the first call and shared by every later lookup. Each setter
// returns an empty string on success, or the error message; ParseOptions stops at the first
// message.
const std::map<std::string, ValueSetter>& OptionsWithValue() {
    static const std::map<std::string, ValueSetter> options = {
        {"--rate",
         [](SimOptions& o, const std::string& v) -> std::string {
             // Accepts 1 to 1e7 characters a second. 0 is refused here, although OutputPacer would
             // read it as unpaced; unpaced output is asked for with --fast instead.
             const auto rate = ParseReal(v, 1, 1e7);
             if (!rate) {
                 return "--rate must be a number of characters a second, at least 1, not \"" + v +
                        "\"";
             }
             o.rate = *rate;
             return {};
         }},
        {"--link",
         [](SimOptions& o, const std::string& v) -> std::string {
             // An empty value is refused explicitly, since "--link=" would otherwise set an empty
             // path, and the runner reads an empty path as "no link".
             if (v.empty()) {
                 return "--link needs a path";
             }
             o.link = v;
             return {};
         }},
        {"--replay",
         [](SimOptions& o, const std::string& v) -> std::string {
             if (v.empty()) {
                 return "--replay needs a link recording file";
             }
             o.replay = v;
             return {};
         }},
        {"--ecu-type",
         [](SimOptions& o, const std::string& v) -> std::string {
             // '!' to '~' is printable ASCII without the space, so exactly one visible character
             // passes. For example, "3" passes, while "" and "AB" fail on the size check.
             if (v.size() != 1 || v[0] < '!' || v[0] > '~') {
                 return "--ecu-type must be one visible character, such as 3 or A";
             }
             o.ecu.ecuType = v[0];
             return {};
         }},
        {"--silence-after",
         [](SimOptions& o, const std::string& v) -> std::string {
             // 0 is allowed and means silent right after the first frame. The negative default,
             // which means never, cannot be set from the command line.
             const auto seconds = ParseReal(v, 0, 1e9);
             if (!seconds) {
                 return "--silence-after must be a number of seconds, 0 or more, not \"" + v + "\"";
             }
             o.line.silenceAfter = *seconds;
             return {};
         }},
        {"--status-e",
         [](SimOptions& o, const std::string& v) {
             // 0 to 63 covers exactly the six bits the byte holds.
             return SetWhole(v, 0, 63, "--status-e",
                             [&o](long n) { o.ecu.statusE = static_cast<int>(n); });
         }},
        {"--faults",
         [](SimOptions& o, const std::string& v) {
             return SetWhole(v, 0, 63, "--faults",
                             [&o](long n) { o.ecu.faults = static_cast<int>(n); });
         }},
        {"--seed",
         [](SimOptions& o, const std::string& v) {
             // The range runs to the largest 32-bit unsigned value. One number seeds both the
             // engine model and the line faults, so --seed sets the two together.
             return SetWhole(v, 0, 4294967295L, "--seed", [&o](long n) {
                 o.ecu.seed = static_cast<unsigned>(n);
                 o.line.seed = static_cast<unsigned>(n);
             });
         }},
        {"--control",
         [](SimOptions& o, const std::string& v) -> std::string {
             if (v.empty()) {
                 return "--control needs a path";
             }
             o.control = v;
             return {};
         }},
        {"--chunk-ms",
         [](SimOptions& o, const std::string& v) {
             // 1 to 1000 ms. The range is checked here, so the value reaching the runner is never
             // 0 or negative.
             return SetWhole(v, 1, 1000, "--chunk-ms",
                             [&o](long n) { o.chunkMs = static_cast<int>(n); });
         }},
        {"--afr-table",
         [](SimOptions& o, const std::string& v) -> std::string {
             if (v.empty()) {
                 return "--afr-table needs a CSV file of 16 x 16 air/fuel ratios";
             }
             // The reader's exception becomes an option error. A bad table then ends parsing with
             // exit status 2, instead of reaching main's catch during the run.
             try {
                 o.ecu.afrTable = ReadAfrTableFile(v);
             } catch (const std::exception& error) {
                 return std::string("--afr-table: ") + error.what();
             }
             return {};
         }},
        {"--intermittent-faults",
         [](SimOptions& o, const std::string& v) {
             // The same six-bit range as --faults.
             return SetWhole(v, 0, 63, "--intermittent-faults", [&o](long n) {
                 o.ecu.states.intermittentFaults = static_cast<int>(n);
             });
         }},
        {"--live-point-offset",
         [](SimOptions& o, const std::string& v) {
             // The upper bound comes from kMaxLivePointOffset, so the check follows whatever the
             // state options allow.
             return SetWhole(v, 0, kMaxLivePointOffset, "--live-point-offset",
                             [&o](long n) { o.ecu.states.livePointOffset = static_cast<int>(n); });
         }},
    };
    return options;
}

} // namespace

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    SimOptions& o = parsed.options;
    // Arguments are read left to right. A later option of the same name overwrites an earlier
    // value, while flags can only be switched on.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        // Only a name starting with "--" is split at '='. "-h=x" keeps its '=' whole and is
        // reported as unknown.
        if (const auto eq = name.find('='); eq != std::string::npos && name.starts_with("--")) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Flags take no value: "--fast=yes" fails every check here, is not found among the value
        // options, and is reported as unknown.
        if ((name == "--help" || name == "-h") && !value) {
            o.help = true;
        } else if (name == "--fast" && !value) {
            o.fast = true;
        } else if (name == "--noise" && !value) {
            o.line.noise = true;
        } else if (name == "--warm" && !value) {
            o.ecu.warm = true;
        } else if (!value && ApplyStateFlag(name, o)) {
            // a state or one-off answer switched on
        } else if (const auto it = OptionsWithValue().find(name); it != OptionsWithValue().end()) {
            // Without '=', the next argument is taken as the value whatever it looks like. For
            // example, "--link --fast" makes "--fast" the link path.
            if (!value) {
                if (i + 1 >= args.size()) {
                    parsed.error = name + " needs a value";
                    return parsed;
                }
                value = args[++i];
            }
            // The first error stops parsing, with the options only partly set. main looks at the
            // error before using any of them.
            parsed.error = it->second(o, *value);
            if (!parsed.error.empty()) {
                return parsed;
            }
        } else {
            // args[i] is the argument as given, with any "=value" still attached, so the message
            // shows what was typed.
            parsed.error = "unknown option \"" + args[i] + "\" (see --help)";
            return parsed;
        }
    }
    // Reached only when every argument was taken. The error is then empty, and options not given
    // keep their defaults.
    return parsed;
}

// The state options' own help text is appended after the options listed here.
std::string HelpText() {
    return R"(Usage: korvadyne-ecu-sim [options]

A virtual Korvadyne ECU on a pseudo-terminal, to try the console without a car.
It prints the device it opened and the line that points the console at it, e.g.
  KORVADYNE_COM1=/dev/pts/4
Start the console with that in its environment and connect with COM port# 1 (F1).

The ECU stays silent until the console greets it with "*"; it then sends data
frames without end: the programmer screen, engine values that move like a car
being driven (idle, cruise, a pull on boost, deceleration, warming up) and its
status bytes. It answers every programmer key: arrows, mode, page up/down, fast
increment/decrement, clear, copy, the function keys, map dumps ("Z", "z") and
its own data log ("~"). "q" stops the stream; closing the console's side does
not end the simulator. Ctrl+C ends it and removes the --link symlink.

It says how many characters it sent since the last greeting when it is greeted,
when it takes "q" (and how many more finish the frame under way), when the line
has fallen silent after "q", and when it stops; a replay says how many it sent
when it has finished and when it stops.

Options:
  --rate CPS          pace the output at CPS characters a second (default 1920,
                      what a 19200-baud line carries)
  --fast              send unpaced, as fast as the reader takes it
  --chunk-ms N        hand the paced characters on every N ms, 1 to 1000 (default
                      16, a USB serial adapter; 4 is a native UART with a FIFO)
  --link PATH         also make PATH a symlink to the device, so the console can
                      be pointed at a path that does not change (removed on exit;
                      an existing file other than a symlink is never replaced)
  --ecu-type C        report ECU software type C instead of 3; a type that is not
                      a digit, such as A, is one the console must refuse
  --silence-after S   fall silent for good S seconds after the first frame (the
                      console's no-connection watchdog then closes the link)
  --noise             put line noise between good frames now and then: random
                      bytes, stray SOH/STX/ETX/EOT, frames cut off early
  --status-e N        status byte E bits, 0 to 63 (default 48):
                        bit 0 (1)   28 psi load range    bit 1 (2)  41 psi load range
                        bit 2 (4)   12000 rpm range      bit 3 (8)  10000 rpm range
                        bit 4 (16)  the ECU holds a data log ("~" sends it)
                        bit 5 (32)  report cruise / wide-open throttle
                      (no range bit: 9000 rpm and 20 psi)
  --faults N          sensor fault bits, 0 to 63 (default 0): 1 MAP, 2 RPM, 4 TPS,
                      8 water temperature, 16 air temperature, 32 battery
  --seed N            seed for the engine's wobble and the noise (default 1)
  --afr-table FILE    the air/fuel ratio the engine runs at in each cell of the
                      main map: a CSV of 16 rows (RPM) of 16 values (load), with
                      or without the labels the console's AFR analysis writes
                      into a target table. The default is 14.7 within a tenth,
                      rich at idle (about 13.4) and on boost (13.0), with a few
                      lean cells: 3000 rpm at 15 Hg (15.5) and four on the path
                      of the full-throttle pull (15.6 to 16.1, 20 psi set).
                      Deceleration (DECEL), the limiters (REVlim, RPMcut,
                      BSTcut) lean the mixture out, acceleration enrichment
                      (Pumps) and a cold engine make it rich; the exhaust
                      sensor's reading follows with a lag of a few frames
  --warm              start with the engine at its running temperature (about
                      88 degrees) instead of a cold 18 degrees
  --replay FILE       instead of the ECU model, play back the ECU's side of a link
                      recording (korvadyne --record-link FILE) at its recorded pace
                      (with --fast: unpaced), starting when the console sends its
                      first character; what the console sends is not answered
  -h, --help          show this help and exit
)" + StateOptionsHelp();
}

} // namespace kv::sim
