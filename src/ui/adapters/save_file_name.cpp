// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/save_file_name.h"

#include <cctype>

namespace kv {

namespace {

// The cast to unsigned char keeps isalnum defined for negative char values.
bool IsSuffixCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

} // namespace

// Only the first "(*." counts. Example: "CSV files (*.csv *.txt)" stops at the space and gives
// "csv"; "All files (*)" and "(*.*)" give an empty suffix.
std::string FilterSuffix(std::string_view filter) {
    const std::size_t open = filter.find("(*.");
    if (open == std::string_view::npos) {
        return {};
    }
    std::size_t end = open + 3;
    while (end < filter.size() && IsSuffixCharacter(filter[end])) {
        ++end;
    }
    return std::string(filter.substr(open + 3, end - open - 3));
}

std::string SavedFileName(const std::string& typed, std::string_view chosenFilter) {
    const std::size_t slash = typed.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = typed.rfind('.');
    // The dot must be in the file name itself: "dir.v2/map" has none, so it becomes
    // "dir.v2/map.KVM"; a trailing dot counts as no suffix.
    const bool hasSuffix = dot != std::string::npos && dot >= nameStart && dot + 1 < typed.size();
    const std::string suffix = FilterSuffix(chosenFilter);
    // An empty name, or one ending in '/', is returned unchanged rather than becoming a bare
    // ".KVM".
    if (hasSuffix || suffix.empty() || nameStart >= typed.size()) {
        return typed;
    }
    return typed + "." + suffix;
}

} // namespace kv
