// SPDX-License-Identifier: GPL-3.0-or-later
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

namespace {

bool HasLoneCr(std::string_view bytes) {
    for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
         cr = bytes.find('\r', cr + 1)) {
        if (cr + 1 == bytes.size() || bytes[cr + 1] != '\n') {
            return true;
        }
    }
    return false;
}

} // namespace

// Only a lone CR changes (it gets its LF); the bytes between lone CRs are copied whole, so a file
// of millions of CR LF lines costs one copy.
std::string LogTextFromFileBytes(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + kCrLf.size());
    std::size_t copied = 0;
    for (std::size_t cr = bytes.find('\r'); cr != std::string_view::npos;
         cr = bytes.find('\r', cr + 1)) {
        if (cr + 1 < bytes.size() && bytes[cr + 1] == '\n') {
            continue;
        }
        text += bytes.substr(copied, cr + 1 - copied);
        text += '\n';
        copied = cr + 1;
    }
    text += bytes.substr(copied);
    // The last line ends at the end of the bytes unless a line end closed it.
    if (!bytes.empty() && bytes.back() != '\r' && !bytes.ends_with(kCrLf)) {
        text += kCrLf;
    }
    return text;
}

void WriteLogFile(const std::filesystem::path& path, std::string_view text) {
    WriteTextFileAtomically(path, LogFileBytes(text));
}

std::string ReadLogFile(const std::filesystem::path& path) {
    std::string bytes = ReadTextFileBytes(path);
    // A file the console saved has no lone CR and ends in CR LF: its bytes are its text, and a
    // 64 MB log is not copied once more.
    if (!HasLoneCr(bytes) && (bytes.empty() || bytes.ends_with(kCrLf))) {
        return bytes;
    }
    return LogTextFromFileBytes(bytes);
}

} // namespace kv
