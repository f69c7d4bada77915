// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The inputs stored for a fuzz target: seeds/<target> (what it starts from) and
// regressions/<target> (every input it found a fault with), for the tests that replay them.
// KV_FUZZ_DIR is this folder.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kv::fuzz {

inline std::vector<std::filesystem::path> StoredInputs(std::string_view target) {
    std::vector<std::filesystem::path> files;
    for (const char* kind : {"seeds", "regressions"}) {
        const auto dir = std::filesystem::path(KV_FUZZ_DIR) / kind / target;
        if (!std::filesystem::is_directory(dir)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.is_regular_file() && entry.path().filename() != ".keep") {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string StoredBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every stored input of `target` through `drive`, which returns "" or the rule the input broke:
// a line "<input>: <rule>" for each input that broke one, so a replaying test expects "".
inline std::string BrokenRules(std::string_view target,
                               const std::function<std::string(const std::string&)>& drive) {
    std::string broken;
    for (const auto& input : StoredInputs(target)) {
        const std::string rule = drive(StoredBytes(input));
        if (!rule.empty()) {
            broken += input.filename().string() + ": " + rule + "\n";
        }
    }
    return broken;
}

} // namespace kv::fuzz
