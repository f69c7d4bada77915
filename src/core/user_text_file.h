// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a text file the user picked (a map or a log) without trusting it: a folder, a
// device or pipe, a file of binary data, a file far larger than any real map or log, and a
// "line" too long for a text box to lay out are refused with FileError before any of it
// reaches a window, so opening such a file can neither crash nor freeze the console.

#include "core/text_file.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kv {

// Thousands of times the size of any real map or log text (64 MB, as the refusal says).
inline constexpr std::size_t kMaxUserTextFileBytes = 64u * 1024u * 1024u;
// Far beyond the longest line the console writes (a map dump is one line of 1281 characters).
inline constexpr std::size_t kMaxUserTextLineBytes = 64u * 1024u;

// Why a file's bytes are no text, or nothing when they are one: a NUL byte, too many other
// control characters, or a run of more than kMaxUserTextLineBytes without CR or LF.
const char* WhyNotText(std::string_view bytes);

// Refuses, before anything is read, what can be no map or log text: a path that is missing or
// cannot be looked at, a folder, a device or pipe (it may never end), a file larger than
// kMaxUserTextFileBytes. Throws FileError saying why ("cannot read PATH: ...").
void CheckUserTextFile(const std::filesystem::path& path);

// The whole file as bytes. Throws FileError when it cannot be read, is not a regular file, is
// larger than kMaxUserTextFileBytes, or is no text (WhyNotText).
std::string ReadUserTextFile(const std::filesystem::path& path);

} // namespace kv
