// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding and splitting log records: the one way every reader of a log text (chart, player,
// ECU log decoder) walks through it.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

// A record line is never longer than this; real ones are about 100 characters. A "#" whose
// "'" lies further away is not a record. The bound keeps a long run of "#" in a damaged text
// from turning every scan step into a walk over the rest of the text.
inline constexpr std::size_t kMaxLogRecordLength = 256;

struct LogRecordMatch {
    std::size_t position = 0; // 1-based position of the record's "#"; 0 when there is none
    std::string line;         // from the "#" up to, not including, the "'"
};

// The next record after 1-based `position` (the "#" of the previous record, 0 to start).
// A record runs from a "#" to the first "'" after it on the same line. A "#" inside a record
// line starts a record of its own on the next call, since that call searches from one past
// the previous "#". Skipped as damaged: a "#" with no "'" before the end of its line or of
// the text, and a line longer than kMaxLogRecordLength.
LogRecordMatch NextLogRecord(std::string_view text, std::size_t position);

// NextLogRecord without copying the line: the line is a view into `text`. For walks over
// millions of records.
struct LogRecordView {
    std::size_t position = 0; // as LogRecordMatch::position
    std::string_view line;
};
LogRecordView NextLogRecordView(std::string_view text, std::size_t position);

// Field k (0 = RPM .. 12 = Errors) of a record line, including the Tab in front of it; the
// text between the Tab before it and the Tab after it. A field that is not closed by a Tab
// (a damaged or short line) and a negative k give "". NumericValue reads its number, the
// leading Tab being skipped like a blank.
std::string LogRecordField(std::string_view line, int k);

// Fields 0 to 12 of a record line in one pass, each exactly as LogRecordField gives it, as
// views into `line`.
using LogRecordFieldViews = std::array<std::string_view, 13>;
LogRecordFieldViews LogRecordFields(std::string_view line);

// True when the line holds at least the 14 Tabs that close all 13 fields.
bool IsCompleteLogRecord(std::string_view line);

} // namespace kv
