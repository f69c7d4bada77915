#include "sim/control_line.h"

#include "sim/sim_options.h"
#include "sim/state_options.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace kv::sim {

namespace {

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Only what the ECU itself does may change while it runs: not the line, the link or the seed.
bool ChangeableWhileRunning(const std::string& word) {
    const std::string name = word.substr(0, word.find('='));
    return IsStateFlag(name) || name == "--faults" || name == "--intermittent-faults";
}

} // namespace

std::string ApplyControlLine(std::string_view line, EcuModel& model) {
    std::vector<std::string> words = Words(line);
    const auto clear = std::find(words.begin(), words.end(), kClearStates);
    const bool clearFirst = clear != words.end();
    if (clearFirst) {
        words.erase(clear);
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool isValue =
            i > 0 && (words[i - 1] == "--faults" || words[i - 1] == "--intermittent-faults");
        if (!isValue && !ChangeableWhileRunning(words[i])) {
            return "\"" + words[i] + "\" cannot change while the ECU runs";
        }
    }
    const ParsedOptions parsed = ParseOptions(words);
    if (!parsed.error.empty()) {
        return parsed.error;
    }
    const EcuSettings& asked = parsed.options.ecu;
    EcuSettings next = model.Settings();
    if (clearFirst) {
        next.states = {};
        next.scripted = false;
        next.faults = 0;
        next.answers.ignoreDumps = false;
    }
    next.states = Combine(next.states, asked.states);
    next.scripted = next.scripted || asked.scripted;
    next.answers.ignoreDumps = next.answers.ignoreDumps || asked.answers.ignoreDumps;
    const bool faultsGiven = std::any_of(words.begin(), words.end(), [](const std::string& w) {
        return w == "--faults" || w.starts_with("--faults=");
    });
    if (faultsGiven) {
        next.faults = asked.faults;
    }
    model.Reconfigure(next);
    model.ArmOneOffs(asked.answers);
    return {};
}

} // namespace kv::sim
