// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's own files (the help file, the sound) are: beside the executable when
// they are there (the build folder, a copy of the program in one folder), otherwise in
// PREFIX/share/korvadyne of an installed program whose executable is PREFIX/bin/korvadyne.

#include <filesystem>

namespace kv {

// The folder under PREFIX that an installed program keeps its files in.
inline constexpr const char* kInstalledDataFolder = "share/korvadyne";

// The folder that holds the program's files, for the folder the executable is in; that same
// folder when neither place holds any of them.
std::filesystem::path ProgramFolder(const std::filesystem::path& executableFolder);

} // namespace kv
