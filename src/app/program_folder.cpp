// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_folder.h"

#include "app/program_files.h"

#include <array>
#include <system_error>

namespace kv {

namespace {

namespace fs = std::filesystem;

// Any one of these marks a folder as the one with the program's files.
constexpr std::array<const char*, 2> kProgramFiles = {kHelpFileName, kDriveBySoundFileName};

bool HoldsProgramFiles(const fs::path& folder) {
    std::error_code error;
    for (const char* name : kProgramFiles) {
        if (fs::is_regular_file(folder / name, error)) {
            return true;
        }
    }
    return false;
}

} // namespace

fs::path ProgramFolder(const fs::path& executableFolder) {
    const fs::path installed = (executableFolder / ".." / kInstalledDataFolder).lexically_normal();
    for (const fs::path& folder : {executableFolder, installed}) {
        if (HoldsProgramFiles(folder)) {
            return folder;
        }
    }
    return executableFolder;
}

} // namespace kv
