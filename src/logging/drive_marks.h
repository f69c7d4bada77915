#pragma once
// What the user did with the logs, marked in the drive recording (see
// ui/adapters/drive_recording_reader.h): the logger window and the quick log report their
// starts, records and stops here, so a recording knows what the user did and a crashed drive's
// log can be rebuilt record for record. Without a drive recorder the marks go nowhere.

#include "ui/adapters/drive_recording_reader.h"

#include <functional>
#include <string>
#include <string_view>

namespace kv {

struct DriveMarks {
    // The drive recorder's mark writer; empty when nothing records.
    std::function<void(std::string_view)> sink;

    void Mark(DriveMarkKind kind, std::string_view arg = {}) const {
        if (sink) {
            sink(FormatDriveMark(kind, arg));
        }
    }
    void Record(DriveMarkKind kind, int number) const {
        if (sink) {
            sink(FormatDriveMark(kind, std::to_string(number)));
        }
    }
};

} // namespace kv
