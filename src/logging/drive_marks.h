// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the user did with the logs, marked in the drive recording (see
// ui/adapters/drive_recording_reader.h): the logger window and the quick log report their
// starts, records and stops here, so a recording knows what the user did and a crashed drive's
// log can be rebuilt record for record. Without a drive recorder the marks go nowhere.

#include "formats/log_buffer.h"
#include "ui/adapters/drive_recording_reader.h"

#include <string>
#include <string_view>

namespace kv {

inline void MarkDrive(const LogBuffer& log, DriveMarkKind kind, std::string_view arg = {}) {
    if (log.driveMarks) {
        log.driveMarks(FormatDriveMark(kind, arg));
    }
}

inline void MarkDriveRecord(const LogBuffer& log, DriveMarkKind kind, int number) {
    if (log.driveMarks) {
        log.driveMarks(FormatDriveMark(kind, std::to_string(number)));
    }
}

} // namespace kv
