// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/quick_log.h"

#include "core/picture_format.h"
#include "formats/log_text.h"
#include "logging/drive_marks.h"

namespace kv {

// A running recording stops with a stop mark; without a link it stays off with no mark; otherwise
// it starts at count 0.
void ToggleQuickLog(ConsoleState& state, LogBuffer& buffer, const DateTime& now) {
    if (state.QuickLogRecording || !state.LinkConnected) {
        if (state.QuickLogRecording) {
            MarkDrive(buffer, DriveMarkKind::QuickStop);
        }
        state.QuickLogRecording = false;
        return;
    }
    state.QuickLogRecording = true;
    state.QuickLogCount = 0;
    // The header replaces the buffer's whole text, so any earlier log there is dropped.
    buffer.text = BuildLogHeader(LogRecorder::QuickLog, now);
    MarkDrive(buffer, DriveMarkKind::QuickStart, buffer.text);
}

void AppendQuickLogRecord(ConsoleState& state, LogBuffer& buffer) {
    // The count rises first, so the record that would be number `kQuickLogMaxRecords + 1` is not
    // written; recording stops instead.
    ++state.QuickLogCount;
    if (state.QuickLogCount > kQuickLogMaxRecords) {
        state.QuickLogRecording = false;
        state.QuickLogCount = 0;
        MarkDrive(buffer, DriveMarkKind::QuickStop);
        return;
    }
    // The drive mark is set before the record's text is appended.
    MarkDriveRecord(buffer, DriveMarkKind::QuickRecord, state.QuickLogCount);
    buffer.text += BuildLogRecord(state, state.QuickLogCount, QuickLogAfrField(state.live.AfrText));
}

std::string QuickLogAfrField(std::string_view afrText) {
    // The live AFR text is formatted with the `"00.0"` picture.
    return FormatPicture(afrText, "00.0");
}

} // namespace kv
