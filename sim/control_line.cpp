// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/control_line.h"

#include "sim/sim_options.h"
#include "sim/state_options.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <vector>

namespace kv::sim {

namespace {

// Splits on any whitespace. An empty or blank line yields no words and then passes every check
// below.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The options with a value that may change while the ECU runs.
constexpr std::array<std::string_view, 3> kValueOptions = {"--faults", "--intermittent-faults",
                                                           "--live-point-offset"};

bool IsValueOption(std::string_view name) {
    return std::find(kValueOptions.begin(), kValueOptions.end(), name) != kValueOptions.end();
}

std::string NameOf(const std::string& word) {
    return word.substr(0, word.find('='));
}

// Only what the ECU itself does may change while it runs: not the line, the link or the seed.
bool ChangeableWhileRunning(const std::string& word) {
    const std::string name = NameOf(word);
    return IsStateFlag(name) || IsValueOption(name);
}

bool Given(const std::vector<std::string>& words, std::string_view option) {
    return std::any_of(words.begin(), words.end(),
                       [option](const std::string& w) { return NameOf(w) == option; });
}

} // namespace

std::string ApplyControlLine(std::string_view line, EcuModel& model) {
    std::vector<std::string> words = Words(line);
    // Only the first "--clear-states" is removed; it is remembered as a flag rather than parsed as
    // an option.
    const auto clear = std::find(words.begin(), words.end(), kClearStates);
    const bool clearFirst = clear != words.end();
    if (clearFirst) {
        words.erase(clear);
    }
    // A word right after a value option is that option's value (e.g. "12" after
    // "--intermittent-faults") and skips the check. Every other word's name, before any "=", must
    // be a state flag or value option. The first word that fails is reported before anything is
    // changed.
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool isValue = i > 0 && IsValueOption(words[i - 1]);
        if (!isValue && !ChangeableWhileRunning(words[i])) {
            return "\"" + words[i] + "\" cannot change while the ECU runs";
        }
    }
    const ParsedOptions parsed = ParseOptions(words);
    if (!parsed.error.empty()) {
        return parsed.error;
    }
    const EcuSettings& asked = parsed.options.ecu;
    // Starts from the settings in force, so states already on stay on unless the line cleared them
    // first.
    EcuSettings next = model.Settings();
    if (clearFirst) {
        next.states = {};
        next.scripted = false;
        next.faults = 0;
        next.answers.ignoreDumps = false;
    }
    // States and the two flags are only ever added to, so without "--clear-states" a line can
    // switch nothing off.
    next.states = Combine(next.states, asked.states);
    next.scripted = next.scripted || asked.scripted;
    next.answers.ignoreDumps = next.answers.ignoreDumps || asked.answers.ignoreDumps;
    // Faults are taken only when the line names them, so other lines keep the value in force, or 0
    // after a clear.
    if (Given(words, "--faults")) {
        next.faults = asked.faults;
    }
    if (Given(words, "--live-point-offset")) {
        // The offset named, lower or higher than the one in force.
        next.states.livePointOffset = asked.states.livePointOffset;
    }
    // Reconfigure copies just the runtime fields. The one-off answers are armed afterwards and
    // combined with any still pending.
    model.Reconfigure(next);
    model.ArmOneOffs(asked.answers);
    return {};
}

} // namespace kv::sim
