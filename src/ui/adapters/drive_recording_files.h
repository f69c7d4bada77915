// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where drive recordings go and how many are kept: the folder and the settings file (an
// INI-like text), the file name of a recording (its start time), and which old recordings go
// so that the rest stay within a total size and an age.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

inline constexpr std::uint64_t kDefaultDriveTotalBytes = 1024ull * 1024u * 1024u; // 1 GB
inline constexpr int kDefaultDriveAgeDays = 90;
inline constexpr std::string_view kDriveRecordingSuffix = ".kvlink";

struct DriveSettings {
    bool enabled = true;
    std::filesystem::path folder; // empty: no folder known (no home), nothing is recorded
    std::uint64_t maxTotalBytes = kDefaultDriveTotalBytes;
    int maxAgeDays = kDefaultDriveAgeDays;
};

// The folders by the XDG rules, from the values of XDG_STATE_HOME, XDG_CONFIG_HOME and HOME
// (null when unset; a relative XDG path is ignored, as the rules say).
struct DriveFolders {
    std::filesystem::path drives;       // <state>/korvadyne/drives
    std::filesystem::path settingsFile; // <config>/korvadyne/drive-recording.ini
};
DriveFolders DriveFoldersFor(const char* stateHome, const char* configHome, const char* home);

// The settings file:
//   # comment
//   [drive-recording]          (sections are allowed and ignored)
//   enabled = yes | no
//   folder = /path/to/drives   (~/ stands for the home folder)
//   max-total-mb = 1024
//   max-age-days = 90
// Unknown keys and bad values are reported in `problems` and leave the default.
struct DriveSettingsRead {
    DriveSettings settings;
    std::vector<std::string> problems;
};
DriveSettingsRead ParseDriveSettings(std::string_view text, DriveSettings defaults,
                                     const std::filesystem::path& home);

// The settings in force: the defaults for `folders` (recording on, into folders.drives),
// changed by the settings file when there is one. Its problems are printed on standard error.
DriveSettings LoadDriveSettings(const DriveFolders& folders, const char* home);

// The settings text that gives `settings` back.
std::string FormatDriveSettings(const DriveSettings& settings);

// "2026-12-13_18-42-07Z.kvlink" for a recording started then (UTC); a name already taken gets
// "-2", "-3", ... before the suffix.
std::string DriveRecordingFileName(const std::tm& utc, int sameSecondIndex = 1);

struct DriveFileInfo {
    std::string name;
    std::uint64_t bytes = 0;
    std::int64_t modified = 0; // seconds since the epoch of its last write
};

// The recordings to remove, oldest first: every one older than the age, then the oldest
// until the rest fit the total size. `keep` (the recording being written) is never removed.
// Only names that end in the suffix are recordings.
std::vector<std::string> DriveRecordingsToRemove(std::vector<DriveFileInfo> files,
                                                 const DriveSettings& settings, std::int64_t now,
                                                 std::string_view keep = {});

// The recordings of a folder, newest last (by name, which is the start time); none when the
// folder is missing or unreadable.
std::vector<DriveFileInfo> ListDriveRecordings(const std::filesystem::path& folder);

// Removes what DriveRecordingsToRemove picks in `folder`; failures are skipped.
void PruneDriveRecordings(const std::filesystem::path& folder, const DriveSettings& settings,
                          std::string_view keep = {});

} // namespace kv
