// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/drive_logs.h"

#include "console/decoding_receiver_host.h"
#include "formats/log_scan.h"
#include "formats/log_text.h"
#include "link/data_frame_decoder.h"
#include "link/frame_receiver.h"
#include "logging/quick_log.h"

#include <algorithm>
#include <functional>

namespace kv {

namespace {

// The console's receiving end replayed: bytes in, decoded values out.
struct Replay {
    // Members initialise in declaration order, and host and receiver are each built from the
    // members above them.
    ConsoleState state;
    DecodingReceiverHost host{state};
    FrameReceiver receiver{state, host};

    // Feeds an entry; true when it was received bytes.
    bool Feed(const DriveEntry& entry) {
        if (entry.kind == DriveEntry::Kind::PortOpened) {
            ResetLinkState(state); // a connect starts the receiver afresh
        }
        if (entry.kind != DriveEntry::Kind::Received) {
            return false;
        }
        // Only Received entries reach the receiver. PortOpened resets the link state, and every
        // other kind is passed over.
        for (const char c : entry.bytes) {
            receiver.ReceiveChar(c);
        }
        return true;
    }
};

// Walks NextLogRecordView from position 0 until it returns 0, the end mark; empty text gives 0.
int CountRecords(std::string_view text) {
    int count = 0;
    for (auto r = NextLogRecordView(text, 0); r.position != 0;
         r = NextLogRecordView(text, r.position)) {
        ++count;
    }
    return count;
}

} // namespace

// Marks and port closes are read in recording order, so for each field the latest entry that sets
// it wins.
DriveEnding SummariseDriveEnding(const DriveRecordingRead& recording) {
    DriveEnding ending;
    for (const DriveEntry& entry : recording.entries) {
        if (entry.kind == DriveEntry::Kind::PortClosed) {
            ending.quickRecording = false; // the disconnected look stops the quick log
        }
        if (entry.kind != DriveEntry::Kind::Mark) {
            continue;
        }
        switch (entry.mark) {
        case DriveMarkKind::LogStart:
            ending.loggerRecording = true;
            break;
        case DriveMarkKind::LogRecord:
            ++ending.loggerRecords;
            ending.unsaved = true;
            break;
        case DriveMarkKind::LogStop:
            ending.loggerRecording = false;
            break;
        // Clearing zeroes the logger count and drops a carried log but leaves loggerRecording as
        // it was.
        case DriveMarkKind::LogClear:
            ending.loggerRecords = 0;
            ending.carriedLog = false;
            break;
        // A carried log text counts as recording and unsaved even before any LogRecord mark.
        case DriveMarkKind::LogText:
            ending.loggerRecording = true;
            ending.carriedLog = true;
            ending.unsaved = true;
            break;
        // A single unsaved flag serves both logs, so any save clears it for both.
        case DriveMarkKind::LogSaved:
            ending.unsaved = false;
            break;
        // A new quick log starts its count again at 0.
        case DriveMarkKind::QuickStart:
            ending.quickRecording = true;
            ending.quickRecords = 0;
            break;
        case DriveMarkKind::QuickRecord:
            ++ending.quickRecords;
            ending.unsaved = true;
            break;
        case DriveMarkKind::QuickStop:
            ending.quickRecording = false;
            break;
        case DriveMarkKind::Exit:
            ending.cleanExit = true;
            break;
        // Either answer to an earlier recovery offer counts as answered.
        case DriveMarkKind::Recovered:
        case DriveMarkKind::Declined:
            ending.answered = true;
            break;
        }
    }
    return ending;
}

// Example: the logger started, two records followed, with no save and no Exit mark. That gives
// recording and unsaved, so recovery is offered; a LogSaved after the last record withdraws it.
bool OffersRecovery(const DriveEnding& ending) {
    const bool recording =
        (ending.loggerRecording && (ending.loggerRecords > 0 || ending.carriedLog)) ||
        (ending.quickRecording && ending.quickRecords > 0);
    return !ending.cleanExit && !ending.answered && recording && ending.unsaved;
}

// Bytes and marks are replayed in order, so each record mark is built from the values decoded up
// to that point.
RebuiltLog RebuildDriveLog(const DriveRecordingRead& recording) {
    Replay replay;
    RebuiltLog logger;
    RebuiltLog quick;
    quick.quickLog = true;
    for (const DriveEntry& entry : recording.entries) {
        // Feed returns true for received bytes, which carry no mark; other non-mark entries are
        // skipped too.
        if (replay.Feed(entry) || entry.kind != DriveEntry::Kind::Mark) {
            continue;
        }
        const LiveValues& live = replay.state.live;
        switch (entry.mark) {
        case DriveMarkKind::LogStart:
            // The LogStart entry's bytes are appended to the logger text.
            logger.text += entry.bytes;
            break;
        case DriveMarkKind::LogRecord:
            logger.text += BuildLogRecord(replay.state, entry.number, live.AfrText);
            ++logger.records;
            break;
        case DriveMarkKind::LogClear:
            // Resets both text and count; quickLog stays false in the fresh value.
            logger = RebuiltLog{};
            break;
        case DriveMarkKind::LogText:
            logger.text = entry.bytes;
            // The carried text replaces the logger text, and its records are counted.
            logger.records = CountRecords(entry.bytes);
            break;
        case DriveMarkKind::QuickStart:
            // Only the last quick start's text and records are kept; an earlier quick log is
            // replaced.
            quick.text = entry.bytes;
            quick.records = 0;
            break;
        case DriveMarkKind::QuickRecord:
            // Quick records pass the AFR text through QuickLogAfrField, while logger records use
            // it unchanged.
            quick.text +=
                BuildLogRecord(replay.state, entry.number, QuickLogAfrField(live.AfrText));
            ++quick.records;
            break;
        default:
            break;
        }
    }
    // The logger log is returned when it has records or when the quick log has none. Example:
    // logger 0 and quick 3 returns quick; logger 1 and quick 3 returns logger.
    return logger.records > 0 || quick.records == 0 ? logger : quick;
}

// There are two modes. With everyMs <= 0, one record is written per completed frame within
// fromMs..toMs. With everyMs > 0, records follow a fixed grid that starts everyMs after the first
// frame at or after fromMs.
RebuiltLog DriveFramesAsLog(const DriveRecordingRead& recording, int everyMs, std::int64_t fromMs,
                            std::int64_t toMs) {
    constexpr std::int64_t kSilenceMs = 1000; // the watchdog closes the link then
    Replay replay;
    RebuiltLog log;
    std::int64_t nextTick = -1; // the next record's time; -1 before the first frame
    std::int64_t lastFrameMs = 0;
    std::int64_t now = 0;
    // Records are numbered from 1, each built from the values decoded so far.
    const auto write = [&] {
        ++log.records;
        log.text += BuildLogRecord(replay.state, log.records, replay.state.live.AfrText);
    };
    if (everyMs <= 0) {
        replay.host.onFrame = [&] {
            if (now >= fromMs && now <= toMs) {
                write();
            }
        };
    }
    for (const DriveEntry& entry : recording.entries) {
        // The grid is advanced before the entry is fed, so ticks up to this entry's time use the
        // values from before it.
        if (everyMs > 0 && nextTick >= 0) {
            // Records go on with the last values while frames stop, until the link would
            // have been given up; after such a silence, the next tick after this entry.
            const std::int64_t until = std::min({entry.ms, lastFrameMs + kSilenceMs, toMs});
            while (nextTick <= until) {
                write();
                nextTick += everyMs;
            }
            if (nextTick <= entry.ms) {
                // Moves nextTick just past the entry while keeping the grid's phase. With entry
                // 3000 and everyMs 100, nextTick 2100 gives 3100 and nextTick 2150 gives 3050.
                nextTick = entry.ms + everyMs - (entry.ms - nextTick) % everyMs;
            }
        }
        // Once a grid has started, the tick loop has already run for this entry and written the
        // ticks up to toMs.
        if (entry.ms > toMs) {
            break;
        }
        now = entry.ms;
        // host.frames counts completed frames, so a rise across Feed means this entry completed at
        // least one.
        const std::size_t before = replay.host.frames;
        replay.Feed(entry);
        if (replay.host.frames > before) {
            lastFrameMs = entry.ms;
            // The first frame at or after fromMs starts the grid one step later. Earlier frames
            // only update the values and lastFrameMs.
            if (nextTick < 0 && entry.ms >= fromMs) {
                nextTick = entry.ms + everyMs;
            }
        }
    }
    return log;
}

} // namespace kv
