// SPDX-License-Identifier: GPL-3.0-or-later
// korvadyne-log2csv: a data log file (*.KVL), a drive recording or a link recording as CSV,
// without the console's windows.
//
//   korvadyne-log2csv IN.KVL [OUT.csv]
//   korvadyne-log2csv [--every-ms N | --logger] IN.kvlink [OUT.csv]
//
// A recording (*.kvlink) gives a record for every complete frame, or one every N ms with
// --every-ms N; --logger gives the logger's (or quick log's) records that the recording marks,
// as the console rebuilds them after a crash.
//
// Without OUT the CSV goes to standard output. Exit status 0 when the CSV was written, 1 when
// the log could not be read or the CSV not written, 2 for wrong arguments.

#include "core/text_file.h"
#include "core/user_text_file.h"
#include "logging/drive_logs.h"
#include "logging/log_csv.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <cerrno>
#include <charconv>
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
                 "       %s [--every-ms N | --logger] IN.kvlink [OUT.csv]\n"
                 "Writes the records of a Korvadyne data log (*.KVL) as CSV (UTF-8, one header\n"
                 "row, one row per record; title blocks, notes and statistics are left out).\n"
                 "IN.kvlink is a drive recording or a link recording: a record for\n"
                 "every complete frame, or with --every-ms N one every N milliseconds of the\n"
                 "values decoded by then; with --logger the records of the data logger (or\n"
                 "quick log) the recording marks, as the console rebuilds them after a crash.\n"
                 "Without OUT.csv the CSV goes to standard output.\n",
                 kProgram.data(), kProgram.data());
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

// A link or drive recording starts with the comment line of its first session.
bool IsLinkRecording(std::string_view bytes) {
    return bytes.starts_with(kv::kLinkRecordingSessionMark);
}

// What a recording gives: every frame (everyMs 0), one record every everyMs, or the logger's.
std::string RecordingAsLog(std::string_view bytes, int everyMs, bool logger,
                           const fs::path& input) {
    const kv::DriveRecordingRead read = kv::ReadDriveRecording(bytes);
    if (read.damagedLines > 0) {
        std::fprintf(stderr, "%s: %zu damaged line(s) in %s left out\n", kProgram.data(),
                     read.damagedLines, input.c_str());
    }
    return logger ? kv::RebuildDriveLog(read).text : kv::DriveFramesAsLog(read, everyMs).text;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return 0;
    }
    int everyMs = 0;
    bool logger = false;
    while (argc > 1 && argv[1][0] == '-' && argv[1][1] == '-') {
        const std::string_view option = argv[1];
        if (option == "--logger") {
            logger = true;
            argv += 1;
            argc -= 1;
            continue;
        }
        if (option != "--every-ms" || argc < 3) {
            PrintUsage(stderr);
            return 2;
        }
        const std::string_view value = argv[2];
        const auto [end, error] =
            std::from_chars(value.data(), value.data() + value.size(), everyMs);
        if (error != std::errc() || end != value.data() + value.size() || everyMs <= 0) {
            std::fprintf(stderr, "%s: --every-ms needs a whole number of milliseconds above 0\n",
                         kProgram.data());
            return 2;
        }
        argv += 2;
        argc -= 2;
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
    if (IsLinkRecording(log)) {
        log = RecordingAsLog(log, everyMs, logger, input);
    } else if (everyMs > 0 || logger) {
        return Fail(input.string() + " is not a link or drive recording");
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
