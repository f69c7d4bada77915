#include "logging/log_file.h"

#include "core/text.h"
#include "core/text_file.h"

namespace kv {

std::string LogFileBytes(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() + kCrLf.size());
    bytes += text;
    bytes += kCrLf;
    return bytes;
}

std::string LogTextFromFileBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + kCrLf.size());
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t cr = bytes.find('\r', start);
        if (cr == std::string_view::npos) {
            text += bytes.substr(start);
            text += kCrLf;
            break;
        }
        text += bytes.substr(start, cr - start);
        text += kCrLf;
        start = cr + 1;
        if (start < bytes.size() && bytes[start] == '\n') {
            ++start;
        }
    }
    return text;
}

void WriteLogFile(const std::filesystem::path& path, std::string_view text) {
    WriteTextFileAtomically(path, LogFileBytes(text));
}

std::string ReadLogFile(const std::filesystem::path& path) {
    return LogTextFromFileBytes(ReadTextFileBytes(path));
}

} // namespace kv
