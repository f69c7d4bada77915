// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files that sit beside the program: the help file and the sound of the About box and
// the farewell screen. Every lookup of such a file goes through ProgramFilePath.

#include <string>
#include <string_view>

namespace kv {

inline constexpr const char* kHelpFileName = "KV_Help.html";
inline constexpr const char* kDriveBySoundFileName = "driveby.wav";

// The file `name` in the folder `folder`: one separator between them, none added when the
// folder already ends in one.
inline std::string ProgramFilePath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/' && path.back() != '\\') {
        path += '/';
    }
    path += name;
    return path;
}

} // namespace kv
