// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a link recording back as what went over the link and what the user did: the drive
// recorder writes, in the link recording format, comment lines "# <ms> mark <kind>[ <arg>]"
// for the logger's and the quick log's starts, records and stops, Save Log and a clean Exit.
// Old readers (the simulator's replay) skip them as comments. A recording cut off by a crash
// ends in a torn line without its LF, which is dropped; a damaged line is skipped and counted.

#include "ui/adapters/recording_serial_port_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class DriveMarkKind {
    LogStart,    // LOG Start; arg: the title block it wrote (escaped as link bytes)
    LogRecord,   // a logger record; arg: its number
    LogStop,     // LOG OFF, the record limit, or the logger window closed
    LogClear,    // Clear Log, or the logger window opened (its numbering starts again)
    LogText,     // a new connection's recording starts while the logger records; arg: its
                 // text so far (escaped), so that each recording holds the whole log
    LogSaved,    // Save Log wrote the logger text to a *.KVL file
    QuickStart,  // the quick log started; arg: its title block (escaped)
    QuickRecord, // a quick-log record; arg: its number
    QuickStop,   // the quick log stopped
    Exit,        // the console ended cleanly
    Recovered,   // the recording was offered back after a crash and opened
    Declined,    // ... offered back and declined
};

// The text after "# <ms> " of a mark line ("mark log-record 12"), without an LF. An arg given
// to a kind that carries a title block is escaped here.
std::string FormatDriveMark(DriveMarkKind kind, std::string_view arg = {});

struct DriveEntry {
    enum class Kind { Received, Sent, Mark, PortOpened, PortClosed, SessionStart };
    Kind kind = Kind::Received;
    std::int64_t ms = 0; // since the start of the recording (sessions after the first go on)
    std::string bytes;   // Received, Sent: the bytes; LogStart, QuickStart: the title block;
                         // LogText: the logger's text
    DriveMarkKind mark = DriveMarkKind::Exit;
    int number = 0; // LogRecord, QuickRecord
};

struct DriveRecordingRead {
    std::vector<DriveEntry> entries;
    std::size_t damagedLines = 0; // lines that were not of the format, skipped
    bool tornEnd = false;         // the last line had no LF and was dropped
    std::int64_t endMs = 0;       // time of the last entry
};

// Reads a whole recording. A session that starts again (times from 0) continues after the
// time the one before ended, so times only grow.
DriveRecordingRead ReadDriveRecording(std::string_view text);

// One comment line (without LF): the mark, port note or nothing it holds.
std::optional<DriveEntry> ParseDriveComment(std::string_view line);

} // namespace kv
