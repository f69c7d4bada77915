// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a stretch of a recorded drive becomes: a data log as the logger writes one (its title
// block, then records at the logger's 175 ms or one per frame), and a link recording of the
// ECU's side that the simulator's --replay plays back, with the command line that does it.

#include "core/date_format.h"
#include "drives/drive_chart_data.h"
#include "logging/drive_frames.h"
#include "ui/adapters/drive_recording_reader.h"

#include <string>
#include <string_view>

namespace kv {

// The logger records every 175 ms.
inline constexpr int kLoggerRecordMs = 175;

struct DriveStretchLog {
    std::string text; // title block and records, CR LF line ends
    int records = 0;
};

// The stretch as the logger would have written it, had LOG Start been pressed at its start
// (`titleTime`, the local time of the stretch's start): its title block, then one record
// every `everyMs` (0: every frame), numbered from 1. A log from a recording may be longer than
// the logger's 500 records.
DriveStretchLog DriveStretchAsLog(const DriveRecordingRead& recording, DriveStretchTimes stretch,
                                  int everyMs, const DateTime& titleTime);

// The stretch as a link recording: a session line saying when it started (`started`, e.g.
// "2026-12-13 18:42:07 UTC"), a comment naming where it came from, then the bytes the ECU sent
// from just after the frame before the stretch up to its last frame, at times counted from
// the first of them. Only the ECU's side: the simulator plays it from its first chunk.
std::string DriveStretchReplayText(const DriveRecordingRead& recording, const DriveFrames& frames,
                                   DriveStretchTimes stretch, std::string_view started,
                                   std::string_view source);

// A word for a POSIX shell: as it is when it holds only safe characters, else in single
// quotes (a quote inside as '\'').
std::string ShellWord(std::string_view word);

// "korvadyne-ecu-sim --replay '<file>' --link <link>".
std::string ReplayCommandLine(std::string_view simulator, std::string_view file,
                              std::string_view link);

} // namespace kv
