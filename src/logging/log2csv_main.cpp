// SPDX-License-Identifier: GPL-3.0-or-later
// korvadyne-log2csv: a data log file (*.KVL) as CSV, without the console's windows.
//
//   korvadyne-log2csv IN.KVL [OUT.csv]
//
// Without OUT the CSV goes to standard output. Exit status 0 when the CSV was written, 1 when
// the log could not be read or the CSV not written, 2 for wrong arguments.

#include "core/text_file.h"
#include "core/user_text_file.h"
#include "logging/log_csv.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgram = "korvadyne-log2csv";
void PrintUsage(std::FILE* to) {
    std::fprintf(to,
                 "Usage: %s IN.KVL [OUT.csv]\n"
                 "Writes the records of a Korvadyne data log as CSV (UTF-8, one header row, one\n"
                 "row per record; title blocks, notes and statistics are left out). Without\n"
                 "OUT.csv the CSV goes to standard output.\n",
                 kProgram.data());
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram.data(), message.c_str());
    return 1;
}

// Refuses what is not a log file before reading it: a folder, a device, a pipe, a huge file.
std::string CheckReadable(const fs::path& path) {
    try {
        kv::CheckUserTextFile(path);
    } catch (const kv::FileError& refusal) {
        return refusal.what();
    }
    return {};
}

bool WriteToStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return 0;
    }
    if (argc < 2 || argc > 3) {
        PrintUsage(stderr);
        return 2;
    }
    const fs::path input = argv[1];
    if (const std::string refusal = CheckReadable(input); !refusal.empty()) {
        return Fail(refusal);
    }
    std::string log;
    try {
        log = kv::ReadTextFileBytes(input);
    } catch (const kv::FileError& error) {
        return Fail(error.what());
    }
    const kv::LogCsv csv = kv::LogTextToCsv(log);
    if (csv.skipped > 0) {
        std::fprintf(stderr, "%s: %zu incomplete record line(s) in %s left out\n", kProgram.data(),
                     csv.skipped, input.c_str());
    }
    if (csv.records == 0) {
        std::fprintf(stderr, "%s: no data log records in %s\n", kProgram.data(), input.c_str());
    }
    if (argc == 3) {
        try {
            kv::WriteTextFileAtomically(argv[2], csv.text);
        } catch (const kv::FileError& error) {
            return Fail(error.what());
        }
        return 0;
    }
    if (!WriteToStandardOutput(csv.text)) {
        return Fail(std::string("cannot write the CSV: ") + std::strerror(errno));
    }
    return 0;
}
