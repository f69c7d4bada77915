// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file of the fuzz input's bytes, so the readers that take a path (a map or log file the user
// picked) read it through their real file checks. One per process, in the temporary folder,
// removed when it goes.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace kv::fuzz {

class ScratchFile {
  public:
    explicit ScratchFile(std::string_view name)
        : path_(std::filesystem::temp_directory_path() /
                ("kv_fuzz_" + std::to_string(::getpid()) + "_" + std::string(name))) {}
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's bytes; returns its path.
    const std::filesystem::path& Hold(std::string_view bytes) {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path_;
    }

  private:
    std::filesystem::path path_;
};

} // namespace kv::fuzz
