// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The quick data log: the main window records one record per complete data frame into the
// shared LogBuffer, up to 500 records, without opening the logger window.

#include "core/date_format.h"
#include "formats/log_buffer.h"
#include "link/console_state.h"

#include <string>
#include <string_view>

namespace kv {

inline constexpr int kQuickLogMaxRecords = 500;

// The R key, the REC pad key and the About command. A running quick log stops, and without
// a connection the quick log only makes sure it is off; otherwise a new quick log starts:
// count 0 and LogBuffer replaced by a quick-log title block dated `now`.
void ToggleQuickLog(ConsoleState& state, LogBuffer& buffer, const DateTime& now);

// Called by the live display update once per complete frame while QuickLogRecording is set.
// Counts the record; the call that would write record 501 instead stops the quick log and
// sets the count back to 0, appending nothing.
void AppendQuickLogRecord(ConsoleState& state, LogBuffer& buffer);

// The quick log's AFR field: AfrText in the picture "00.0" ("9.85" -> "09.9",
// "00.00" -> "00.0"); a text that is not a number stays as it is.
std::string QuickLogAfrField(std::string_view afrText);

} // namespace kv
