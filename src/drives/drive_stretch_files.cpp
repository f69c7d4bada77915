// SPDX-License-Identifier: GPL-3.0-or-later
#include "drives/drive_stretch_files.h"

#include "formats/log_text.h"
#include "logging/drive_logs.h"
#include "ui/adapters/recording_serial_port_format.h"

#include <algorithm>
#include <limits>

namespace kv {

DriveStretchLog DriveStretchAsLog(const DriveRecordingRead& recording, DriveStretchTimes stretch,
                                  int everyMs, const DateTime& titleTime) {
    const RebuiltLog records = DriveFramesAsLog(recording, everyMs, stretch.fromMs, stretch.toMs);
    // The log is the header followed by the rebuilt records' text, and the record count goes with
    // it.
    return {BuildLogHeader(LogRecorder::LoggerWindow, titleTime) + records.text, records.records};
}

std::string DriveStretchReplayText(const DriveRecordingRead& recording, const DriveFrames& frames,
                                   DriveStretchTimes stretch, std::string_view started,
                                   std::string_view source) {
    // firstIndex below is found by pointer difference, so it relies on this span viewing
    // frames.frames' own storage.
    const auto inStretch = DriveStretch(frames, stretch.fromMs, stretch.toMs);
    std::string text = FormatLinkSessionLine(started);
    text += "# a stretch of ";
    text += source;
    text += " from ";
    text += std::to_string(stretch.fromMs);
    text += " ms to ";
    text += std::to_string(stretch.toMs);
    text += " ms of it\n";
    // An empty stretch yields only the session line and the comment line.
    if (inStretch.empty()) {
        return text;
    }
    // The bytes after the frame before the stretch completed, to the stretch's last frame.
    const std::size_t firstIndex =
        static_cast<std::size_t>(inStretch.data() - frames.frames.data());
    // With no frame before the stretch, afterMs is the smallest value, so every received entry up
    // to untilMs counts.
    const std::int64_t afterMs = firstIndex == 0 ? std::numeric_limits<std::int64_t>::min()
                                                 : frames.frames[firstIndex - 1].ms;
    const std::int64_t untilMs = inStretch.back().ms;
    std::int64_t zeroMs = -1;
    // The loop stops at the first received entry past untilMs, so entries are taken in their
    // recorded order and later ones are never looked at.
    for (const DriveEntry& entry : recording.entries) {
        if (entry.kind != DriveEntry::Kind::Received || entry.ms <= afterMs) {
            continue;
        }
        if (entry.ms > untilMs) {
            break;
        }
        // Times are rebased on the first chunk taken: received entries at 5120 and 5170 ms become
        // lines at 0 and 50 ms.
        if (zeroMs < 0) {
            zeroMs = entry.ms;
        }
        text += FormatLinkChunkLine(entry.ms - zeroMs, LinkDirection::Received, entry.bytes);
    }
    return text;
}

std::string ShellWord(std::string_view word) {
    // Words made only of these characters are passed bare; an empty word is quoted as '' so that
    // it stays one argument.
    const bool safe = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '/' || c == '.' || c == '_' || c == '-' || c == '+' || c == ':' || c == ',';
    });
    if (safe) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            // Inside single quotes, a quote is written as close, escaped quote, reopen: it's
            // becomes 'it'\''s'.
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string ReplayCommandLine(std::string_view simulator, std::string_view file,
                              std::string_view link) {
    // Each of the three values is quoted on its own, so spaces or quotes in a path cannot split or
    // join arguments.
    return ShellWord(simulator) + " --replay " + ShellWord(file) + " --link " + ShellWord(link);
}

} // namespace kv
