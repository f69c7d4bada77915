// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The logger window's state and the rules of its recording: kept from one opening of the window
// to the next (the window itself lives only while it is open), free of Qt.

#include "core/user_text_file.h"

#include <string>
#include <string_view>

namespace kv {

struct LoggerState {
    bool LoggerRecording = false; // recording is on
    bool LogFileOpen = false;     // a loaded or finished log: no new recording until Clear Log
    int LoggerRecordCount = 0;    // number of the last record written, 0 to 500
    std::string OpenedText;       // the text Open Log builds from a file
};

inline constexpr int kLoggerRecordLimit = 500;

inline constexpr std::string_view kLoggerCaption = "Korvadyne LOGGER";
// The caption while a file is shown: "Korvadyne LOGGER  - " and the full file name.
std::string LoggerCaptionWithFile(std::string_view path);

// The column titles of the window's Header line (spelled unlike the log's own title line).
inline constexpr std::string_view kLoggerHeaderText =
    " LOG\t RPM\t LOAD\tT.P.S.\tTiming\tOutput\t Water\t  Air\tBattery\t AFR\tAux 1\tAux 2\t "
    "Status\t"
    "Errors";

// What LOG Start / LOG OFF does in a given state: a running recording stops, whatever the link
// and the log; starting is refused without a link or with a closed log.
enum class LogStartAction { RefuseNoEcu, RefuseFileOpen, Stop, Start };
LogStartAction DecideLogStart(const LoggerState& state, bool linkConnected);
// The message of a refusal (" No E.C.U. CONNECTED ", " Data LOG File currently Open ").
std::string_view LogStartRefusal(LogStartAction action);

// The Shift key stops a running recording as LOG OFF does, and starts one only when connected
// and no log is closed; where the button would refuse, Shift does nothing at all.
inline bool ShiftTogglesRecording(const LoggerState& state, bool linkConnected) {
    return state.LoggerRecording || (linkConnected && !state.LogFileOpen);
}

// One recording tick: the number of the record to write, or 0 when the limit is passed (the
// tick then stops recording and closes the log instead).
int NextLoggerRecord(LoggerState& state);

// Open Log refuses files beyond any real log (a beep), so a wrong file cannot fill the memory.
inline constexpr std::size_t kMaxLogFileBytes = kMaxUserTextFileBytes;

} // namespace kv
