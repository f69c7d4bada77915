// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an input drive reports: the first rule of the reader that the input broke, or "" when
// the reader kept them all. A fuzz target aborts on a broken rule, so libFuzzer keeps the input
// as a finding; the replay tests expect "" for every stored input.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kv::fuzz {

// Collects the first broken rule; later ones are usually its consequences.
class BrokenRule {
  public:
    // Records `rule` (what should have held) when `held` is false; returns `held`.
    bool Check(bool held, std::string_view rule) {
        if (!held && first_.empty()) {
            first_ = rule;
        }
        return held;
    }
    bool Broken() const { return !first_.empty(); }
    const std::string& Text() const { return first_; }

  private:
    std::string first_;
};

// For LLVMFuzzerTestOneInput: aborts with the rule on stderr when one was broken.
inline int AbortOnBrokenRule(const std::string& rule) {
    if (!rule.empty()) {
        std::fprintf(stderr, "broken rule: %s\n", rule.c_str());
        std::abort();
    }
    return 0;
}

inline std::string_view AsBytes(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace kv::fuzz
