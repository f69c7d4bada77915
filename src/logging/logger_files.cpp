// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/logger_files.h"

#include "core/user_text_file.h"
#include "logging/log_file.h"

namespace kv {

std::string ReadLoggerFile(const std::filesystem::path& path) {
    // The file is checked first, so a refused file throws before `ReadLogFile` reads it.
    CheckUserTextFile(path);
    return ReadLogFile(path);
}

} // namespace kv
