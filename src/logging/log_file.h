// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data log files (*.KVL): exactly the log text, as bytes, followed by one CR LF.

#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

// The file's bytes for a log text: the text followed by CR LF.
std::string LogFileBytes(std::string_view text);

// The log text for a file's bytes: each line followed by CR LF, where a line ends at CR LF,
// at a lone CR, or at the end of the bytes (a lone LF is part of its line). A saved text thus
// comes back with one more CR LF at its end, and bytes without any line give "".
std::string LogTextFromFileBytes(std::string_view bytes);

// Saves `text`; the previous file stays as it was when saving fails. Throws FileError.
void WriteLogFile(const std::filesystem::path& path, std::string_view text);

// Loads a log file. Throws FileError.
std::string ReadLogFile(const std::filesystem::path& path);

} // namespace kv
