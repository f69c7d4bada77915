// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drive recording of arbitrary bytes (torn, damaged, hostile), through the recording reader,
// the end of a drive, the logger's log rebuilt after a crash and the frames as records. The
// drive recording fuzz target and the replay test of its inputs drive it the same way.

#include "broken_rule.h"
#include "logging/drive_logs.h"
#include "ui/adapters/drive_recording_reader.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace kv::fuzz {

inline std::string DriveDriveRecording(std::string_view bytes) {
    BrokenRule rule;
    const DriveRecordingRead read = ReadDriveRecording(bytes);
    rule.Check(read.tornEnd == (!bytes.empty() && bytes.back() != '\n'),
               "exactly a last line without its LF is torn");
    const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    rule.Check(read.entries.size() + read.damagedLines <= lines,
               "every entry and every damaged line is a whole line");
    std::int64_t previous = 0;
    std::size_t frames = 0;
    int recordMarks = 0;
    for (const DriveEntry& entry : read.entries) {
        recordMarks +=
            entry.kind == DriveEntry::Kind::Mark &&
            (entry.mark == DriveMarkKind::LogRecord || entry.mark == DriveMarkKind::QuickRecord);
        rule.Check(entry.ms >= previous, "times never run backwards");
        previous = entry.ms;
        if (entry.kind == DriveEntry::Kind::Received) {
            frames += static_cast<std::size_t>(
                std::count(entry.bytes.begin(), entry.bytes.end(), '\x04'));
        }
    }
    rule.Check(read.endMs == previous, "the end is the time of the last entry");

    // The end of the drive and the rebuilt log.
    const DriveEnding ending = SummariseDriveEnding(read);
    const RebuiltLog rebuilt = RebuildDriveLog(read);
    rule.Check(rebuilt.records <= recordMarks, "each rebuilt record stands for a record mark");
    rule.Check(!OffersRecovery(ending) || recordMarks > 0 || ending.carriedLog,
               "a drive is offered only with records or a log carried from the connection before");

    // Frames as records: one per frame at most, and a bounded number per interval.
    const RebuiltLog every = DriveFramesAsLog(read, 0);
    rule.Check(static_cast<std::size_t>(every.records) <= frames,
               "every frame gives at most one record");
    rule.Check(every.text.empty() == (every.records == 0), "records are written as counted");
    const RebuiltLog sampled = DriveFramesAsLog(read, 175);
    rule.Check(static_cast<std::size_t>(sampled.records) <= (frames + 1) * (1000 / 175 + 2),
               "records at an interval go on for at most a second after the last frame");

    // A title block of any bytes comes back from its mark.
    const std::string header(bytes.substr(0, std::min<std::size_t>(bytes.size(), 200)));
    const auto mark = ParseDriveComment("# 5 " + FormatDriveMark(DriveMarkKind::LogStart, header));
    rule.Check(mark && mark->mark == DriveMarkKind::LogStart && mark->bytes == header,
               "a title block reads back from its mark");
    return rule.Text();
}

} // namespace kv::fuzz
