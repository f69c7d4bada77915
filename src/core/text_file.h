// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reading and writing of text files as bytes (logs, map dumps).
// Saving never destroys the previous file: the new bytes go to a temporary file in the same
// folder, which replaces the target only once it is completely on disk.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

// A file could not be read or written; the message names the file and the system's reason.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Replaces (or creates) `path` with exactly `bytes`. On any failure the file at `path` is left
// as it was, the temporary file is removed, and FileError is thrown. A symbolic link at `path`
// is followed, so the file it points to is replaced and the link stays. An existing file keeps
// its permission bits.
void WriteTextFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole file as bytes. Throws FileError when it is missing, a folder or unreadable.
std::string ReadTextFileBytes(const std::filesystem::path& path);

// The whole file as bytes when it is a regular file of at most `maxBytes`. Throws FileError
// for anything else: a folder, a device or pipe (it may never end, so it is not read at all),
// a file that cannot be read, a file larger than maxBytes (no more than maxBytes + 1 bytes of
// it are read, even when it grows meanwhile).
std::string ReadRegularFileBytes(const std::filesystem::path& path, std::uintmax_t maxBytes);

} // namespace kv
