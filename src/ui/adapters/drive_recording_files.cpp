// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/adapters/drive_recording_files.h"

#include "core/text_file.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <system_error>

namespace kv {

namespace fs = std::filesystem;

namespace {

// This is used to turn maxAgeDays into a cutoff in seconds.
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// A megabyte here is binary: max-total-mb 1024 gives 1024 * 1048576 bytes, the default total.
constexpr std::uint64_t kMegabyte = 1024u * 1024u;

// An absolute value wins; otherwise home/fallback is used when home is absolute; otherwise the
// result is empty. For example, a relative stateHome with home "/home/u" gives
// "/home/u/.local/state".
fs::path AbsoluteOr(const char* value, const char* home, const char* fallback) {
    if (value != nullptr && value[0] == '/') {
        return value;
    }
    if (home != nullptr && home[0] == '/') {
        return fs::path(home) / fallback;
    }
    return {};
}

// Spaces and tabs go from both ends, but a CR only from the end, so a line ending in CR LF loses
// its CR.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The whole text must be a number. "12mb" fails on the leftover, "-5" fails for an unsigned type,
// and the empty text fails.
template <typename Number> bool ReadWhole(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// State and config are resolved separately, so one may be found while the other stays empty.
DriveFolders DriveFoldersFor(const char* stateHome, const char* configHome, const char* home) {
    DriveFolders folders;
    const fs::path state = AbsoluteOr(stateHome, home, ".local/state");
    const fs::path config = AbsoluteOr(configHome, home, ".config");
    if (!state.empty()) {
        folders.drives = state / "korvadyne" / "drives";
    }
    if (!config.empty()) {
        folders.settingsFile = config / "korvadyne" / "drive-recording.ini";
    }
    return folders;
}

DriveSettingsRead ParseDriveSettings(std::string_view text, DriveSettings defaults,
                                     const fs::path& home) {
    // Parsing starts from the defaults, so a bad line leaves the earlier value in place, and a
    // later line with the same key overrides an earlier one.
    DriveSettingsRead read{std::move(defaults), {}};
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // With no newline left, end is npos: substr takes the rest and all of it is consumed,
        // which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        // Comments, sections and blank lines are skipped but still counted, so the reported
        // numbers match the file's 1-based lines.
        if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[') {
            continue;
        }
        const std::size_t equals = line.find('=');
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (equals == std::string_view::npos) {
            read.problems.push_back(where + "a setting reads \"key = value\"");
            continue;
        }
        // Keys and values are trimmed but matched case-sensitively: " enabled = Yes " gives key
        // "enabled" and value "Yes", which is reported as a problem.
        const std::string_view key = Trim(line.substr(0, equals));
        const std::string_view value = Trim(line.substr(equals + 1));
        DriveSettings& settings = read.settings;
        if (key == "enabled") {
            if (value == "yes" || value == "true" || value == "on" || value == "1") {
                settings.enabled = true;
            } else if (value == "no" || value == "false" || value == "off" || value == "0") {
                settings.enabled = false;
            } else {
                read.problems.push_back(where + "enabled is yes or no");
            }
        } else if (key == "folder") {
            // "~/drives" with home "/home/u" gives "/home/u/drives"; "~/" without a home, or any
            // relative path, is reported.
            if (value.starts_with("~/") && !home.empty()) {
                settings.folder = home / value.substr(2);
            } else if (value.starts_with("/")) {
                settings.folder = value;
            } else {
                read.problems.push_back(where + "the folder is a full path (or starts with ~/)");
            }
        } else if (key == "max-total-mb") {
            std::uint64_t megabytes = 0;
            // Keeping the value below 2^40 MB keeps megabytes * 2^20 below 2^60, well inside
            // uint64.
            if (ReadWhole(value, megabytes) && megabytes > 0 && megabytes < (1ull << 40)) {
                settings.maxTotalBytes = megabytes * kMegabyte;
            } else {
                read.problems.push_back(where + "max-total-mb is a whole number above 0");
            }
        } else if (key == "max-age-days") {
            int days = 0;
            // The limit of 100000 days times 86400 seconds (8.64e9) still fits the int64
            // arithmetic of the age cutoff.
            if (ReadWhole(value, days) && days > 0 && days <= 100000) {
                settings.maxAgeDays = days;
            } else {
                read.problems.push_back(where + "max-age-days is a whole number above 0");
            }
        } else {
            read.problems.push_back(where + "unknown setting \"" + std::string(key) + "\"");
        }
    }
    return read;
}

DriveSettings LoadDriveSettings(const DriveFolders& folders, const char* home) {
    DriveSettings defaults;
    defaults.folder = folders.drives;
    std::error_code error;
    // The error_code keeps exists from throwing; an error counts as no file, and the defaults
    // hold.
    if (folders.settingsFile.empty() || !fs::exists(folders.settingsFile, error)) {
        return defaults;
    }
    // A 64 KiB limit is passed to the read.
    constexpr std::uintmax_t kSettingsMaxBytes = 64 * 1024;
    try {
        const DriveSettingsRead read =
            ParseDriveSettings(ReadRegularFileBytes(folders.settingsFile, kSettingsMaxBytes),
                               defaults, home != nullptr ? fs::path(home) : fs::path());
        // The problems are only reported: the good lines still take effect.
        for (const std::string& problem : read.problems) {
            std::fprintf(stderr, "korvadyne: %s, %s\n", folders.settingsFile.c_str(),
                         problem.c_str());
        }
        return read.settings;
    } catch (const FileError& failure) {
        std::fprintf(stderr, "korvadyne: %s\n", failure.what());
        return defaults;
    }
}

// Parsing the result gives the settings back. maxTotalBytes is divided down, so 1.5 MB writes as
// 1, and an empty folder is left out, so parsing keeps the default.
std::string FormatDriveSettings(const DriveSettings& settings) {
    std::string text = "[drive-recording]\n";
    text += "enabled = ";
    text += settings.enabled ? "yes\n" : "no\n";
    if (!settings.folder.empty()) {
        text += "folder = " + settings.folder.string() + "\n";
    }
    text += "max-total-mb = " + std::to_string(settings.maxTotalBytes / kMegabyte) + "\n";
    text += "max-age-days = " + std::to_string(settings.maxAgeDays) + "\n";
    return text;
}

std::string DriveRecordingFileName(const std::tm& utc, int sameSecondIndex) {
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0: tm_year 126 and tm_mon 11 print as 2026-12.
    std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    std::string text = name;
    // Index 1 adds nothing; index 2 gives "...Z-2" before the suffix.
    if (sameSecondIndex > 1) {
        text += '-';
        text += std::to_string(sameSecondIndex);
    }
    text += kDriveRecordingSuffix;
    return text;
}

std::vector<std::string> DriveRecordingsToRemove(std::vector<DriveFileInfo> files,
                                                 const DriveSettings& settings, std::int64_t now,
                                                 std::string_view keep) {
    // Only recordings count, and keep is excluded from both the age check and the size total.
    std::erase_if(files, [&](const DriveFileInfo& file) {
        return !file.name.ends_with(kDriveRecordingSuffix) || file.name == keep;
    });
    // The names start with a zero-padded UTC time, so name order is start-time order, oldest
    // first.
    std::sort(files.begin(), files.end(),
              [](const DriveFileInfo& a, const DriveFileInfo& b) { return a.name < b.name; });
    std::vector<std::string> remove;
    std::uint64_t total = 0;
    // With maxAgeDays 90, the cutoff is now - 7,776,000 seconds.
    const std::int64_t oldest =
        now - static_cast<std::int64_t>(settings.maxAgeDays) * kSecondsPerDay;
    std::vector<DriveFileInfo> kept;
    for (const DriveFileInfo& file : files) {
        // Only files strictly older than the cutoff go; a file modified exactly at the cutoff is
        // kept.
        if (file.modified < oldest) {
            remove.push_back(file.name);
        } else {
            kept.push_back(file);
            total += file.bytes;
        }
    }
    // The oldest go first until the total fits. With 300, 400 and 500 MB files and a 1024 MB
    // limit, the total of 1200 drops to 900 after the 300 MB file goes, and the loop stops.
    for (const DriveFileInfo& file : kept) {
        if (total <= settings.maxTotalBytes) {
            break;
        }
        remove.push_back(file.name);
        total -= file.bytes;
    }
    return remove;
}

std::vector<DriveFileInfo> ListDriveRecordings(const fs::path& folder) {
    std::vector<DriveFileInfo> files;
    std::error_code error;
    // The error_code form never throws: a missing folder ends the loop at once, and an error
    // midway keeps what was listed so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code fileError;
        // Entries that are not regular files, or whose type cannot be read, are skipped.
        if (!it->is_regular_file(fileError)) {
            continue;
        }
        DriveFileInfo info;
        info.name = it->path().filename().string();
        if (!info.name.ends_with(kDriveRecordingSuffix)) {
            continue;
        }
        // stat supplies the size and the last write time in whole seconds since the epoch.
        struct stat status {};
        if (::stat(it->path().c_str(), &status) != 0) {
            continue;
        }
        info.bytes = static_cast<std::uint64_t>(status.st_size);
        info.modified = static_cast<std::int64_t>(status.st_mtime);
        files.push_back(std::move(info));
    }
    std::sort(files.begin(), files.end(),
              [](const DriveFileInfo& a, const DriveFileInfo& b) { return a.name < b.name; });
    return files;
}

void PruneDriveRecordings(const fs::path& folder, const DriveSettings& settings,
                          std::string_view keep) {
    // System-clock seconds since the epoch, the same scale as st_mtime, so the age comparison is
    // consistent.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    for (const std::string& name :
         DriveRecordingsToRemove(ListDriveRecordings(folder), settings, now, keep)) {
        std::error_code ignored;
        // A file that cannot be removed stays and is picked again at the next prune.
        fs::remove(folder / name, ignored);
    }
}

} // namespace kv
