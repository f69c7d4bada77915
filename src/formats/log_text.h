// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data log text: title blocks, records, and the note and statistics blocks the logger
// window puts in front of a log. Texts are single-byte Latin-1 with CR LF line ends.
//
// A record is one line: "# ", its number, then a Tab before each of the 13 field texts, then
// Tab, "'", CR LF, so it always holds exactly 14 Tabs.

#include "core/date_format.h"
#include "link/console_state.h"
#include "link/live_values.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// Who writes a log; each has its own title and column titles.
enum class LogRecorder {
    LoggerWindow, // "Korvadyne DATA Logger", 14 column titles
    QuickLog,     // "Korvadyne Quick DataLog", the first 10 column titles (records keep 13 fields)
    EcuLog,       // "Korvadyne E.C.U. DataLog", 14 column titles
};

inline constexpr std::size_t kLogRecordFieldCount = 13;
inline constexpr std::size_t kLogRecordTabCount = kLogRecordFieldCount + 1;

// Field indexes of a record (the text before the first Tab, "# " and the number, is no field).
enum LogField : int {
    kLogFieldRpm = 0,
    kLogFieldLoad,
    kLogFieldTps,
    kLogFieldTiming,
    kLogFieldOutput,
    kLogFieldWater,
    kLogFieldAir,
    kLogFieldBattery,
    kLogFieldAfr,
    kLogFieldAux1,
    kLogFieldAux2,
    kLogFieldStatus,
    kLogFieldErrors,
};

// Date and time of title lines, e.g. "02:05:09 pm   Tuesday, June 16, 2009".
inline constexpr std::string_view kLogDateTimePattern = "hh:mm:ss am/pm   dddd, mmmm d, yyyy";

// The three-line title block that starts every recording: an empty line; Tab, title, Tab,
// date and time, and an empty line; the column titles separated by Tabs.
std::string BuildLogHeader(LogRecorder recorder, const DateTime& now);

// The 13 field texts of one record, RPM to Errors.
using LogRecordTexts = std::array<std::string, kLogRecordFieldCount>;

// One record line from its number and field texts. Tab, CR, LF, "'" and "#" inside a field
// text (line noise in a raw frame field) are written as "?", so every record stays one
// well-formed line that a reader splits into the same 13 fields.
std::string FormatLogRecord(int number, const LogRecordTexts& fields);

// The field texts for the live values of `state`, with `afrField` as the AFR field: the
// logger window passes AfrText as received, the quick log its "00.0" form.
LogRecordTexts LiveLogRecordTexts(const ConsoleState& state, std::string_view afrField);

// FormatLogRecord(number, LiveLogRecordTexts(state, afrField)).
std::string BuildLogRecord(const ConsoleState& state, int number, std::string_view afrField);

// Puts the note block "NOTES: ", note, CR LF, CR LF at the very start of `logText`. Nothing
// happens to an empty log text or for an empty note; returns whether the text changed.
bool InsertNoteBlock(std::string& logText, std::string_view note);

// Puts `block` (a statistics title line and its result lines, each ending in CR LF) and one
// more CR LF at the very start of `logText`. Nothing happens to an empty log text; returns
// whether the text changed.
bool InsertStatisticsBlock(std::string& logText, std::string_view block);

} // namespace kv
