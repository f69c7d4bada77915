// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splash_texts.h"

#include <array>
#include <string_view>

namespace kv {

namespace {

// CreditLines joins these five in this order, so their order here is the order of the credit text.
constexpr std::array<std::string_view, 5> kCreditLines{
    "Software by - ",
    "Korvadyne Auto Systems",
    "Unit 7, Pitlane Business Park",
    "Foundry Road, Westhaven",
    "WH3 7KD",
};

} // namespace

// Only major and minor appear, joined by a point: major 2 and minor 1 give "Version 2.1"; the
// revision goes to RevCaption alone.
std::string VersionCaption(const ProgramVersion& version) {
    return "Version " + std::to_string(version.major) + "." + std::to_string(version.minor);
}

std::string RevCaption(const ProgramVersion& version) {
    return "Rev " + std::to_string(version.revision);
}

std::string CreditLines() {
    std::string text;
    for (std::string_view line : kCreditLines) {
        if (!text.empty()) {
            // CR LF goes only between lines and never after the last, so the five lines get four
            // separators.
            text += "\r\n";
        }
        text += line;
    }
    return text;
}

std::string ProductName() {
    return "Tuning Console";
}

} // namespace kv
