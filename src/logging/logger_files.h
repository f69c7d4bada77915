// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a *.KVL file for the logger window, bounded: a file beyond any real log (over 64 MB)
// or a file that is no regular file (a device that never ends) is refused before it is read.

#include <filesystem>
#include <string>

namespace kv {

// The log text of the file (ReadLogFile). Throws FileError when it cannot be read or is refused.
std::string ReadLoggerFile(const std::filesystem::path& path);

} // namespace kv
