// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Logs made from a drive recording: what its end says (was a log being recorded when the
// console stopped without Exit?), the logger's or quick log's text rebuilt record for record
// from the bytes received and the marks, and the frames as records for a CSV.
//
// The rebuild runs the recorded bytes through the receiver and the decoder as the console did;
// at each record mark it writes the record the logger (or quick log) wrote at that moment,
// from the values decoded by then, with the same number; a start mark brings its title block
// back, a Clear Log mark empties the text.

#include "ui/adapters/drive_recording_reader.h"

#include <cstdint>
#include <limits>
#include <string>

namespace kv {

struct DriveEnding {
    bool cleanExit = false;       // the console ended through Exit
    bool answered = false;        // a recovery was offered already (opened or declined)
    bool loggerRecording = false; // the logger was recording at the end
    bool quickRecording = false;  // the quick log was recording at the end
    bool unsaved = false;         // records came after the last Save Log
    int loggerRecords = 0;        // records since the logger's text was last emptied
    int quickRecords = 0;         // records of the last quick log
    bool carriedLog = false;      // the logger's text so far came from the connection before
};

DriveEnding SummariseDriveEnding(const DriveRecordingRead& recording);

// A drive that ended without Exit while a log was recording and not saved since is offered
// back, once.
bool OffersRecovery(const DriveEnding& ending);

struct RebuiltLog {
    std::string text;      // title blocks and records, CR LF line ends
    int records = 0;       // records in it
    bool quickLog = false; // the quick log's text (the logger recorded nothing)
};

// The logger's text as it stood at the end of the recording (from its last Clear Log or
// opening); when the logger recorded nothing, the last quick log's.
RebuiltLog RebuildDriveLog(const DriveRecordingRead& recording);

// Every complete frame of the recording as a logger record, numbered from 1 (everyMs 0), or
// one record every `everyMs` milliseconds of the values decoded by then, as the logger records
// them: the same values again while frames stop, until a second of silence (when the console
// gives the link up), then nothing until they come again. No title block.
// Only the stretch fromMs..toMs (both included) is written: the frames completed in it, or
// the records from the first frame in it on, up to toMs; the values decoded before it count.
RebuiltLog DriveFramesAsLog(const DriveRecordingRead& recording, int everyMs,
                            std::int64_t fromMs = std::numeric_limits<std::int64_t>::min(),
                            std::int64_t toMs = std::numeric_limits<std::int64_t>::max());

} // namespace kv
