#include "logging/quick_log.h"

#include "core/picture_format.h"
#include "logging/log_text.h"

namespace kv {

void ToggleQuickLog(ConsoleState& state, LogBuffer& buffer, const DateTime& now) {
    if (state.QuickLogRecording || !state.LinkConnected) {
        if (state.QuickLogRecording) {
            buffer.marks.Mark(DriveMarkKind::QuickStop);
        }
        state.QuickLogRecording = false;
        return;
    }
    state.QuickLogRecording = true;
    state.QuickLogCount = 0;
    buffer.text = BuildLogHeader(LogRecorder::QuickLog, now);
    buffer.marks.Mark(DriveMarkKind::QuickStart, buffer.text);
}

void AppendQuickLogRecord(ConsoleState& state, LogBuffer& buffer) {
    ++state.QuickLogCount;
    if (state.QuickLogCount > kQuickLogMaxRecords) {
        state.QuickLogRecording = false;
        state.QuickLogCount = 0;
        buffer.marks.Mark(DriveMarkKind::QuickStop);
        return;
    }
    buffer.marks.Record(DriveMarkKind::QuickRecord, state.QuickLogCount);
    buffer.text += BuildLogRecord(state, state.QuickLogCount, QuickLogAfrField(state.live.AfrText));
}

std::string QuickLogAfrField(std::string_view afrText) {
    return FormatPicture(afrText, "00.0");
}

} // namespace kv
