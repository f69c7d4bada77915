// SPDX-License-Identifier: GPL-3.0-or-later
#include "logging/logger_state.h"

namespace kv {

std::string LoggerCaptionWithFile(std::string_view path) {
    std::string caption(kLoggerCaption);
    caption += "  - ";
    caption += path;
    return caption;
}

LogStartAction DecideLogStart(const LoggerState& state, bool linkConnected) {
    // A running recording always stops: the link may have dropped since it started, or a log
    // may have been opened into it, and neither may keep it filling.
    if (state.LoggerRecording) {
        return LogStartAction::Stop;
    }
    if (state.LogFileOpen) {
        return LogStartAction::RefuseFileOpen;
    }
    if (!linkConnected) {
        return LogStartAction::RefuseNoEcu;
    }
    return LogStartAction::Start;
}

std::string_view LogStartRefusal(LogStartAction action) {
    switch (action) {
    case LogStartAction::RefuseNoEcu:
        return " No E.C.U. CONNECTED ";
    case LogStartAction::RefuseFileOpen:
        return " Data LOG File currently Open ";
    default:
        return "";
    }
}

int NextLoggerRecord(LoggerState& state) {
    ++state.LoggerRecordCount;
    return state.LoggerRecordCount > kLoggerRecordLimit ? 0 : state.LoggerRecordCount;
}

} // namespace kv
