// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/save_log_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

namespace kv {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

SaveLogFormat SaveLogFormatFor(std::string_view path, bool csvFilterPicked) {
    // The suffix of the file's own name: a folder called "logs.csv" says nothing.
    const std::string suffix = std::filesystem::path(path).extension().string();
    if (SameIgnoringCase(suffix, ".csv")) {
        return SaveLogFormat::Csv;
    }
    if (SameIgnoringCase(suffix, ".kvl")) {
        return SaveLogFormat::Log;
    }
    return csvFilterPicked ? SaveLogFormat::Csv : SaveLogFormat::Log;
}

} // namespace kv
