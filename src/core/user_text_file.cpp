// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/user_text_file.h"

#include <algorithm>
#include <system_error>

namespace kv {

namespace {

[[noreturn]] void Refuse(const std::filesystem::path& path, std::string_view why) {
    throw FileError("cannot read " + path.string() + ": " + std::string(why));
}

// Tab, line ends and form feed belong in texts; the ECU's block end (ETX) closes every stored
// map dump, so a few other control characters are allowed, but not one in twenty.
bool IsStrayControl(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != '\f') || c == 0x7F;
}

} // namespace

const char* WhyNotText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) {
        return "binary data (NUL bytes)";
    }
    const auto strays =
        static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), [](char c) {
            return IsStrayControl(static_cast<unsigned char>(c));
        }));
    if (strays > std::max<std::size_t>(8, bytes.size() / 20)) {
        return "binary data (control characters)";
    }
    std::size_t run = 0;
    for (const char c : bytes) {
        run = (c == '\r' || c == '\n') ? 0 : run + 1;
        if (run > kMaxUserTextLineBytes) {
            return "a line too long for a text (no line ends)";
        }
    }
    return nullptr;
}

void CheckUserTextFile(const std::filesystem::path& path) {
    // Looked at before it is opened, so a named pipe or a device cannot hold the window while
    // it waits for data that may never come, and a huge file is not read at all.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error) {
        Refuse(path, error.message());
    }
    if (!std::filesystem::is_regular_file(status)) {
        Refuse(path,
               std::filesystem::is_directory(status) ? "it is a folder" : "not a regular file");
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > kMaxUserTextFileBytes) {
        Refuse(path, error ? error.message() : "larger than 64 MB, not a map or log text");
    }
}

std::string ReadUserTextFile(const std::filesystem::path& path) {
    CheckUserTextFile(path);
    std::string bytes = ReadTextFileBytes(path);
    // The file may have grown since it was looked at.
    if (bytes.size() > kMaxUserTextFileBytes) {
        Refuse(path, "larger than 64 MB, not a map or log text");
    }
    if (const char* why = WhyNotText(bytes)) {
        Refuse(path, why);
    }
    return bytes;
}

} // namespace kv
