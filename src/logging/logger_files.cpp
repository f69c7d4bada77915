#include "logging/logger_files.h"

#include "core/text_file.h"
#include "logging/log_file.h"
#include "logging/logger_state.h"

namespace kv {

std::string ReadLoggerFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::is_regular_file(status)) {
        throw FileError("not a log file: " + path.string());
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxLogFileBytes) {
        throw FileError("too large for a log: " + path.string());
    }
    return ReadLogFile(path);
}

} // namespace kv
