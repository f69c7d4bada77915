// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/drive_recovery.h"

#include "core/text_file.h"
#include "ui/adapters/dialogs.h"
#include "ui/adapters/drive_recording_files.h"

#include <fcntl.h>
#include <unistd.h>

namespace kv {

namespace fs = std::filesystem;

namespace {

// Returns the recording's file name with the recording suffix cut off when the name ends in it,
// and the whole name otherwise; the question puts it after "recorded at".
std::string DriveName(const fs::path& recording) {
    std::string name = recording.filename().string();
    if (name.ends_with(kDriveRecordingSuffix)) {
        name.resize(name.size() - kDriveRecordingSuffix.size());
    }
    return name;
}

} // namespace

// Only the last entry that ListDriveRecordings returns is looked at. An unreadable file, a drive
// that OffersRecovery turns down, or a rebuilt log with no records all give nullopt.
std::optional<DriveRecovery> FindDriveToRecover(const fs::path& folder) {
    const std::vector<DriveFileInfo> drives = ListDriveRecordings(folder);
    if (drives.empty()) {
        return std::nullopt;
    }
    DriveRecovery recovery;
    recovery.recording = folder / drives.back().name;
    DriveRecordingRead read;
    try {
        // The read stops at kLinkRecordingMaxBytes. Only a FileError is caught here; any other
        // exception goes to the caller.
        read = ReadDriveRecording(ReadRegularFileBytes(recovery.recording, kLinkRecordingMaxBytes));
    } catch (const FileError&) {
        return std::nullopt;
    }
    const DriveEnding ending = SummariseDriveEnding(read);
    if (!OffersRecovery(ending)) {
        return std::nullopt;
    }
    recovery.log = RebuildDriveLog(read);
    // A drive that qualifies but rebuilds to zero records is not offered, since there would be
    // nothing to open.
    if (recovery.log.records == 0) {
        return std::nullopt;
    }
    const std::string which = recovery.log.quickLog ? "quick data log" : "data logger";
    recovery.question = "The console ended without Exit while the " + which +
                        " was recording.\r\n\r\nOpen the log of the drive recorded at " +
                        DriveName(recovery.recording) + " (UTC), " +
                        std::to_string(recovery.log.records) +
                        " records, in the logger?\r\n\r\nNo keeps the recording for later.";
    return recovery;
}

void OfferDriveRecovery(const DriveRecovery& recovery, Dialogs& dialogs,
                        const std::function<void(std::string)>& openLogger) {
    const bool open = dialogs.askYesNo(recovery.question);
    // The answer is marked before the logger opens. The result of AppendDriveMark is not checked
    // here.
    AppendDriveMark(recovery.recording, open ? DriveMarkKind::Recovered : DriveMarkKind::Declined);
    if (open) {
        openLogger(recovery.log.text);
    }
}

bool AppendDriveMark(const fs::path& recording, DriveMarkKind kind) {
    // With O_APPEND, every write lands at the end of the file. A file that cannot be opened gives
    // false and no mark.
    const int fd = ::open(recording.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A torn last line is ended first, so the mark stands on a line of its own.
    std::string line;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    // For an empty file, or when the last byte cannot be read, last stays '\n' and no newline is
    // added. For a file ending in "...abc", the line becomes "\n# 0 <mark>\n".
    if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n') {
        line += '\n';
    }
    line += "# 0 " + FormatDriveMark(kind) + "\n";
    // A short write counts as a failure. The descriptor is closed in both cases.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    return written;
}

} // namespace kv
